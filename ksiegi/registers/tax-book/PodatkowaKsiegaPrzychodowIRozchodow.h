// The tax book of revenue and expenses of a period, built into the work table PKPiR: the journal's
// documents of the book (and the ones being entered, when asked), under the cash method of income tax
// their payments instead, each row numbered; the persistent numbers PKPIR of the journal follow.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ksiegi/registers/EwidencjaKsiegowa.h"
#include "ksiegi/registers/ZaplatyDokumentow.h"
#include "ksiegi/registers/ZaplatyOkresu.h"
#include "platform/data/DataLayer.h"

namespace ksiegi {

class PodatkowaKsiegaPrzychodowIRozchodow : public EwidencjaKsiegowa {
 public:
  explicit PodatkowaKsiegaPrzychodowIRozchodow(std::optional<int> obszar = {});
  std::string className() const override { return "PodatkowaKsiegaPrzychodowIRozchodow"; }

  // The work area of the built book, selected, on its first row; 0 or less when PKPiR did not open.
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<int> numerEwidencji = {}, std::optional<bool> niezaksiegowane = {},
                    const std::optional<std::string>& katalog = {}, std::optional<bool> bezOkna = {},
                    std::optional<int> numerPoczatkowy = {});
  // The kind of book (1 to 4) the company keeps in the booking year; 1 when it says none.
  static int rodzajKsiegi();
  // The book values of a row (or of rows summed), columns 7 to 17 (FunkcjeKsiegowe::wartoscKsiegowa).
  using Wartosci = std::array<platform::Decimal, 11>;
  // Which of the codes 7 to 17 the selected row may have a book value of. Outside the lump sum a code
  // other than the row's KSIEGA has one only as a column the row is split into
  // (FunkcjeKsiegowe::wartoscKsiegowaCalkowita): the others are 0 and need not be worked out.
  static std::array<bool, 11> kodyWiersza();
  // Builds the booking year's whole book and hands the rows booked between `od` and `doDnia` in the
  // months 1 to `ostatni` to `wiersz`, summed by booking day, with their month, under a progress
  // window. Inside a numbering context the year's book is built once for every such walk.
  static void przegladajRok(const platform::Date& od, const platform::Date& doDnia, int ostatni,
                            std::optional<int> numerEwidencji,
                            const std::function<void(int miesiac, const Wartosci& wartosci)>& wiersz);
  // A numbering context: the first numbers of months found inside it are kept until it closes.
  static void rozpocznijKontekst();
  static void zakonczKontekst();
  static bool kontekstOtwarty();

  void przygotuj() override;
  void przegladajDokumenty(const std::string& tabela) override;
  // The cash method of income tax: the payments of the period, each a row of its own.
  void przegladajZaplaty();
  // One payment of the current journal row as a book row; `wiersz`: the row's number among those the
  // payments' walk kept (none: a row of the walk of documents); `wczesniejWiersza`: what a row after its
  // document's first took of the document's payments before (none: all of them); `dopelniaWWalucie`,
  // given for a payment of a foreign-currency document: whether it settles the row (the walk tells), its
  // earlier payments, in the currency, then converted at the row's rate.
  void zaplata(int rok, const std::string& nazwaSkr, const std::string& numerDok,
               const platform::Date& dataDok, const platform::Date& dataZaplaty,
               const platform::Decimal& kwota, std::optional<size_t> wiersz = {},
               const std::optional<platform::Decimal>& wczesniejWiersza = std::nullopt,
               std::optional<bool> dopelniaWWalucie = std::nullopt);
  PodatkowaKsiegaPrzychodowIRozchodow& uzupelnijNieodliczonyVatRecznie();
  bool metodaJestUzywana(int metoda);
  // 1 when the cash method of income tax is on in the date's year (FIRMA's KAS_PIT, 2025 on).
  int metoda(const platform::Date& data);

  using EwidencjaKsiegowa::nNumerPoczatkowy;
  int nNumerKoncowy = 0;

 private:
  using Zaplaty = std::vector<std::pair<platform::Date, platform::Decimal>>;
  int numerPoczatkowy(int rok, int miesiac);
  // The full values of the current row's book columns, in aKolumny's order.
  std::vector<platform::Decimal> pelneKolumny() const;
  // What the payments take of a journal row the payments' walk kept, which does not change: worked out
  // at its first payment for all of them, each value when first asked.
  struct WierszZaplat {
    std::optional<bool> bierzeUdzial;              // the book takes its payments
    std::optional<platform::Decimal> rozrachunek;  // its settlement value
    std::optional<platform::Decimal>
        zaplaconoPrzed;  // its document's payments before the period, at its rate
    // Revenue's 730th day, from which its payments enter nothing (the rest entered whole on that day).
    std::optional<platform::Date> przekazanie;
    platform::Decimal wplacono;                 // what the period's payments entered of it so far
    const Zaplaty* zaplatyDokumentu = nullptr;  // its document's payments, once looked up
    struct Kwoty {
      int rejestr = 0;
      bool bezNP = false;
      std::vector<platform::Decimal> pelne;  // pelneKolumny
      platform::Decimal podstawa;            // their sum, the base of their shares
      platform::Decimal netto;               // the rates' net total the payments share (VAT rows)
    };
    std::optional<Kwoty> kwoty;
    ZaplatyOkresu::PamiecUdzialow udzialyStawek;
    ZaplatyOkresu::PamiecKwot udzialyKolumn;
  };
  // By the row's number among the kept rows; `nowy`, made afresh, stands for a row not kept.
  WierszZaplat& wierszZaplat(std::optional<size_t> wiersz, std::optional<WierszZaplat>& nowy);
  // The payments of the current journal row's document (ZaplatyDokumentow::zaplaty from `wplaty`), kept
  // in `w` where they stay as read: the period's walk's.
  const Zaplaty& zaplatyDokumentu(WierszZaplat& w, bool zWalku, int rok, const std::string& nazwaSkr,
                                  const std::string& numerDok, const platform::Date& dataDok);
  std::unordered_map<size_t, WierszZaplat> wierszeZaplat_;

