// The VAT register builder: the registers of a period (all, sales, purchases, OSS, IOSS and the SME
// record) built into EWIDVAT or EWIDSME by the invoice method or, in the company's cash-method months,
// by the payments of the documents; and the VAT period of any document row.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ksiegi/registers/EwidencjaKsiegowa.h"
#include "ksiegi/registers/ZaplatyDokumentow.h"
#include "ksiegi/registers/ZaplatyOkresu.h"
#include "ksiegi/registers/ZrodloZaplat.h"
#include "ksiegi/registers/vat/FormularzJpkVat.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace platform {
class Column;
}
namespace podstawy {
class Kursy;
}

namespace ksiegi {

class EwidencjaVat : public EwidencjaKsiegowa {
 public:
  static constexpr const char* kSprzedazy = "Ewidencja VAT sprzedaży";
  static constexpr const char* kZakupow = "Ewidencja VAT zakupów";
  static constexpr const char* kOSS = "Ewidencja VAT OSS";
  static constexpr const char* kIOSS = "Ewidencja VAT IOSS";
  static constexpr const char* kSME = "Ewidencja SME";

  explicit EwidencjaVat(std::optional<int> obszar = {});
  std::string className() const override { return "EwidencjaVat"; }

  // The build; answers the work area, selected, in order 3 on its first row.
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<bool> niezaksiegowane = {}, const std::optional<std::string>& katalog = {},
                    const std::optional<std::string>& typ = {},
                    std::optional<platform::Decimal> wspSpVAT = {},
                    std::optional<bool> niezaleznieCzyCzynni = {});

  void przygotuj() override;
  void przegladajDokumenty(const std::string& tabela) override;
  void przegladajZaplaty();
  // The copy by register kind; false when the kind leaves the row out.
  bool kopiuj(int numer, std::optional<bool> oblicz = {}, const std::function<void()>& blok = {}) override;
  // The first row of the window's order (VAT month, register, ID; the SME record's number) among those the
  // build appended, none when it appended none: the build stands on it without that order's index.
  std::optional<long long> pierwszyWiersz() const;

  // --- The VAT period of the current row of the selected area (strona: "S"/"D" sales, "Z"/"O"
  // purchases, anything else the general pair).
  static int rokVat(std::optional<int> rok, const std::optional<std::string>& strona);
  static int miesiacVAT(const std::optional<std::string>& strona);
  static platform::Date dataVAT(const std::optional<std::string>& strona);
  static platform::Date dataZaliczeniaDoVAT(const std::optional<std::string>& strona);
  // Makes the general and the side pair of the work table's current row agree with the register kind.
  void ustalMiesiacVAT();

  // --- The cash method: 1 in a month the company settles by it, else 0.
  static int metoda(const platform::Date& data);
  static bool metodaJestUzywana(int metoda);
  static bool zastosujMetodeKasowaNaPodstawieRozrachunkowZawszeDlaDokumentu();
  static bool zastosujMetodeKasowaDlaDokumentu();
  static void odswiezMetodaKasowaNaPodstawieRozrachunkow();

  EwidencjaVat& uzupelnijNieodliczonyVatRecznie();
  EwidencjaVat& uzupelnijGrupeVAT();

  std::string typ;

