// The lump-sum sums and tax window ("Sumy dla ..."): the income per rate with the insurance to deduct,
// the bases and the tax per rate with the tax to pay, and the deductions and reliefs of the year, from
// the first period up to the one holding the chosen month, for one partner or the whole business;
// prints them and prepares the tax transfer of a period. Created hidden it only computes, and its
// accessors give the year's totals to the annual return.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ksiegi/lists/lump-sum/ObliczeniaRyczaltu.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/ui/OknoModalne.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/StawkiRyczaltu.h"

namespace platform {
class GRUPAZAKLADEK;
class Kolumna;
class POLEZAZNACZENIA;
class PoleZwijane;
class Przegladarka;
class PrzyciskZIkona;
}  // namespace platform

namespace ksiegi {

class EwidencjaPrzychodowSumy : public platform::OknoModalne {
 public:
  static constexpr const char* kNazwa = "EwidencjaPrzychodowSumy";

  // A partner of the year the sums can be made for (not a cooperating person, a share in some month).
  struct Wspolnik {
    std::string nazwa;  // surname and first name
    long long rekord;   // its WSPOLNIK record
    bool epMies;        // social insurance settled monthly
  };

  // The month (default the accounting month), the sub-register (default all), pokaz (default true:
  // shown, modal), the partner's WSPOLNIK record (0 all partners, none the first listed). Nothing, after
  // the failure box, when the year has no lump-sum rates.
  static std::shared_ptr<EwidencjaPrzychodowSumy> otworz(std::optional<int> miesiac = {},
                                                         podstawy::SelektorEwidencji ewidencja = {},
                                                         std::optional<bool> pokaz = {},
                                                         std::optional<long long> wspolnik = {});
  EwidencjaPrzychodowSumy();
  std::string className() const override { return kNazwa; }
  // Keeps the window's placement under its name, then closes it.
  void destroy() override;

  // Computes the year for the partner (position in aWspolnik, 0 all) into the result kept.
  const ObliczeniaRyczaltu& obliczenia(std::optional<int> wspolnik = {}, std::optional<bool> wszystkie = {},
                                       std::optional<bool> cicho = {});
  // The partner's position (none: the first listed, 0 when none is) made the chosen one, then obliczenia.
  const ObliczeniaRyczaltu& przygotuj(std::optional<int> wspolnik = {}, std::optional<bool> wszystkie = {},
                                      std::optional<bool> cicho = {});
  // The last result's {tax rows, income rows, deductions}, the periods 1..doOkresu and the total.
  platform::Array tablice(int doOkresu) const;
  // Recomputes for a partner (none: the drop-down's) and refreshes the browsers.
  void ustawWspolnika(std::optional<int> wspolnik = {}, std::optional<bool> wszystkie = {});
  // Reopens the window with the all-businesses option as ticked now.
  void zmianaAktualizacjiWszystkichDzialalnosci();
  int okresKsiegowy(int miesiac) const { return okresy_.okresKsiegowy(miesiac); }
  int maxUwzglednianyOkres() const { return okresy_.maxUwzglednianyOkres(nMiesiac); }
  void automatycznieUkryjKolumny();
  void drukuj();
  // The tax transfer of the tax browser's current period.
  void przelew();

  // The tax to pay of the period holding the month.
  platform::Decimal kwota() const;
  // Rows are counted from 1 as shown (periods up to the current one, the total last); none: the total.
  platform::Decimal razemPrzychod(const platform::Decimal& stawka, std::optional<int> wiersz = {},
                                  std::optional<bool> najemPrywatny = {}) const;
  platform::Decimal razemPrzychodDoRozliczeniaRocznego(const platform::Decimal& stawka,
                                                       std::optional<bool> najemPrywatny = {}) const;
  platform::Decimal razemRyczalt(std::optional<int> wiersz = {}) const;
  platform::Decimal razemUbezpieczenieSpoleczneDoOdliczenia(std::optional<int> wiersz = {}) const;
  platform::Decimal razemUbezpieczenieZdrowotneDoOdliczeniaOdPrzychodu(std::optional<int> wiersz = {}) const;
  platform::Decimal zwolnieniaZPrzychodu(int kod) const;

  int nMiesiac = 1;
  podstawy::SelektorEwidencji nNumerEwidencji;
  int nWspolnik = 0;
  std::vector<Wspolnik> aWspolnik;
  int nLiczbaStawek = 0;
  podstawy::StawkiRyczaltu aStawka{};
  int nPos = 1;
  bool lSilent = false;
  int nLiczbaKatalogowZKtorychOdczytano = 0;
  // The rows shown: the periods up to the current one and the total; each row an array of elements.
  platform::Array aPodstawaIRyczalt, aPrzychodyWOkresach, aOdliczenia;
  std::vector<std::string> aNazwyOkresow;
  // [0] the tax browser, [1] the income browser, [2] the deductions browser (none for a register of
  // private rental only).
  std::array<platform::Przegladarka*, 3> aPrzegladarka{};
  platform::GRUPAZAKLADEK* oGrupaZakladek = nullptr;
  platform::POLEZAZNACZENIA* oZUSmiesiecznie = nullptr;
  platform::PoleZwijane* oPoleWspolnika = nullptr;
  platform::POLEZAZNACZENIA* oAktualizacjaWszystkichDzialalnosci = nullptr;

 private:
  bool init(std::optional<int> miesiac, podstawy::SelektorEwidencji ewidencja, bool pokaz,
            std::optional<long long> wspolnik);
  void wczytajWspolnikow();
  // One data folder's revenue and bad-debt changes of the year into the result ("" the company open;
  // another business's root folder is read only when the partner is found there, 0 the whole business).
  bool czytajZKatalogu(const std::string& katalog, long long rekordWspolnika, bool cicho);
  static bool wszystkieDzialalnosciWZasiegu();
  // The result's rows as the browsers show them, the periods after the current one left out.
  void pokazTylkoNiektoreMiesiace();
  void refreshTitle();
  void utworzOkno();
  void dodajPrzegladarki();
  std::string okresWydruku() const;
  static platform::Decimal liczba(const platform::Array& wiersze, int wiersz, int element);
  const platform::Decimal& stawka(int k) const;  // the k-th rate in use

  std::vector<int> pozycje_;  // the slots 1..9 of the rates in use, in order

  OkresyRyczaltu okresy_;
  std::optional<ObliczeniaRyczaltu> wynik_;
  // {browser, element, column} of the columns that hide while their element is empty in every row.
  std::vector<std::tuple<int, int, platform::Kolumna*>> aAutomatycznieUkryjKolumny;
};

}  // namespace ksiegi
