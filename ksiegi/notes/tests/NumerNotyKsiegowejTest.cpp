// The accounting-note number, on both backends: the number text read back by the pattern of either
// numbering, the document number of a posted note, the free numbers of NKS and the note's number field.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/notes/NumerNotyKsiegowej.h"
#include "ksiegi/notes/NumeracjaNotKsiegowych.h"
#include "ksiegi/notes/PoleNumeruNotyKsiegowej.h"
#include "ksiegi/notes/dictionary/NKS.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWYBIORCZE.h"
#include "platform/ui/PRZYCISKPOLA.h"
#include "platform/ui/UiError.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

using platform::testing::DopiszWiersz;
using A = std::array<int, 3>;

class NumerNotyKsiegowejTest : public platform::testing::FirmaTestowa {
 protected:
  void nota(int miesiac, int numer, int rok = 2024) {
    // The year 2024 is passed as 0, which stands for the company's accounting year. Another year
    // is passed as it is.
    DopiszWiersz("NKS",
                 {{kolumny::NKS::MIESIAC, miesiac}, {kolumny::NKS::NUMER, numer}, {kolumny::NKS::STAN, 0}},
                 rok == 2024 ? 0 : rok);
  }
  // The setting is changed on the test company and applies to calls made afterwards, so a test
  // sets it before asking for a number or a pattern.
  void numeracja(int sposob) { firma().sposobNumeracjiNotKsiegowych = sposob; }
};

TEST_P(NumerNotyKsiegowejTest, PartsOfANumberTextAreReadByThePatternsPlaces) {
  struct Przypadek {
    const char* tekst;
    const char* wzor;
    A wynik;  // {year, month, number}
  };
  // The text is walked along the pattern, one character for each place. With "12/2024" under the
  // monthly pattern the month takes "20", the separator's place uses up "2" and the year gets "4",
  // giving 2004. In "123456/03/2024" the number takes five digits and the separator's place uses
  // up the "6", so the month is 0 and the year 2003. A short year counts from 2000: 24 gives 2024,
  // and a missing one gives 2000.
  const std::vector<Przypadek> przypadki = {
      {"12/03/2024", "nnnnn/MM/RRRR", {2024, 3, 12}},
      {"00012/03/2024", "nnnnn/MM/RRRR", {2024, 3, 12}},
      {"7/3/24", "nnnnn/MM/RRRR", {2024, 3, 7}},
      {"12/2024", "nnnnn/RRRR", {2024, 0, 12}},
      // made under the other numbering: misread, as the walk keeps in step only at the separators
      {"12/03/2024", "nnnnn/RRRR", {2003, 0, 12}},
      {"12/2024", "nnnnn/MM/RRRR", {2004, 20, 12}},
      {"123456/03/2024", "nnnnn/MM/RRRR", {2003, 0, 12345}},
      {"5", "nnnnn/MM/RRRR", {2000, 0, 5}},
      {"", "nnnnn/MM/RRRR", {2000, 0, 0}},
      {"12a/03/2024", "nnnnn/MM/RRRR", {2024, 3, 12}},
  };
  using N = NumerNotyKsiegowej;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.tekst) + " " + p.wzor);
    const std::string t = p.tekst;
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // argument at the commas inside the braces.
    EXPECT_EQ((A{N::rok(t, p.wzor), N::miesiac(t, p.wzor), N::numer(t, p.wzor)}), p.wynik);
  }
}

