// What the printout of one business trip needs: the trip's data, its per-diem settlement, its cost
// items and the texts of the meals and of the duration; filled from a stored trip (wczytaj) or from
// what the trip window shows (EdycjaPodrozySluzbowej builds it). DrukujPodrozSluzbowa prints one or
// several as one PDF. Registered by name ("PodrozSluzbowa").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class EdycjaPodrozySluzbowej;

struct PozycjaPodrozy {
  std::string opis;
  platform::Decimal wartosc;  // in the item's currency
  std::string waluta;
  platform::Decimal kurs;
  platform::Decimal wartoscPln;                 // worked out anew from the value, rate and currency
  std::optional<platform::Decimal> procentKup;  // the deductible percent; none for DELEGT's items
};

class PodrozSluzbowa {
 public:
  explicit PodrozSluzbowa(std::string plik = "PODROZ") : cPlik(std::move(plik)) {}

  // From the current row of the selected area; the items from PODROZT (DELEGT when cPlik is "DELEG").
  void wczytaj();
  // What the window shows, saved or not: a home-currency trip as "PLN" at rate 1 without a rate table;
  // an item at rate 0 at rate 1; the window's last, blank item row left out.
  static PodrozSluzbowa utworzZOkna(const std::string& plik, const EdycjaPodrozySluzbowej& okno);
  // "2 śniadania, 1 obiad": each count with its noun in the form Polish takes; empty without meals.
  std::string cPosilki() const;
  std::string cCzasPodrozy() const;  // the duration in words

  std::string cPlik;
  int nNumer = 0;
  platform::Date dDataRozliczenia;
  std::string cOsoba;
  std::string cStanowisko;
  std::string cKraj;
  std::string cWaluta;
  platform::Decimal nKurs;
  platform::Date dTabela;
  std::string cTabela;
  platform::Decimal nDietaNaDobe;
  platform::Date dDataRozpoczecia;
  std::string cCzasRozpoczecia;
  platform::Date dDataZakonczenia;
  std::string cCzasZakonczenia;
  int nSniadania = 0;
  int nObiady = 0;
  int nKolacje = 0;
  platform::Decimal nDieta;
  platform::Decimal nRazem;
  std::string cUwagi;
  std::string cMiejscowoscDocelowa;
  std::string cCelPodrozy;
  std::string cMiejsceWyjazdu;
  std::string cSrodekTransportu;
  std::vector<PozycjaPodrozy> aPozycje;
};

// The trips' form, one after another in one PDF, through the printer set-up; plikPdf given: written
// there instead. False (the user told why) when nothing was printed.
bool DrukujPodrozSluzbowa(const std::vector<PodrozSluzbowa>& podroze, const std::string& plikPdf = {});

}  // namespace ksiegi
