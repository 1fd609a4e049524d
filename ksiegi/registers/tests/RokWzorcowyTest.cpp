// The fixture year (testdata/rok-2024.txt): its documents, payments and settings written into the
// company, each register built from them and compared row by row with the rows worked out by hand;
// both backends must give the same work tables.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/settlements/SprzedazMieszana.h"
#include "ksiegi/registers/tests/RokKsiegi.h"
#include "ksiegi/registers/vat/EwidencjaSme.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/LinieRoku.h"

namespace ksiegi::testy {
namespace {

using platform::testing::Kolumna;
using platform::testing::Linia;

// A replay of one fixture file per test. The lines are taken in file order: data lines go into the
// company's tables, the others build a register from what is there by then and check it, so moving
// a data line below an "ewidencja" line changes what that register sees.
class RokWzorcowyTest : public FirmaRejestrow {
 protected:
  void przejdz(const std::string& plik);
  // The lump-sum register of a company taxed by lump sum in the period's year (its own year's rates,
  // partners and options), the company's VAT settings put back afterwards.
  int przychody(const platform::Date& od, const platform::Date& doDnia, bool limit) {
    // The company's settings are copied whole, but of the host just the three fields changed here,
    // so another host field set below would need its own copy and restore.
    auto& h = platform::host();
    const platform::Firma zapamietana = firma();
    const int rok = h.RokKsiegowy;
    const bool ryczalt = h.Ryczalt;
    const int numeracja = h.TypNumeracji;
    firma().ryczalt = true;
    firma().pkpir = false;
    firma().ewidencjaPrzychoduKontrolujLimitNajmu = limit;
    h.Ryczalt = true;
    h.TypNumeracji = 0;
    setYear(od.year());
    // The partner list is static and outlives a build. It is emptied before, so this register
    // starts without partners of an earlier one, and after, so it leaves none behind.
    EwidencjaPrzychodow::aWspolnik.clear();
    const int obszar = EwidencjaPrzychodow::otworz(od, doDnia);
    EwidencjaPrzychodow::aWspolnik.clear();
    setYear(rok);
    h.Ryczalt = ryczalt;
    h.TypNumeracji = numeracja;
    firma() = zapamietana;
    // The caller reads Alias() and wiersze() from the current work area, so the register is
    // selected again after the year was switched back. A result of 0 or less selects nothing and
    // fails at the caller's ASSERT_GT.
    if (obszar > 0) platform::Wybierz(obszar);
    return obszar;
  }
};

TEST_P(RokWzorcowyTest, EveryRegisterMatchesTheRowsWorkedOutByHand) { przejdz("rok-2024.txt"); }

TEST_P(RokWzorcowyTest, EveryLumpSumRegisterMatchesTheRowsWorkedOutByHand) { przejdz("ryczalt-2024.txt"); }

// wynik, tabela and nastepny carry the register last built from line to line: "ewidencja" fills
// them, "wiersz" checks the next row, and "koniec" demands that no row is left over. Without a
// "koniec" line surplus rows would pass unnoticed.
void RokWzorcowyTest::przejdz(const std::string& plik) {
  std::vector<Linia> linie;
  wczytaj(plik, linie);
  std::vector<std::map<std::string, std::string>> wynik;
  std::string tabela;
  size_t nastepny = 0;
  std::string nazwaEwidencji;
  int numerEwidencji = 0;
  for (const Linia& l : linie) {
    SCOPED_TRACE(plik + ", wiersz " + std::to_string(l.numer));
    if (platform::testing::WpiszLinie(l)) continue;
    if (l.rodzaj == "ewidencja") {
      const auto data = [&](const char* n) {
        return FirmaRejestrow::wartosc("DZIENNIK", "DATA", Kolumna(l.kolumny, n)).asDate();
      };
      const std::string typ = Kolumna(l.kolumny, "typ");
      // Three states: a missing column leaves the choice to the register, "T" is true and any
      // other text is false.
      const std::optional<bool> niezaksiegowane =
          Kolumna(l.kolumny, "niezaksiegowane").empty()
              ? std::nullopt
              : std::optional<bool>(Kolumna(l.kolumny, "niezaksiegowane") == "T");
      int obszar = 0;
      if (l.slowa.at(1) == "EwidencjaVat") {
        obszar = EwidencjaVat::otworz(data("od"), data("do"), niezaksiegowane, std::nullopt, typ);
      } else if (l.slowa.at(1) == "EwidencjaSme") {
        obszar = EwidencjaSme::otworz(data("od"), data("do"), niezaksiegowane);
      } else if (l.slowa.at(1) == "EwidencjaPrzychodow") {
        obszar = przychody(data("od"), data("do"), Kolumna(l.kolumny, "limit") == "T");
      } else {
        FAIL() << "nieznana ewidencja " << l.slowa.at(1);
      }
      ASSERT_GT(obszar, 0);
      // Taken while the register is still open; porownajKolumne needs the name to look up the
      // column types after the area is closed.
      tabela = platform::Alias();
      wynik = wiersze();
      platform::ZamknijZbior();
      nastepny = 0;
      // The key must come out the same in both backends' runs, so it holds nothing but the file, a
      // running number and the line.
      nazwaEwidencji = plik + ": ewidencja " + std::to_string(++numerEwidencji) + " (wiersz " +
                       std::to_string(l.numer) + ")";
      porownajZDrugimBackendem(nazwaEwidencji, wynik, "registers");
    } else if (l.rodzaj == "wiersz") {
      ASSERT_LT(nastepny, wynik.size()) << "the register has fewer rows";
      // The index moves on before the comparison, so messages count from one: wynik[0] is reported
      // as row 1.
      const auto& w = wynik[nastepny++];
      // Columns the line leaves out are not checked. The wrapper is needed because an ASSERT
      // inside porownajKolumne returns from that function alone.
      for (const auto& [n, oczekiwana] : l.kolumny)
        ASSERT_NO_FATAL_FAILURE(porownajKolumne(tabela, w, nastepny, n, oczekiwana));
    } else if (l.rodzaj == "udzial") {
      // The year is required, as std::stoi throws on an empty text. The share is worked out from
      // the tables as they stand at this line, and the register being compared keeps its position.
      SprzedazMieszana s(std::stoi(Kolumna(l.kolumny, "rok")));
      s.obliczKorekte();
      const std::map<std::string, platform::Decimal> wyliczone{
          {"nSprzedazOpodatkowana", s.nSprzedazOpodatkowana},
          {"nSprzedazOgolem", s.nSprzedazOgolem},
          {"nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem",
           s.nPrognozowanyUdzialSprzedazyOpodatkowanejWSprzedazyOgolem},
          {"nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem", s.nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem},
          {"nVATNaliczonyOdNabyciaSrodkowTrwalych", s.nVATNaliczonyOdNabyciaSrodkowTrwalych},
          {"nVATNaliczonyOdPozostalychNabyc", s.nVATNaliczonyOdPozostalychNabyc},
          {"nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc", s.nSkorygowanyVATDoNaliczeniaOdPozostalychNabyc},
          {"nKorektaPodatkuNaliczonegoOdPozostalychNabyc", s.nKorektaPodatkuNaliczonegoOdPozostalychNabyc},
          {"nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych",
           s.nKorektaPodatkuNaliczonegoOdNabyciaSrodkowTrwalych}};
      for (const auto& [n, oczekiwana] : l.kolumny) {
        if (n == "rok") continue;
        // A name missing from the map fails here with its text, before at() would throw.
        ASSERT_TRUE(wyliczone.count(n)) << n;
        EXPECT_EQ(wyliczone.at(n), platform::Decimal::parse(oczekiwana)) << n;
      }
    } else if (l.rodzaj == "koniec") {
      // With three rows built and two "wiersz" lines read, this compares 2 with 3 and fails.
      EXPECT_EQ(nastepny, wynik.size()) << "the register has more rows";
    } else {
      FAIL() << "nieznany wiersz " << l.rodzaj;
    }
  }
}

KSIEGI_BOTH_BACKENDS(RokWzorcowyTest);

}  // namespace
}  // namespace ksiegi::testy