TEST_P(NumerNotyKsiegowejTest, ADocumentNumberIsANotesOnlyWithTheExactPrefix) {
  struct Przypadek {
    int numeracja;
    std::string tekst;
    std::optional<A> wynik;
  };
  const std::string nr = NumerNotyKsiegowej::kPrefiks;
  // The prefix must match exactly, with its letter case and Polish letters and no space before it.
  // Blanks around the number after it are accepted. A prefix with nothing but blanks behind it
  // gives no value at all, instead of the {2000, 0, 0} that the pattern reads from an empty text.
  const std::vector<Przypadek> przypadki = {
      {1, nr + "12/03/2024", A{2024, 3, 12}},
      {0, nr + "12/2024", A{2024, 0, 12}},
      {1, nr + "5", A{2000, 0, 5}},
      {1, nr + "  12/03/2024  ", A{2024, 3, 12}},
      {1, nr, std::nullopt},
      {1, nr + "   ", std::nullopt},
      {1, "Nota ksiegowa nr 12/03/2024", std::nullopt},
      {1, "nota księgowa nr 12/03/2024", std::nullopt},
      {1, " " + nr + "12/03/2024", std::nullopt},
      {1, "12/03/2024", std::nullopt},
      {1, "", std::nullopt},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE("[" + p.tekst + "]");
    // parsuj takes no pattern as an argument and follows the setting, so this has to come first.
    // "12/2024" gives the year 2024 under setting 0, but would give 2004 under setting 1.
    numeracja(p.numeracja);
    EXPECT_EQ(NumerNotyKsiegowej::parsuj(p.tekst), p.wynik);
  }
}

TEST_P(NumerNotyKsiegowejTest, TheNumberingSettingChoosesThePatternAndOnlyOneMeansMonthly) {
  struct Przypadek {
    int sposob;
    const char* wzor;
    bool zMiesiacem;
  };
  for (const auto& p : {Przypadek{1, "nnnnn/MM/RRRR", true}, Przypadek{0, "nnnnn/RRRR", false},
                        Przypadek{2, "nnnnn/RRRR", false}, Przypadek{-1, "nnnnn/RRRR", false}}) {
    SCOPED_TRACE(p.sposob);
    numeracja(p.sposob);
    EXPECT_EQ(NumerNotyKsiegowej::format(), p.wzor);
    EXPECT_EQ(NumerNotyKsiegowej::formatZawieraMiesiac(), p.zMiesiacem);
    EXPECT_EQ(NumerNotyKsiegowej::preferowanaNumeracja(), p.sposob);
  }
  // The loop leaves the setting at -1, yet the month is still printed: zrob goes by the month it
  // is given. Month 0 drops that part, and number 0 gives an empty text.
  EXPECT_EQ(NumerNotyKsiegowej::zrob(2024, 3, 12), "12/03/2024");
  EXPECT_EQ(NumerNotyKsiegowej::zrob(2024, 0, 12), "12/2024");
  EXPECT_EQ(NumerNotyKsiegowej::zrob(2024, 3, 0), "");
  EXPECT_EQ(NumerNotyKsiegowej::zrob({}, 11, 7), "7/11/2024") << "the accounting year";
}

TEST_P(NumerNotyKsiegowejTest, FreeNumbersOfAMonth) {
  struct Przypadek {
    std::vector<int> numery;  // the notes of March 2024
    int pierwszy;
    int kolejny;
  };
  // The first free number is the lowest gap counted from 1, and the next one is the highest plus
  // 1: {1, 2, 4} gives 3 and 5. At 99999 the next number stays at 99999, so it does not grow to
  // six digits.
  const std::vector<Przypadek> przypadki = {
      {{1, 2, 4}, 3, 5}, {{7}, 1, 8}, {{}, 1, 1}, {{1, 2, 3, 5}, 4, 6}, {{99999}, 1, 99999}};
  int miesiac = 0;
  for (const auto& p : przypadki) {
    // Each case in a month of its own: the notes of other months never count.
    ++miesiac;
    for (int n : p.numery) nota(miesiac, n);
    SCOPED_TRACE(miesiac);
    EXPECT_EQ(NumeracjaNotKsiegowych::pierwszyWolny(2024, miesiac), p.pierwszy);
    EXPECT_EQ(NumeracjaNotKsiegowych::kolejnyWolny(2024, miesiac), p.kolejny);
  }
  // The checks from here on use the months filled by the loop: month 1 has notes 1, 2 and 4, and
  // month 5 has 99999. The last check needs the empty case to stay third in the table, because
  // March is the accounting month.
  EXPECT_FALSE(NumeracjaNotKsiegowych::wolny(2024, 5, 99999)) << "the month's last number is refused";
  EXPECT_FALSE(NumeracjaNotKsiegowych::wolny(2024, 1, 4));
  EXPECT_TRUE(NumeracjaNotKsiegowych::wolny(2024, 1, 3));
  EXPECT_TRUE(NumeracjaNotKsiegowych::wolny(2023, 1, 4)) << "another year";
  EXPECT_EQ(NumeracjaNotKsiegowych::kolejnyWolny(), 1) << "March 2024, the accounting month, has no note";
}

