// The yearly income on the fixture year (testdata/ksiega-2024.txt, lines "dochod"), reached by name as
// the document functions reach it, and the switch to another year put back on every exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ksiegi/ports/DochodRocznyObliczenia.h"
#include "ksiegi/registers/tax-book/DochodRocznyObliczenia.h"
#include "ksiegi/registers/tests/RokKsiegi.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/services/HostContext.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;

// Stands in for the company reopening: the registered WybierzTaFirme records the year it finds in
// the host, so a test can tell from the list how often the year was switched and in what order.
class DochodRocznyTest : public RokKsiegi {
 protected:
  std::vector<int> wybrane;  // the accounting year each reopening of the company found
  bool odmowa = false;       // the reopening fails
  // The lambda reaches the two fields above through `this`, so they stay declared before the
  // registrar: members are built in that order and destroyed in reverse.
  platform::FunctionRegistrar glowny_{{
      {"WybierzTaFirme", 0, 1,
       [this](const platform::Args&) -> platform::Value {
         // Recorded before the refusal is looked at, so a failed reopening leaves its year in the
         // list too.
         wybrane.push_back(platform::host().RokKsiegowy);
         if (odmowa) throw std::runtime_error("Nie można otworzyć danych firmy");
         return true;
       }},
  }};
};

TEST_P(DochodRocznyTest, TheYearlyIncomeMatchesTheAmountsWorkedOutByHand) {
  std::vector<Linia> linie;
  wczytaj("rok-2024.txt", linie);
  wczytaj("ksiega-2024.txt", linie);
  // Outlives a single line of the file: a "dochod" line fills it and the "kwoty" lines after it
  // are compared with it.
  std::optional<DochodRocznyObliczenia> d;
  for (const Linia& l : linie) {
    SCOPED_TRACE(l.plik + ", wiersz " + std::to_string(l.numer));
    if (wpisz(l)) continue;
    if (l.rodzaj == "dochod") {
      platform::host().RokKsiegowy = std::stoi(kolumna(l.kolumny, "ksiegowy"));
      const std::string katalog = platform::host().KatalogDanych;
      // Emptied before the object is built, so the list holds the reopenings of this line alone,
      // the constructor's included.
      wybrane.clear();
      d.emplace(std::stoi(kolumna(l.kolumny, "rok")));
      const std::string m = kolumna(l.kolumny, "miesiac");
      d->przygotuj(m.empty() ? std::nullopt : std::optional<int>(std::stoi(m)));
      EXPECT_EQ(platform::host().RokKsiegowy, std::stoi(kolumna(l.kolumny, "ksiegowy")));
      EXPECT_EQ(platform::host().KatalogDanych, katalog);
      if (d->rok() == platform::host().RokKsiegowy) {
        EXPECT_TRUE(wybrane.empty()) << "the same year reopens nothing";
      } else {
        // One reopening for the year asked and one for the way back: income of 2023 asked from
        // 2024 must give {2023, 2024}.
        EXPECT_EQ(wybrane, (std::vector<int>{d->rok(), platform::host().RokKsiegowy}));
      }
    } else if (l.rodzaj == "kwoty" && l.slowa.at(1) == "aDochodRoczny" && d) {
      std::vector<Decimal> jest;
      for (const auto& p : d->aDochodRoczny) jest.push_back(p.kwota);
      std::vector<Decimal> oczekiwane;
      // The expected amounts are the blank-separated words in the name part of the line's first
      // column, not in its value.
      std::stringstream s(l.kolumny.at(0).first);
      for (std::string t; s >> t;) oczekiwane.push_back(Decimal::parse(t));
      EXPECT_EQ(jest, oczekiwane);
      EXPECT_EQ(d->nPrzychod, oczekiwane.at(0));
      EXPECT_EQ(d->nDochodOsiagniety, oczekiwane.at(10));
      // Stops the test on any other size, as the unchecked indexes 5 and 10 below need all eleven
      // positions.
      ASSERT_EQ(d->aDochodRoczny.size(), 11u);
      EXPECT_EQ(d->aDochodRoczny[5].opis, "    plus kwota wydatków (kol.14)");
      EXPECT_EQ(d->aDochodRoczny[10].opis, "   DOCHÓD");
    } else if (l.rodzaj == "sumy" || l.rodzaj == "kompaktowe" || l.rodzaj == "ksiega") {
      // These lines end the comparison: until the next "dochod" line, "kwoty" lines find no object
      // and are skipped.
      d.reset();
    }
  }
  // The document functions' way: by name, the whole year's revenue (December's correction included).
  platform::host().RokKsiegowy = 2024;
  namespace port = ports::DochodRocznyObliczenia;
  auto obiekt = port::nowy(2024);
  port::przygotuj(*obiekt);
  EXPECT_EQ(port::nPrzychod(*obiekt), Decimal::parse("2160.00"));
}

