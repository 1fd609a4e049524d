// The totals windows of the tax book on the fixture year: their tabs and columns by book kind, the
// tables they show, and the printout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ksiegi/registers/settlements/PlanUlgiNaZleDlugi.h"
#include "ksiegi/registers/tax-book/DochodRoczny.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumy.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe.h"
#include "ksiegi/registers/tests/RokKsiegi.h"
#include "platform/core/Text.h"
#include "platform/services/Dialogs.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;
using platform::Value;

// Loads the whole fixture year before the test body runs, so a body can open a window at once and
// compare what it shows or prints with amounts known beforehand. Where a window runs modally, its
// script is queued in okna_ first, because the window is already destroyed when the constructor
// returns.
class OknaSumTest : public RokKsiegiZOknami {
 protected:
  void SetUp() override {
    RokKsiegiZOknami::SetUp();
    // A skip raised in the base SetUp ends that function alone, so it is asked about again here,
    // before anything is loaded.
    if (IsSkipped()) return;
    std::vector<Linia> linie;
    wczytaj("rok-2024.txt", linie);
    wczytaj("ksiega-2024.txt", linie);
    // Takes all of the book file, and all of the year file except its firma rows of other years.
    // The second word is read for firma rows only, and at() throws if such a row is too short.
    for (const Linia& l : linie)
      if (l.plik == "ksiega-2024.txt" || l.rodzaj != "firma" || l.slowa.at(1) == "2024") wpisz(l);
  }
  // Reads the printout back as text. It needs exactly one file in Wydruki, and the directory has
  // to exist, since the iterator throws otherwise, so call it after the window has printed.
  std::string tekstPdf() {
    std::vector<std::filesystem::path> pliki;
    for (const auto& p : std::filesystem::directory_iterator(root() + "Wydruki")) pliki.push_back(p.path());
    EXPECT_EQ(pliki.size(), 1u);
    if (pliki.empty()) return {};
    std::string tekst;
    // The 2>&1 puts an error of pdftotext into the text, where a failed search then shows it.
    FILE* pdf = ::popen(("pdftotext -layout -enc UTF-8 '" + pliki[0].string() + "' - 2>&1").c_str(), "r");
    char bufor[4096];
    for (size_t n; pdf && (n = std::fread(bufor, 1, sizeof bufor, pdf)) > 0;) tekst.append(bufor, n);
    if (pdf) ::pclose(pdf);
    return tekst;
  }
};

std::vector<std::string> naglowki(const platform::Przegladarka& p) {
  std::vector<std::string> n;
  for (const auto& k : p.columns()) n.push_back(k->heading());
  return n;
}