TEST_P(NumerNotyKsiegowejTest, MonthsDoNotRunIntoEachOtherAndYearsAreSearchedApart) {
  // March ends at 2 and April goes on with 3 and 4. A search that ran on into April would answer 5
  // for March instead of 3.
  for (int n : {1, 2}) nota(3, n);
  for (int n : {3, 4}) nota(4, n);
  for (int n : {1, 2, 3, 9}) nota(3, n, 2023);
  EXPECT_EQ(NumeracjaNotKsiegowych::pierwszyWolny(2024, 3), 3);
  EXPECT_EQ(NumeracjaNotKsiegowych::kolejnyWolny(2024, 3), 3);
  // In 2023 the numbers 1, 2, 3 and 9 leave the first gap at 4 and put the next number at 10.
  EXPECT_EQ(NumeracjaNotKsiegowych::pierwszyWolny(2023, 3), 4);
  EXPECT_EQ(NumeracjaNotKsiegowych::kolejnyWolny(2023, 3), 10);
  EXPECT_EQ(NumeracjaNotKsiegowych::kolejnyWolny(2022, 3), 1) << "a year without its folder";
}

TEST_P(NumerNotyKsiegowejTest, YearlyNumberingAsksMonthZero) {
  for (int n : {1, 2}) nota(0, n);
  // This note in May is a decoy. Under yearly numbering a question about month 5 is answered from
  // month 0, giving 3, where May's own notes would give 8.
  nota(5, 7);
  numeracja(0);
  EXPECT_EQ(NumeracjaNotKsiegowych::pierwszyWolny(2024, 5), 3);
  EXPECT_EQ(NumeracjaNotKsiegowych::kolejnyWolny(2024, 5), 3);
  EXPECT_EQ(NumeracjaNotKsiegowych::kolejnyWolny(), 3);
  EXPECT_TRUE(NumeracjaNotKsiegowych::wolny(2024, 5, 1)) << "wolny keeps the month it is given";
  EXPECT_FALSE(NumeracjaNotKsiegowych::wolny(2024, 0, 1));
}

// The number field on a window of its own.
class PoleNumeruNotyKsiegowejTest : public NumerNotyKsiegowejTest {
 protected:
  PoleNumeruNotyKsiegowej& pole(int sposob) {
    // The setting comes before the field is made, because it decides whether the field has a month
    // at all. Notes have to be stored before this call too, as a new field offers its number from
    // them. The reference belongs to the window's drawing area and lives as long as okno_.
    numeracja(sposob);
    auto& p = okno_.drawingArea().add<PoleNumeruNotyKsiegowej>(platform::Point{10, 10});
    p.create();
    return p;
  }
  platform::Window okno_{nullptr, {300, 100}, "Nota"};
};

TEST_P(PoleNumeruNotyKsiegowejTest, ANewFieldOffersTheNextFreeNumberOfTheAccountingMonth) {
  for (int n : {1, 2, 4}) nota(3, n);
  nota(5, 8);
  auto& p = pole(1);
  EXPECT_EQ(p.pobierzDana(), (A{2024, 3, 5}));
  EXPECT_EQ(p.currentSize(), (platform::Size{130, 20}));
  EXPECT_FALSE(p.poleRoku().isEnabled());
  // Entering a month replaces the number with the next free one of that month: May has note 8, so
  // 9. Going back to March gives 5 again.
  p.poleMiesiaca()->enter("5");
  EXPECT_EQ(p.pobierzDana(), (A{2024, 5, 9})) << "the month's change renumbers";
  p.poleMiesiaca()->enter("3");
  EXPECT_EQ(p.numer(), 5);

  auto skrypt = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(skrypt);
  // The answer is queued before the button is pressed, because the press opens a modal menu and
  // the script has to be ready to handle it.
  skrypt->then("Menu", [](platform::Window& w) { w.button("Pierwszy wolny").press(); });
  p.przycisk()->press();
  // March has 1, 2 and 4, so the first free number fills the gap at 3, while the other menu item
  // returns to 5.
  EXPECT_EQ(p.numer(), 3);
  skrypt->then("Menu", [](platform::Window& w) { w.button("Kolejny wolny").press(); });
  p.przycisk()->press();
  EXPECT_EQ(p.numer(), 5);
  EXPECT_TRUE(skrypt->finished());
  EXPECT_FALSE(p.przycisk()->tabStop);
}