TEST_P(DochodRocznyTest, AFailedSwitchLeavesTheCallersYearAndFolder) {
  platform::host().RokKsiegowy = 2025;
  const std::string katalog = platform::host().KatalogDanych;
  // The refusal holds for every call, so the year and folder must come back even if reopening the
  // caller's year fails as well.
  odmowa = true;
  DochodRocznyObliczenia d(2024);
  EXPECT_THROW(d.przygotuj(), std::runtime_error);
  EXPECT_EQ(platform::host().RokKsiegowy, 2025);
  EXPECT_EQ(platform::host().KatalogDanych, katalog);
}

// Stocktakings by row: the first that counts up to row month + 1 is the start, the last after it the
// end; none counting gives the first row's value twice.
TEST_P(DochodRocznyTest, TheStocktakingsAreTheFirstAndLastThatCountInTheRange) {
  struct Przypadek {
    const char* opis;
    std::vector<std::pair<const char*, bool>> wiersze;
    int miesiac;
    const char* poczatek;
    const char* koniec;
  };
  // Month 3 looks at rows 1 to 4, so a count in row 5 is missed and the first row's 100 serves
  // twice; month 12 reaches row 5 and gives 400 twice. The uncounted rows of 1 would show up if
  // picked by mistake.
  const std::vector<Przypadek> przypadki = {
      {"opening, March and June counted, December",
       {{"100", true}, {"1", false}, {"1", false}, {"300", true}, {"1", false}, {"1", false}, {"600", true}},
       12,
       "100",
       "600"},
      {"only the opening counted", {{"100", true}, {"1", false}, {"1", false}}, 12, "100", "100"},
      {"first counted at the end of April, March asked",
       {{"100", false}, {"1", false}, {"1", false}, {"1", false}, {"400", true}},
       3,
       "100",
       "100"},
      {"first counted at the end of April, December asked",
       {{"100", false}, {"1", false}, {"1", false}, {"1", false}, {"400", true}},
       12,
       "400",
       "400"},
      {"an empty table", {}, 12, "0", "0"},
  };
  // Each case takes the next year's folder, 2023 to 2027, so its rows never mix with another
  // case's.
  int rok = 2023;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const std::string folder = katalog() + std::to_string(rok);
    utworzRok(rok);
    for (const auto& [wartosc, podlega] : p.wiersze)
      dopisz("INWENT", {{"WARTOSC", wartosc}, {"PODLEGA", podlega ? "T" : "F"}}, rok);
    const auto [poczatek, koniec] = DochodRocznyObliczenia::inwentaryzacja(folder, p.miesiac);
    EXPECT_EQ(poczatek, Decimal::parse(p.poczatek));
    EXPECT_EQ(koniec, Decimal::parse(p.koniec));
    ++rok;
  }
}

KSIEGI_BOTH_BACKENDS(DochodRocznyTest);

}  // namespace
}  // namespace ksiegi::testy