  // A book row's place in booking order: its year, month and day.
  using Klucz = std::tuple<long long, long long, long long>;
  // Where the book is numbered in booking order once built, the period's payments wait, in that order,
  // for the walk of the documents to reach their day: the rows are made in booking order, a payment
  // before the documents of its day as the renumbering would place it, and need no renumbering.
  struct OdlozonaZaplata {
    Klucz klucz;
    size_t wiersz;                      // the journal row's number among the rows the payments' walk kept
    const ZaplatyOkresu::Grupa* grupa;  // the payment's, kept with the period's payments
    platform::Decimal kwota;
    std::optional<platform::Decimal> wczesniejWiersza;  // as zaplata takes it
    std::optional<bool> dopelniaWWalucie;               // as zaplata takes it
  };
  // True when the row's share `kwota` of the payments `grupa`, which the period's walk hands, waits for
  // its day.
  bool odloz(const ZaplatyOkresu::Grupa& grupa, const platform::Decimal& kwota,
             const std::optional<platform::Decimal>& wczesniejWiersza, std::optional<bool> dopelniaWWalucie);
  // The waiting payments, ordered, on their journal rows kept in memory.
  void otworzOdlozone();
  // Makes the waiting payments whose place comes before `klucz` (every one: none).
  void zaplacDo(const std::optional<Klucz>& klucz);
  const ZaplatyOkresu* okres_ = nullptr;  // while the period's payments are walked, when they may wait
  std::vector<OdlozonaZaplata> odlozone_;
  size_t zaplacone_ = 0;
  std::optional<platform::KontekstZbioru> wierszeOdlozonych_;

  // Notes a work row made with that place in booking order (year, month, day) and number, as its source
  // or payment gave them: whether the rows so far came in booking order numbered one after another from
  // the first number, where renumbering them would change nothing.
  void zapamietajKolejnosc(const Klucz& klucz, int numer);

  // True when the current journal row's copy would give the same book values as the row itself: its
  // non-deductible VAT (worked out when `oblicz`) changes none of its amounts.
  bool kopiaJakZrodlo(bool oblicz);

  // A walk that reads only the book values of its rows sets this: a journal row whose copy would read
  // the same is handed to it with its booking date, selected, instead of being copied.
  std::function<void(const platform::Date& ksiegowania)> naZrodle_;
  // The year's book summed by booking day, and what it was built for.
  struct KsiegaRoku {
    std::string firma;  // the company's data folder
    int rok = 0;
    std::optional<int> ewidencja;
    bool niezaksiegowane = false;
    std::map<platform::Date, Wartosci> dni;
  };
  static std::optional<KsiegaRoku>& ksiegaRoku();  // kept while a context is open
  static std::optional<KsiegaRoku> zbudujRok(int rok, std::optional<int> numerEwidencji);

  // The period's payments as their walk read them, kept until the payments waiting for their days are made.
  std::optional<ZaplatyOkresu> zaplatyOkresu_;
  // Where a document's payments are taken from: for a payment the period's walk handed, the payments that
  // walk read (the period's documents' payments up to its end); else those in ZAPLATK with the year's.
  const ZaplatyDokumentow& wplaty(int rok, bool zWalku);
  // The payments in ZAPLATK with the year's read, each year's once per build.
  const ZaplatyDokumentow& wplatyRoku(int rok);
  ZaplatyDokumentow wplaty_;
  std::set<int> wplatyLat_;
  // While the period's payments are walked: the book numbers written into their journal rows, by year
  // and ID (the rows are read before, once, and written apart).
  std::map<std::pair<int, long long>, platform::Decimal>* numeryPKPIR_ = nullptr;
  // Writes the book number into the journal row of that year and ID; false when it could not.
  static bool zapiszNumer(int rok, long long id, const platform::Decimal& numer);

  std::vector<int> aStawki;
  std::vector<int> aKolumny;
  int nNumer = 0;
  // The booking order's key of the last row made and the number the next one takes while the rows
  // came in that order.
  std::optional<Klucz> ostatniKlucz_;
  std::optional<int> nastepnyWKolejnosci_;
  bool wKolejnosci_ = true;
  std::map<int, bool> aKasowyPIT;
  // The company writes the book's numbers into the journal (PKPIR_NR): asked once a build.
  bool numeryKsiegi_ = false;
  // The journal year of each row by its number in the build, for the renumbering that writes the
  // journal's book numbers, and kept only then (a payment row's booking year may be a later one).
  std::map<int, int> rokZrodla_;
};

}  // namespace ksiegi