TEST_P(PoleNumeruNotyKsiegowejTest, UnderYearlyNumberingTheFieldHasNoMonth) {
  nota(0, 1);
  auto& p = pole(0);
  // Under yearly numbering there is no month field and the pointer is null, so a caller has to
  // test it before use.
  EXPECT_EQ(p.poleMiesiaca(), nullptr);
  EXPECT_EQ(p.pobierzDana(), (A{2024, 0, 2}));
  p.ustawDana(A{2024, 3, 12});
  EXPECT_EQ(p.pobierzDana(), (A{2024, 0, 12})) << "the month given is dropped";
  EXPECT_EQ(p.miesiac(7), 0);
}

TEST_P(PoleNumeruNotyKsiegowejTest, TheValueInAndOutAndWhatTheNumberTakes) {
  auto& p = pole(1);
  p.ustawDana(A{2023, 11, 12});
  EXPECT_EQ(p.poleNumeru().PobierzDana().toText(), "12");
  EXPECT_EQ(p.poleRoku().PobierzDana().toText(), "2023");
  EXPECT_EQ(p.pobierzDana(), (A{2023, 11, 12}));
  // Two methods differ in the case of their first letter: pobierzDana gives three integers, and
  // PobierzDana gives the same three as an array inside a Value.
  EXPECT_EQ(p.PobierzDana(), platform::Value(platform::Array{2023, 11, 12}));

  // The added row stays selected in NKS, and ustawDana() without arguments takes the month and
  // number from it. The year goes from 2023 back to the accounting year.
  platform::testing::DopiszWierszBiezacy("NKS", {{kolumny::NKS::MIESIAC, 6}, {kolumny::NKS::NUMER, 41}});
  p.ustawDana();
  EXPECT_EQ(p.pobierzDana(), (A{2024, 6, 41})) << "the selected row, the accounting year";

  // The number takes digits alone, five at most, and the year field takes no typing.
  EXPECT_THROW(p.poleNumeru().type("12a"), platform::UiError);
  EXPECT_THROW(p.poleNumeru().type("123456"), platform::UiError);
  EXPECT_THROW(p.poleRoku().type("2025"), platform::UiError);
  // An emptied number reads as 0, and the field still does not report a missing value.
  p.poleNumeru().enter("");
  EXPECT_EQ(p.numer(), 0);
  EXPECT_FALSE(p.brakWartosci());

  std::vector<A> zmiany;
  // The callback is registered after the number was emptied, so it records the one change from 0
  // to 17. The leading 0 in each entry just fills the array's first place.
  p.bZmianaNumeru([&](int przed, int po) { zmiany.push_back({0, przed, po}); });
  p.poleNumeru().enter("17");
  EXPECT_EQ(zmiany, (std::vector<A>{{0, 0, 17}}));
}

TEST_P(PoleNumeruNotyKsiegowejTest, DisableThenEnableLeavesTheMonthOff) {
  auto& p = pole(1);
  p.wylacz();
  EXPECT_FALSE(p.numerWlaczony());
  EXPECT_FALSE(p.poleMiesiaca()->isEnabled());
  EXPECT_FALSE(p.przycisk()->isEnabled());
  // Enabling is not the exact reverse of disabling: the number and the button come back, but the
  // month stays off.
  p.wlacz();
  EXPECT_TRUE(p.numerWlaczony());
  EXPECT_TRUE(p.przycisk()->isEnabled());
  EXPECT_FALSE(p.poleMiesiaca()->isEnabled());
}

// Each fixture needs a line of its own. The derived one reuses the helpers of the first, but its
// tests are a separate suite.
KSIEGI_BOTH_BACKENDS(NumerNotyKsiegowejTest);
KSIEGI_BOTH_BACKENDS(PoleNumeruNotyKsiegowejTest);

}  // namespace
}  // namespace ksiegi::testy