// Each kind: its tabs, the month-sums columns (representation for kind 1, research for 3 and 4, the
// purchase column of kind 4), and the tables shown are the computation's of March.
TEST_P(OknaSumTest, TheDetailedTotalsWindowShowsTheTabsAndColumnsOfTheBookKind) {
  struct Przypadek {
    int rodzaj;
    int zakladek;
    size_t kolumnSum;  // month, then amounts
    std::string zakup;
  };
  // Ten columns are common to the kinds: kind 2 has just these, kind 1 adds representation, and
  // kinds 3 and 4 add research, which makes 11.
  const Przypadek przypadki[] = {{1, 7, 11, "Zakup\rtowarów\rhandlowych\ri materiałów"},
                                 {2, 6, 10, "Zakup\rtowarów\rhandlowych\ri materiałów"},
                                 {3, 6, 11, "Zakup\rtowarów\rhandlowych\ri materiałów"},
                                 {4, 6, 11, "Zakup\rmateriałów\r(surowców) i\rtowarów\rhandlowych"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE("kind " + std::to_string(p.rodzaj));
    firma().rodzajPKPiR = p.rodzaj;
    // With false the window is built but not run: no script is queued, and its tabs are read after
    // the constructor.
    PodatkowaKsiegaPrzychodowIRozchodowSumy okno(OkresSum{3, {}}, std::nullopt, false);
    EXPECT_EQ(okno.title(), "Sumy");
    EXPECT_EQ(okno.zakladki().zakladka.size(), static_cast<size_t>(p.zakladek));
    EXPECT_EQ(okno.przegladarka(4) != nullptr, p.rodzaj == 1);
    const auto sumy = naglowki(*okno.przegladarka(2));
    ASSERT_EQ(sumy.size(), p.kolumnSum);
    EXPECT_EQ(sumy[4], p.zakup);
    // Comparing the match with the kind tests both ways: column 6 is representation for kind 1 and
    // must be something else for the others.
    EXPECT_EQ(sumy[6] == "Koszty\rreprezentacji\ri reklamy", p.rodzaj == 1);
    EXPECT_EQ(sumy.back() == "Koszty\rdziałalności\rbadawczo-\rrozwojowej", p.rodzaj >= 3);
    EXPECT_EQ(naglowki(*okno.przegladarka(1)), (std::vector<std::string>{"Opis", "Marzec"}));
    EXPECT_EQ(naglowki(*okno.przegladarka(7))[0], "Wyliczenia dla Marzec");
    // March's cumulative income and the three months of the income tab (amounts worked out by hand in
    // ksiega-2024.txt).
    const auto& dochod = okno.przegladarka(6)->aArray;
    ASSERT_EQ(dochod.size(), 3u);
    // Row 2 is March. The amount ties in with the yearly income window: 1740.00 less the 1519.00
    // printed there leaves its 221.00.
    EXPECT_EQ(dochod[2].asArray()[1], Value(Decimal::parse("1740.00")));
    EXPECT_EQ(okno.przegladarka(5)->aArray.size(), 3u);
  }
}

// The range from 15 March to 20 May is shown as May: the month table has 5 rows, for the months up
// to May, not the 3 months the range touches.
TEST_P(OknaSumTest, ARangeGivesTheWindowTheMonthOfItsEndAndOkPrintsNothing) {
  firma().rodzajPKPiR = 1;
  // Queued before the constructor, which runs the window to its end. Key 27 is Escape, so the
  // window closes here without OK.
  okna_->then("Sumy", [](platform::Window& w) { w.key(27); });
  PodatkowaKsiegaPrzychodowIRozchodowSumy okno(OkresSum{
      {}, std::make_pair(platform::Date::fromYmd(2024, 3, 15), platform::Date::fromYmd(2024, 5, 20))});
  EXPECT_TRUE(okno.isDestroyed());
  EXPECT_TRUE(okna_->finished());
  EXPECT_EQ(naglowki(*okno.przegladarka(1))[1], "Maj");
  EXPECT_EQ(okno.przegladarka(2)->aArray.size(), 5u);
  EXPECT_FALSE(std::filesystem::exists(root() + "Wydruki"));
}

TEST_P(OknaSumTest, DrukujPrintsTheTablesShown) {
  firma().rodzajPKPiR = 1;
  // Has to be in place before the window opens, since the notice comes up while the constructor is
  // still running the script.
  platform::ScriptedDialogs dialogi({{platform::DialogKind::Powiadomienie, "Wydruk zapisano w pliku"}});
  okna_->then("Sumy", [](platform::Window& w) {
    w.key(platform::KlawiszF(5));
    w.button("OK").press();
  });
  PodatkowaKsiegaPrzychodowIRozchodowSumy okno(OkresSum{3, {}});
  dialogi.finish();
  const std::string tekst = tekstPdf();
  // Amounts are searched as printed, with a decimal comma and a space between thousands. They tie
  // together: 1 473,35 + 266,65 = 1740,00, March's cumulative figure above, and 266,65 - 45,65 =
  // 221,00, the yearly income below.
  for (const char* czesc : {"Sumy Podatkowej Księgi Przychodów i Rozchodów", "Marzec 2024", "Suma miesiąca",
                            "Koszty reprezentacji i reklamy", "Pozostało do wykorzystania", "-45,65",
                            "Dochód roczny", "1 473,35", "266,65"})
    EXPECT_NE(tekst.find(czesc), std::string::npos) << czesc << "\n" << tekst;
}

// Covers the cases further down too: googletest joins parameters and tests at start-up, so a
// TEST_P may follow the instantiation. The reopened unnamed namespaces are one and the same within
// a source file, which keeps OknaSumTest visible there.
KSIEGI_BOTH_BACKENDS(OknaSumTest);

}  // namespace
}  // namespace ksiegi::testy