 protected:
  // What a payment row takes of its journal row, the same at each of the row's payments: asked at its
  // first payment and, for a row a walk keeps in memory (which does not change), kept for the others.
  struct WierszZaplat {
    bool staly = false;                        // a row kept by the walk
    std::optional<platform::Decimal> wartosc;  // its settlement value as the walk asked it
    int rejestr = 0;
    platform::Date data;  // DATA
    bool wczytany = false;
    bool bezBrutto = false;                                        // BRUTTO is 0
    const ZaplatyDokumentow::Zaplaty* zaplatyDokumentu = nullptr;  // as the walk read them, when it did
    bool grupaZnana = false;
    const std::string* grupaVat = nullptr;  // its contractor's VAT group, none when it has none
    std::optional<size_t> skrotScalenia;    // the merge's hash of its identifier
    // Of its copy: whether NP is left out of the shares and whether the non-deductible VAT can move.
    bool kopiaZnana = false;
    bool bezNP = false;
    bool nieodliczony = false;
    // The shares worked out so far, from its rates' amounts of the day `dzien` (the rates of a day: for
    // each code whether the day has it at home, and its VAT fraction); those amounts that are not 0, and
    // the columns their shares go into (nullptr: none, as the day lacks the code or it has no such column).
    ZaplatyOkresu::PamiecUdzialow pamiec;
    const std::vector<std::pair<bool, platform::Decimal>>* dzien = nullptr;
    struct Kwota {
      int kod;
      platform::Decimal netto, vat;
      const platform::Column* kolumnaNetto;
      const platform::Column* kolumnaVat;
    };
    std::vector<Kwota> kwoty;
    // Once its document's last payment is entered: the shares' memory goes to the rows still to come.
    void zapomnijUdzialy() {
      pamiec = {};
      kwoty = {};
      dzien = nullptr;
    }
  };
  // Enters one payment of the current journal row (of register `rejestr`) as a register row; `wiersz`,
  // where the walk keeps the row, holds what its earlier payments asked of it. `dopelniaWWalucie`, given
  // for a payment of a foreign-currency document: whether it settles the row; its earlier payments, in
  // the currency, are then converted at the row's rate, as the walk converted each.
  void zaplata(int rok, int rejestr, const std::string& nazwaSkr, const std::string& numerDok,
               const platform::Date& dataDok, const platform::Date& dataZaplaty,
               const platform::Decimal& kwota, bool po180 = false, WierszZaplat* wiersz = nullptr,
               const std::optional<platform::Decimal>& wczesniejWiersza = std::nullopt,
               std::optional<bool> dopelniaWWalucie = std::nullopt);
  using Zaplaty = std::vector<std::pair<platform::Date, platform::Decimal>>;
  // The payment's shares, rate by rate, in the work table's row being appended (selected), from the
  // source row of area `zrodlo`; `splaca`: whether the payment settles the row.
  void udzialZaplaty(int zrodlo, const Zaplaty& zaplaty, const platform::Decimal& wartosc, bool splaca,
                     const platform::Date& dataZaplaty, bool po180, WierszZaplat& wiersz);
  // For each rate code: whether the day has it at home, and its VAT fraction; asked once per day and build.
  const std::vector<std::pair<bool, platform::Decimal>>& stawkiDnia(const platform::Date& data);
  // {net, VAT} share of payment `indeks` (from 1) of the list in the rate of that code.
  std::pair<platform::Decimal, platform::Decimal> obliczUdzial(int kod, const Zaplaty& zaplaty, size_t indeks,
                                                               const platform::Date& data,
                                                               bool bezNP = false);
  void kompresuj();
  // Notes the distinguishing columns of the work row being appended (selected): the merge reads the
  // table only when two rows share them.
  void zapamietajDoScalenia();
  // The shares of the first `ile` payments of the list in every rate, each from the one before it.
  using Udzialy = std::map<int, std::pair<platform::Decimal, platform::Decimal>>;
  std::vector<Udzialy> udzialyZaplat(const Zaplaty& zaplaty, size_t ile, const platform::Date& data,
                                     bool bezNP) const;

 private:
  // The register kind of the build, told once from `typ`.
  enum class Rodzaj { Wszystkie, Sprzedazy, Zakupow, Oss, Ioss, Sme, Inny };
  static Rodzaj rodzajTypu(const std::string& typ);
  // ustalMiesiacVAT for that register kind.
  void ustalMiesiacVAT(Rodzaj rodzaj);
  // What the walk's row rules ask of the build alone (the company, its settings, the period), worked
  // out before the first row.
  struct ZasadyWalku {
    bool zeroweWZakupach = false;  // purchases with 0 % deducted stay in the purchase register
    bool kasaMK = false;           // M_KASRDOK
    bool kasaArt19a = false;       // M_KASWDOK
    int odRoku = 0, odMiesiaca = 0, doRoku = 0, doMiesiaca = 0;
    bool wOkresie(int rok, int miesiac) const;
  };
  ZasadyWalku zasadyWalku() const;
  // Whether the current source row (REJESTR rejestr) belongs to the build's register kind.
  bool uwzglednij(int rejestr) const;
  // zastosujMetodeKasowaNaPodstawieRozrachunkowZawszeDlaDokumentu of the current source row under the
  // settings M_KASRDOK and M_KASWDOK given: nothing read when neither is on.
  static bool kasowaZawszeDlaDokumentu(bool kasaMK, bool kasaArt19a);
  // metoda, asked once per day of a walk.
  int metodaDnia(const platform::Date& data);
  // uzupelnijNieodliczonyVatRecznie of a work row copied from a row of that register: nothing to do,
  // and nothing read, where the deduction proportion cannot differ from 100.
  void uzupelnijNieodliczonyVatRecznie(int rejestr);
  // Whether obliczBezOdliczen can change a row of that register, its BEZODL_P read of the selected
  // area's current row (a source row or its copy, which hold the same): not where the register's
  // proportion is 100 and the row has no non-deductible percent.
  bool maNieodliczonyVat(int rejestr) const;
  static bool dotyczyArt19a();
  static void sprawdzCzyTrzebaOdswiezycMetodaKasowaNaPodstawieRozrachunkow();
  // An SME row as its copy gave it: what its running total and number ask.
  struct WierszSme {
    long long id = 0;
    platform::Date zdarzenie;
    int nr = 0;
    platform::Date data;
    std::optional<platform::Decimal> euro;  // none: no euro rate
  };
  // The amount, euro rate and euro amount of the SME row being copied (selected), put into it before it
  // is stored.
  WierszSme kwotyWierszaSme();
  // The SME record after its walk: the running total and the limit in the rows' event-date order, and
  // their numbers in that order, written in a few statements.
  void narastajacoSme();
  static platform::Date dataOkresuJpk();

