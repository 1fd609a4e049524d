// The lump-sum income register of a period (work table EP): each income document with its amounts at
// the year's lump-sum rates, split between the partners where a rental account or one partner's
// register asks for it, rows of one document merged into one.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ksiegi/registers/EwidencjaKsiegowa.h"
#include "ksiegi/registers/ZaplatyDokumentow.h"
#include "ksiegi/registers/ZrodloZaplat.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

class EwidencjaPrzychodow : public EwidencjaKsiegowa {
 public:
  // A partner of the year: as WSPOLNIK holds the owners who share the business.
  struct Wspolnik {
    std::string nazwa;
    std::string pesel;
    long long rekord = 0;
    bool epMies = false;
    std::array<platform::Decimal, 12> udzial{};
    std::array<std::string, 12> zmiany{};
    std::array<platform::Decimal, 2> limity{100000, 100000};
    bool dwaLimity = true;
  };

  explicit EwidencjaPrzychodow(std::optional<int> obszar = {});
  std::string className() const override { return "EwidencjaPrzychodow"; }

  // The work area of EP, selected, on its first row. Arguments: the period, the sub-register, whether
  // documents being entered are included, the root data folder, one partner's WSPOLNIK record (0 the
  // whole business), no waiting window.
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<int> numerEwidencji = {}, std::optional<bool> niezaksiegowane = {},
                    const std::optional<std::string>& katalog = {},
                    std::optional<long long> wspolnikRekord = {}, std::optional<bool> bezOkna = {});
  // The income of the period built in the year of its first day, summed over the partners' rate
  // columns.
  static platform::Decimal przychodZaOkres(const platform::Date& od, const platform::Date& doDnia,
                                           std::optional<long long> rekordWspolnika = {},
                                           std::optional<bool> zNajmemPrywatnym = {},
                                           std::optional<bool> sumaZwykla = {},
                                           const platform::Value& cicho = {});

  void przygotuj() override;
  void przegladajDokumenty(const std::string& tabela) override;
  // The copy, noting what the walks after the build need to look at: rental rows, rows numbered
  // out of order.
  bool kopiuj(int numer, std::optional<bool> oblicz = {}, const std::function<void()>& blok = {}) override;
  // The same, with the non-deductible VAT, for a row whose account the walk has asked about: whether
  // it is a rental one.
  bool kopiujWiersz(int numer, bool najem, const std::function<void()>& blok);

  // The partners of WSPOLNIK of the year folder given (ending with a separator), or of the current one.
  static void wczytajWspolnikow(std::optional<std::string> folder = {});
  static void zapiszWspolnika(int indeks);
  // Writes the amounts assigned to the current EP row: elements 0 to 8 the rate positions, 9 the
  // health insurance; the row keeps its document data only when it carries the whole document.
  // bezWspolnika: the row was copied from one without the partner's columns (they are 0 already);
  // kopia: the amounts the row holds as far as they are known (read of its source row).
  static void wartoscKsiegowa(const std::array<platform::Decimal, 10>& przydzielone,
                              const platform::Decimal& przydzielonaSuma, const platform::Decimal& calkowita,
                              bool bezWspolnika = false,
                              const podstawy::FunkcjeKsiegowe::KwotyWiersza* kopia = nullptr);
  // The cash method of income tax: the payments of the period (and the unpaid rest on the 730th day)
  // as register rows with their shares of the document's rates and columns.
  void przegladajZaplaty();
  // `wczesniejWiersza`: what the row took of the document's payments before (ZaplatyOkresu::
  // wczesniejWiersza); none: all of them. `dopelniaWWalucie`, given for a payment of a foreign-currency
  // document: whether it settles the row; its earlier payments, in the currency, are then converted at
  // the row's rate, as the walk converted each.
  void zaplata(int rok, const std::string& nazwaSkr, const std::string& numerDok,
               const platform::Date& dataDok, const platform::Date& dataZaplaty,
               const platform::Decimal& kwota,
               const std::optional<platform::Decimal>& wczesniejWiersza = std::nullopt,
               std::optional<bool> dopelniaWWalucie = std::nullopt);
  // The current EP row's rental income above the limit: split between its own rate and the rate given,
  // or moved whole to that rate.
  void rozbijStawke(const platform::Decimal& stawka, const platform::Decimal& wLimicie,
                    const platform::Decimal& ponadLimit);
  void zmienStawke(std::array<platform::Decimal, 10> kwoty, const platform::Decimal& przychod,
                   const platform::Decimal& calkowita, const platform::Decimal& stawka);
  // A private-rental row without a rate gets the code of the 8.5 % rate.
  void oznaczJakoNajemPrywatny();
  // 1 when the cash method of income tax is on in the year of the date.
  int metoda(const platform::Date& data);
  bool metodaJestUzywana(int metoda);

  static inline std::vector<Wspolnik> aWspolnik;
  static inline long long nWspolnikRekord = 0;
  static inline bool lPrzekroczonoLimit = false;

 protected:
  int numerPoczatkowy(int rok, int miesiac);
  // The stored rate code of the position holding that rate; 0 (after the message) when none does.
  int ksiega(const platform::Decimal& stawka);
  void nieodnalezionoStawki(const platform::Decimal& stawka);
  void przygotujStawkiIWspolnikow();
  void przygotujNajem();
  void kompresujTeSameNumery();
  // KontoKsiegowe::najem, the year's accounts read in one query once a build.
  bool kontoNajmu(int konto);
  // Notes a row copied with that number: rental rows, rows numbered out of order.
  void zapamietajKopie(int numer, bool najem);

 private:
  std::optional<bool> lNieodnalezionoStawki;
  std::vector<platform::Decimal> aStawka;
  std::vector<std::pair<std::string, platform::Decimal>> aTabela;
  std::vector<std::pair<int, bool>> aKasowyPIT;
  int nNumer = 1;
  std::vector<int> aStawki;
  // Running rental sums per partner (PESEL) and rate: all, within the first limit, above it, private
  // rental within the second limit, above it.
  struct Sumy {
    std::string pesel;
    std::vector<std::pair<platform::Decimal, std::array<platform::Decimal, 5>>> stawki;
  };
  std::vector<Sumy> aSumy;
  std::array<platform::Decimal, 5>& znajdzSumeDlaWspolnikStawka(const std::string& pesel,
                                                                const platform::Decimal& stawka);
  ZrodloZaplat zaplatyDokumentow_;  // where `zaplata` takes a document's earlier payments from
  // What the build appended: a rental row or one before the period (the rental walk has work), a row
  // numbered as or below the one before it (rows of one number may follow each other).
  bool najemWRejestrze_ = false;
  bool numeryNieRosna_ = false;
  std::optional<int> ostatniNumer_;
  // The build year's accounts: whether each is a rental one.
  std::optional<std::unordered_map<int, bool>> kontaNajmu_;
  int rokKontNajmu_ = 0;
  std::vector<int> kodyStawek_;                    // the stored code of each rate position
  std::vector<platform::Decimal> wartosciStawek_;  // the current row's book value at each of them
};

}  // namespace ksiegi