namespace ksiegi::testy {
namespace {

// The yearly income through March (rows worked out by hand in ksiega-2024.txt), shown and printed.
TEST_P(OknaSumTest, TheYearlyIncomeWindowShowsAndPrintsTheElevenRows) {
  platform::ScriptedDialogs dialogi({{platform::DialogKind::Powiadomienie, "Wydruk zapisano w pliku"}});
  okna_->then("Dochód roczny", [](platform::Window& w) {
    w.button("Drukuj").press();
    w.key(27);
  });
  DochodRoczny okno(3);
  dialogi.finish();
  EXPECT_TRUE(okno.isDestroyed());
  ASSERT_EQ(okno.aDochodRoczny().size(), 11u);
  // The last row is the sum of the three months' income: -20.00 + 250.00 - 9.00 = 221.00. The rows
  // stay readable after the window is destroyed, as the object itself still lives.
  EXPECT_EQ(okno.aDochodRoczny()[10].asArray()[1], Value(Decimal::parse("221.00")));
  EXPECT_EQ(naglowki(okno.przegladarka()), (std::vector<std::string>{"Wyliczenia dla Marzec", "Kwota"}));
  const std::string tekst = tekstPdf();
  for (const char* czesc : {"Dochód roczny", "Wyliczenia dla Marzec", "Razem koszty uzyskania przychodu",
                            "1 519,00", "DOCHÓD", "221,00"})
    EXPECT_NE(tekst.find(czesc), std::string::npos) << czesc << "\n" << tekst;
}

}  // namespace
}  // namespace ksiegi::testy