  // Whether the contractor is not an active VAT payer; the company's such contractors and VAT groups
  // read once per build.
  bool nieczynny(const std::string& nazwaSkr);
  // uzupelnijGrupeVAT's two halves: the VAT group of the work row being built (selected), none when its
  // contractor has none; the group's contractor put into the row.
  const std::string* grupaVatWiersza();
  void wklejGrupeVAT(const std::string& grupa);
  // A text of the work row being built (selected), as its contractor's short name or its document's
  // number: its journal row's where the row reads that row by ID.
  std::string tekstWiersza(const platform::Column& kolumna) const;
  void wczytajKontrahentow();
  // The payments of documents under the 180-day rule (their dates 180 days before the period's), read
  // once for the years walked.
  const ZaplatyDokumentow& zaplaty180(int odRoku, int doRoku);

  // kopiuj by register kind, without noting the row appended.
  bool kopiujWiersz(int numer, std::optional<bool> oblicz, const std::function<void()>& blok);
  // The first row so far in the window's order: its VAT month and register, and its record.
  using Klucz = std::pair<int, int>;
  struct Pierwszy {
    Klucz klucz;
    long long rekord = 0;
  };
  // Notes a row just appended (the work table selected) when it comes before the first so far.
  void zapamietajPierwszy(const Klucz& klucz);

  Rodzaj rodzaj_ = Rodzaj::Wszystkie;
  ZasadyWalku zasady_;
  std::map<platform::Date, int> metodaDnia_;
  std::vector<int> aStawki;
  int nNumer = 1;
  bool lNiezaleznieCzyCzynni = false;
  FormularzJpkVat jpkVat_;          // the forms of the build's VAT months
  ZrodloZaplat zaplatyDokumentow_;  // where `zaplata` takes a document's earlier payments from
  std::optional<ZaplatyDokumentow> zaplaty180_;
  std::map<platform::Date, std::vector<std::pair<bool, platform::Decimal>>> stawkiDnia_;
  // The area of the row being copied: a work row reading its journal row by ID holds none of the
  // contractor and numbers the rules ask of it.
  int obszarZrodla_ = 0;
  bool kontrahenciWczytani_ = false;
  std::set<std::string> nieczynni_;              // short names without trailing blanks
  std::map<std::string, std::string> grupyVat_;  // short name -> its VAT group's short name
  std::optional<std::map<std::string, std::vector<std::string>>> daneGrup_;  // group -> its contractor data
  // The rows appended, by a hash of their distinguishing columns, while the build merges its rows.
  bool sledzScalanie_ = false;
  bool mozeScalic_ = false;
  std::vector<size_t> doScalenia_;
  std::vector<int> pozycjeScalania_;  // the distinguishing columns in the work table
  std::optional<Pierwszy> pierwszy_;
  // The keys of the row being appended: given by the walk or a payment's shares, which know them, else
  // read of the copy.
  std::optional<Klucz> kluczWiersza_;
  // What a payment gives the merge's hash of the row it appends: the row's day, and where it keeps the
  // hash of its journal row's identifier, the same at each of that row's payments (nullptr: not kept).
  struct ScalenieZaplaty {
    platform::Date dzien;
    std::optional<size_t>* skrot = nullptr;
  };
  std::optional<ScalenieZaplaty> scalenieZaplaty_;
  // The SME rows copied, in record order; the euro rates' source, made at the first row not in euro, and
  // the rates it gave, by currency.
  std::vector<WierszSme> wierszeSme_;
  std::shared_ptr<podstawy::Kursy> ebc_;
  std::map<std::string, platform::Decimal> kursyEuro_;
};

}  // namespace ksiegi
