// The business-trip editor: one PODROZ row and its PODROZT cost items, with the per-diem settlement
// kept current as the trip is typed (the duration, the daily rates it earns less the meals, the
// per-diem amount rounded to the grosz as it is kept, the total in PLN with the items' deductible
// parts, an item's percent from 0 to 100). The trip is written with all its items in the edit window's
// one transaction: a row another user holds, or a cost-item table that does not open, changes nothing
// and is told. A trip's number is unique in its year: the next free one is the highest plus 1, checked
// again as the trip is saved under the numbering's section held to the commit. Registered by name
// ("EdycjaPodrozySluzbowej").
#pragma once

#include <optional>
#include <string>

#include "platform/core/RoznicaCzasu.h"
#include "platform/ui/OknoEdycji.h"

namespace ksiegi {

class PrzegladarkaPodrozySluzbowej;

class EdycjaPodrozySluzbowej : public platform::OknoEdycji {
 public:
  // The form's fields by their slots.
  enum PolePodrozy : int {
    Numer = 1,
    DataRozliczenia,
    Osoba,
    Kraj,
    Waluta,
    Kurs,
    DietaNaDobe,
    DataRozpoczecia,
    CzasRozpoczecia,
    DataZakonczenia,
    CzasZakonczenia,
    CzasPodrozy,
    Sniadania,
    Obiady,
    Kolacje,
    DietaProcent,
    Dieta,
    Razem,
    Uwagi,
    Miejscowosc,
    Cel,
    MiejsceWyjazdu,
    SrodekTransportu
  };
  static constexpr const char* kSekcja = "PODROZ_NUMER";

  // nWorkArea: the list's PODROZ area; nRecNo 0 for a new trip (a clone too); podglad: read only.
  EdycjaPodrozySluzbowej(std::string cTitle, int nWorkArea, long long nRecNo,
                         platform::PROSTAPRZEGLADARKA* oBrowser = nullptr, bool podglad = false);
  ~EdycjaPodrozySluzbowej() override;
  std::string className() const override { return "EdycjaPodrozySluzbowej"; }

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override { return !lPodglad; }
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;

  // Every field but the number, the settlement date and the computed ones, and the items, from the
  // current row of the selected area (the list's, for a clone).
  bool wstawDane();
  // The next free number of the year into the number field; false when PODROZ does not open.
  bool kolejnyWolny();
  static std::optional<int> wolnyNumer();  // the highest number of the year plus 1

  platform::CzasTrwania czasPodrozy() const;
  void przeliczDiete();
  void przeliczRazem();
  void zmianaKraju();
  EdycjaPodrozySluzbowej& zmianaWaluty(bool pobierz = false);
  void zmianaDaty();
  bool drukuj(const std::string& plikPdf = {});

  PrzegladarkaPodrozySluzbowej& przegladarka() const { return *oPrzegladarka; }
  PrzegladarkaPodrozySluzbowej* oPrzegladarka = nullptr;
  bool lPodglad = false;

 private:
  // The trip's row (current and locked) and its items under the new number; throws when a step fails.
  void zapiszZPozycjami(int numer, int staryNumer);
};

}  // namespace ksiegi