namespace ksiegi::testy {
namespace {

// March, kind 1 and 3: the columns of the kind; the boxes choose the rows; with both ticked the footer
// adds the month rows only (the month figures of ksiega-2024.txt).
TEST_P(OknaSumTest, TheCompactWindowShowsMonthsCumulativeOrBothAndSumsTheMonthRows) {
  firma().rodzajPKPiR = 3;
  {
    PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe okno(OkresSum{3, {}}, std::nullopt, false);
    const auto n = naglowki(okno.przegladarka());
    EXPECT_EQ(n.front(), "Miesiąc");
    EXPECT_EQ(n.back(), "Dochód");
    EXPECT_EQ(std::count(n.begin(), n.end(), "Koszty\rreprezentacji\ri reklamy"), 0);
    EXPECT_EQ(std::count(n.begin(), n.end(), "Koszty\rdziałalności\rbadawczo-rozwojowej"), 1);
  }
  firma().rodzajPKPiR = 1;
  PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe okno(OkresSum{3, {}}, std::nullopt, false);
  auto& p = okno.przegladarka();
  // 1 + 10 + 1 + 1 = 13, so a book column's index is its number less 6: column 7 is at 1 and
  // column 16 at 10, with stocktaking at 11 and income at 12.
  ASSERT_EQ(p.columns().size(), 13u);  // month, 7 .. 16, stocktaking, income
  EXPECT_EQ(p.columns()[11]->heading(), "Inwentaryzacja\rkońcowa");
  EXPECT_EQ(p.aArray.size(), 3u);
  const auto razem = [&] { return okno.stopka(); };
  // Income of the months: -20.00, 250.00, -9.00; column 7: 0, 300.00, 1400.00.
  EXPECT_EQ(razem()[12], Value(Decimal::parse("221.00")));
  EXPECT_EQ(razem()[1], Value(Decimal::parse("1700.00")));
  // Positions count from 1 and evaluate() reads the row stood on, so this is January, whose column
  // 7 is 0.
  p.idzDoPozycji(1);
  EXPECT_TRUE(p.columns()[1]->evaluate().isNil()) << "a zero sum is a blank cell";

  // Each month is now followed by its cumulative row, so position 4 is February's: column 7 is 0 +
  // 300.00 and income -20.00 + 250.00 = 230.00.
  okno.narastajaco().check(true);
  ASSERT_EQ(p.aArray.size(), 6u);
  p.idzDoPozycji(4);
  EXPECT_EQ(p.columns()[0]->evaluate(), Value("- narastająco"));
  EXPECT_EQ(p.columns()[1]->evaluate(), Value(Decimal::parse("300.00")));
  EXPECT_EQ(p.columns()[12]->evaluate(), Value(Decimal::parse("230.00")));
  EXPECT_TRUE(p.columns()[11]->evaluate().isNil());
  // Had the cumulative rows counted, the footer would gain -20.00 + 230.00 + 221.00 and show
  // 652.00.
  EXPECT_EQ(razem()[12], Value(Decimal::parse("221.00"))) << "cumulative rows do not add to the footer";
  EXPECT_EQ(razem()[1], Value(Decimal::parse("1700.00")));

  // Unticking the months leaves the cumulative figures; unticking that too ticks the months again.
  okno.poszczegolnychMiesiecy().check(false);
  ASSERT_EQ(p.aArray.size(), 3u);
  p.idzDoPozycji(3);
  EXPECT_EQ(p.columns()[0]->evaluate(), Value("Marzec"));
  EXPECT_EQ(p.columns()[12]->evaluate(), Value(Decimal::parse("221.00")));
  EXPECT_EQ(p.columns()[11]->evaluate(), Value(Decimal::parse("1500.00")));
  okno.narastajaco().check(false);
  EXPECT_TRUE(okno.poszczegolnychMiesiecy().checked());
  // Nothing moves the position in between: the list still stands on row 3 after its rows are
  // rebuilt, now with March's own -9.00 in place of the cumulative 221.00.
  EXPECT_EQ(p.columns()[12]->evaluate(), Value(Decimal::parse("-9.00")));
}

TEST_P(OknaSumTest, TheCompactWindowPrintsWhatTheBoxesShow) {
  firma().rodzajPKPiR = 1;
  platform::ScriptedDialogs dialogi({{platform::DialogKind::Powiadomienie, "Wydruk zapisano w pliku"}});
  okna_->then("Sumy", [](platform::Window& w) {
    w.key(platform::KlawiszF(5));
    w.key(27);
  });
  PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe okno(OkresSum{3, {}});
  dialogi.finish();
  EXPECT_TRUE(okno.isDestroyed());
  const std::string tekst = tekstPdf();
  for (const char* czesc : {"Inwentaryzacja początkowa: 1 000,00", "Marzec", "1 400,00", "-9,00", "1 500,00"})
    EXPECT_NE(tekst.find(czesc), std::string::npos) << czesc << "\n" << tekst;
}

}  // namespace
}  // namespace ksiegi::testy

namespace ksiegi::testy {
namespace {

// Document numbers in the order of the rows shown, so comparing the lists checks the sorting too.
std::vector<std::string> numeryDokumentow(PlanUlgiNaZleDlugi& okno) {
  std::vector<std::string> n;
  for (const auto& w : okno.Przegladarka->rows()) n.push_back(platform::AllTrim(w.cells.at(3).toText()));
  return n;
}

// The month bar sits at the top of the window, centred, over neither the list nor the buttons, also after
// the window is resized.
TEST_P(OknaSumTest, TheReliefListKeepsItsMonthBarAtTheTop) {
  // Built by init without being run, so the test drives the window directly and has to destroy it
  // itself at the end.
  auto okno = std::make_shared<PlanUlgiNaZleDlugi>();
  ASSERT_TRUE(okno->init(nullptr, false));
  const platform::Control& pasek = *okno->aPrzyciskMiesiac()[0]->parent();
  // Rectangles overlap when they do so on both axes. The strict comparisons let edges touch: a
  // control ending at x = 300 and one starting there do not overlap, since 300 < 300 fails.
  auto nakladaSie = [](const platform::Control& a, const platform::Control& b) {
    const platform::Point pa = a.position(), pb = b.position();
    const platform::Size sa = a.currentSize(), sb = b.currentSize();
    return pa.x < pb.x + sb.width && pb.x < pa.x + sa.width && pa.y < pb.y + sb.height &&
           pb.y < pa.y + sa.height;
  };
  for (const platform::Size rozmiar : {okno->drawingAreaCurrentSize(), platform::Size{1000, 640}}) {
    okno->drawingAreaResize(rozmiar);
    const platform::Size obszar = okno->drawingAreaCurrentSize();
    SCOPED_TRACE(obszar.width);
    // y grows upwards from the bottom edge, so position plus height is the bar's top: in an area
    // 640 high it must be 635.
    EXPECT_EQ(pasek.position().y + pasek.currentSize().height, obszar.height - 5);
    EXPECT_EQ(pasek.position().x, obszar.width / 2 - pasek.currentSize().width / 2);
    EXPECT_FALSE(nakladaSie(pasek, *okno->Ramka)) << "pasek miesięcy na przyciskach";
    EXPECT_FALSE(nakladaSie(pasek, *okno->Przegladarka)) << "pasek miesięcy na liście";
  }
  okno->destroy();
}

// The relief entries of ksiega-2024.txt: ULGA/2 in February, ULGA/3 and ULGA/1 in March.
TEST_P(OknaSumTest, TheReliefListShowsTheMonthPickedOnItsStrip) {
  auto okno = std::make_shared<PlanUlgiNaZleDlugi>();
  ASSERT_TRUE(okno->init(nullptr, false));
  okno->filtruj();
  EXPECT_TRUE(okno->UstawionyFiltr().isNil()) << "no period yet: nothing built";
  EXPECT_EQ(okno->title(), "Ulga na złe długi w podatku dochodowym");

  okno->filtruj(3);
  EXPECT_EQ(okno->title(), "Ulga na złe długi w podatku dochodowym marzec");
  EXPECT_EQ(numeryDokumentow(*okno), (std::vector<std::string>{"ULGA/3", "ULGA/1"}));
  for (int m = 1; m <= 12; ++m)
    EXPECT_EQ(okno->aPrzyciskMiesiac()[m - 1]->kolorRamki().has_value(), m == 3) << m;
  const auto& stopka = okno->Przegladarka->stopka();
  ASSERT_EQ(stopka.size(), 7u);
  // Revenue relief entries of -25.00 and -100.00 lower the tax base by 125.00 and raise it by nothing.
  EXPECT_EQ(stopka[5].toNumber(), Decimal());
  EXPECT_EQ(stopka[6].toNumber(), Decimal::parse("125.00"));

  okno->aPrzyciskMiesiac()[1]->press();
  EXPECT_EQ(okno->UstawionyFiltr(), Value(2));
  EXPECT_EQ(numeryDokumentow(*okno), (std::vector<std::string>{"ULGA/2"}));
  EXPECT_EQ(okno->aPrzyciskMiesiac()[2]->kolorRamki(), std::nullopt);
  EXPECT_EQ(okno->aPrzyciskMiesiac()[1]->kolorRamki(), PlanUlgiNaZleDlugi::kKolorWybranego);

  // A range belongs to no single button, so none is coloured. February's one entry and March's two
  // make the 3 rows.
  okno->filtruj(std::nullopt,
                std::make_pair(platform::Date::fromYmd(2024, 2, 1), platform::Date::fromYmd(2024, 3, 31)));
  EXPECT_EQ(okno->title(), "Ulga na złe długi w podatku dochodowym 01.02.2024 - 31.03.2024");
  EXPECT_EQ(numeryDokumentow(*okno).size(), 3u);
  for (auto* b : okno->aPrzyciskMiesiac()) EXPECT_FALSE(b->kolorRamki().has_value());
  // Without arguments the last period is kept, whereas the same call at the start of this test had
  // none to repeat.
  okno->filtruj();  // the same range again
  EXPECT_EQ(numeryDokumentow(*okno).size(), 3u);
  okno->destroy();
}

}  // namespace
}  // namespace ksiegi::testy
