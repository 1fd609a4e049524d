// The tax book, KGW and rental views on both backends: the fixture year's footers against the book's
// totals, the columns and month bar by the company, the stocktaking of a period, the range dialog, the
// whole-year printout, the KGW letters and the rental columns, and each row's own remarks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ksiegi/lists/tax-book/PlanKgw.h"
#include "ksiegi/lists/tax-book/PlanKsiazki.h"
#include "ksiegi/lists/tax-book/PlanNajmu.h"
#include "ksiegi/lists/tests/WidokKsiegowy.h"
#include "ksiegi/ports/EwidencjaNajmuSumy.h"
#include "ksiegi/ports/Inwentaryzacja.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/JPK.h"
#include "platform/services/Firma.h"
#include "platform/services/FrontEnd.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/Wydruki.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
namespace d = kolumny::DZIENNIK;

// The registers' fixture year, read through this program's own test data folder.
const std::string kRejestry = "../../../../registers/tests/testdata/";

// Runs the views against a company that keeps the tax book and no lump-sum register. A test sets
// up the company, the year and the journal before it opens a view, because the columns, buttons
// and first period are settled while the window is being built.
class WidokiKsiegi : public WidokKsiegowy {
 protected:
  void SetUp() override {
    WidokKsiegowy::SetUp();
    // A skip in the base set-up returns only from the base function, so this one has to stop by
    // itself before touching the company.
    if (IsSkipped()) return;
    firma().pkpir = true;
    firma().ryczalt = false;
    platform::host().Ryczalt = false;
  }
  // The fixture year's documents, payments, stocktakings and settings.
  void rokWzorcowy() {
    std::vector<Linia> linie;
    wczytaj(kRejestry + "rok-2024.txt", linie);
    wczytaj(kRejestry + "ksiega-2024.txt", linie);
    for (const Linia& l : linie) wpisz(l);
  }
  // The columns come by value, so the caller's list stays as it was. The UID is made from the
  // number, which means two calls with the same number give two rows of one UID; the storno test
  // depends on that. Month 3 gives the date 2024-03-05.
  void dokument(const std::string& numer, Kolumny kolumny, int miesiac = 3) {
    kolumny.emplace_back("NUMER_DOK", numer);
    kolumny.emplace_back("UID", "U-" + numer);
    kolumny.emplace_back("DZIEN", "5");
    kolumny.emplace_back("MIES_KS", std::to_string(miesiac));
    kolumny.emplace_back("DATA",
                         "2024-" + std::string(miesiac < 10 ? "0" : "") + std::to_string(miesiac) + "-05");
    dopisz("DZIENNIK", kolumny, 2024);
  }
  // The totals of the footer's summed columns, in their order.
  static std::vector<Decimal> stopka(platform::PROSTAPRZEGLADARKA& p) {
    std::vector<Decimal> out;
    // The footer is indexed by column, summed or not, while the result holds the summed ones
    // alone. An index into the result is therefore not a column number.
    const auto& s = p.stopka();
    for (size_t i = 0; i < p.columns().size(); ++i) {
      if (p.columns()[i]->summed()) out.push_back(s.at(i).toNumber());
    }
    return out;
  }
  // Each row's value of the column with that heading, with the row's document number.
  static std::vector<std::pair<std::string, std::string>> kolumna(platform::Plan& plan,
                                                                  const std::string& naglowek) {
    std::vector<std::pair<std::string, std::string>> out;
    platform::KontekstZbioru obszar;
    platform::Wybierz(plan.WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      for (const auto& c : plan.Przegladarka->columns()) {
        if (c->heading() != naglowek) continue;
        const Value v = c->evaluate();
        // Evaluating the cell may leave another work area selected, so the view's own is selected
        // again before the document number is read from the row.
        platform::Wybierz(plan.WorkSpace);
        // Numbers are compared as the decimal's own text, so 500.00 reads "500"; other values go
        // through toText.
        out.emplace_back(platform::AllTrim(platform::FieldC(d::NUMER_DOK)),
                         v.isNumber() ? v.toNumber().toString() : v.toText());
      }
    }
    return out;
  }
  static std::string opis(const platform::Control& c) {
    std::ostringstream out;
    c.describe(out);
    return out.str();
  }
  // Registered under the class name that PlanNajmu::Sumy calls. It notes the month and the
  // sub-register, writing -1 for none, and returns no window, so pressing "Sumy" in a test opens
  // nothing.
  platform::ClassRegistrar sumyNajmu_{
      platform::ClassDef(ports::EwidencjaNajmuSumy::klasa)
          .creates(ports::EwidencjaNajmuSumy::nowy,
                   [this](int miesiac, std::optional<int> ewidencja) -> std::shared_ptr<platform::Window> {
                     wywolania.push_back("EwidencjaNajmuSumy " + std::to_string(miesiac) + " " +
                                         std::to_string(ewidencja.value_or(-1)));
                     return nullptr;
                   })};
};

// The expected totals come from the yearly sums' calculation, a separate path from the footer's
// query. Comparing the whole vectors checks the number and the order of the summed columns too,
// for three kinds of book over twelve months.
TEST_P(WidokiKsiegi, EachMonthsFooterEqualsTheBooksTotalsOfThatMonth) {
  rokWzorcowy();
  for (int rodzaj : {1, 2, 3}) {
    firma().rodzajPKPiR = rodzaj;
    auto plan = otworz<PlanKsiazki>();
    for (int m = 1; m <= 12; ++m) {
      SCOPED_TRACE("rodzaj " + std::to_string(rodzaj) + ", miesiąc " + std::to_string(m));
      plan->filtruj(Value(m));
      PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia o;
      o.przygotuj(m);
      std::vector<Decimal> oczekiwane;
      for (const auto& p : o.aSumaMiesiaca) oczekiwane.push_back(p.kwota);
      EXPECT_EQ(stopka(*plan->Przegladarka), oczekiwane);
    }
    // Needed beside the comparison: when the query fails, the footer walks the rows and reaches
    // the same totals, so equal sums alone would not show that the query had worked.
    EXPECT_EQ(plan->Przegladarka->rowsSummed(), 0) << "the footer walked the book's rows";
    plan->destroy();
  }
}

// Both views list the same month, and the indices follow the orders noted below. The KGW costs are
// columns 10, 11, 13 and 14, that is k[3], k[4], k[6] and k[7]; k[5] is column 12 and is left out.
// Column 16 stands apart as k[9] and g[6].
TEST_P(WidokiKsiegi, KgwSumsMatchTheBooksColumns) {
  rokWzorcowy();
  firma().rodzajPKPiR = 1;
  auto ksiazka = otworz<PlanKsiazki>();
  auto kgw = otworz<PlanKgw>();
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE("miesiąc " + std::to_string(m));
    ksiazka->filtruj(Value(m));
    kgw->filtruj(Value(m));
    const auto k = stopka(*ksiazka->Przegladarka);  // 7, 8, 7+8, 10, 11, 12, 13, 14, 12+13+14, 16
    const auto g = stopka(*kgw->Przegladarka);      // a, b, c, d, a-d, costs, 16
    ASSERT_EQ(g.size(), 7U);
    EXPECT_EQ(g[0] + g[1] + g[2] + g[3], g[4]);
    EXPECT_EQ(g[5], k[3] + k[4] + k[6] + k[7]);
    EXPECT_EQ(g[6], k[9]);
  }
  EXPECT_EQ(kgw->Przegladarka->rowsSummed(), 0) << "the footer walked the book's rows";
}

// Account 701 carries its letter in lower case and 702 in capitals, and both must be recognised.
// Account 703 has no letter, so its 7.00 stays out of the sums: the total of the letters is 140,
// not 147, although the row itself is still listed.
TEST_P(WidokiKsiegi, KgwLettersFollowTheAccountsNameInAnyCase) {
  dopisz("KONTA", {{"KONTO", "701"}, {"NAZWA", "Przychody art. 24 ust. 1 pkt 1 lit. a"}}, 2024);
  dopisz("KONTA", {{"KONTO", "702"}, {"NAZWA", "PRZYCHODY ART. 24 UST. 1 PKT 1 LIT. B"}}, 2024);
  dopisz("KONTA", {{"KONTO", "703"}, {"NAZWA", "Przychody inne"}}, 2024);
  dokument("A/1", {{"KONTO", "701"}, {"KSIEGA", "7"}, {"K_7", "100.00"}, {"BRUTTO", "100.00"}});
  dokument("B/1", {{"KONTO", "702"}, {"KSIEGA", "7"}, {"K_7", "40.00"}, {"BRUTTO", "40.00"}});
  dokument("X/1", {{"KONTO", "703"}, {"KSIEGA", "7"}, {"K_7", "7.00"}, {"BRUTTO", "7.00"}});
  auto kgw = otworz<PlanKgw>();
  EXPECT_EQ(stopka(*kgw->Przegladarka), (std::vector<Decimal>{Decimal(100), Decimal(40), Decimal(), Decimal(),
                                                              Decimal(140), Decimal(), Decimal()}));
  EXPECT_EQ(kolumna(*kgw, "Lp").size(), 3U) << "a row without a letter is listed too";
  EXPECT_EQ(kgw->title(), std::string(PlanKgw::kTytul) + " na marzec");
}

TEST_P(WidokiKsiegi, ColumnsAndButtonsFollowTheKindOfBook) {
  struct Rodzaj {
    int rodzaj;
    bool reprezentacja, badawcze, identyfikator;
  };
  // The rows give the kind of book and which of the three optional columns it must show. The
  // fourth optional heading, the long purchase one, is expected from kind 4 on.
  for (const Rodzaj r : {Rodzaj{1, true, false, false}, Rodzaj{2, false, false, false},
                         Rodzaj{3, false, true, false}, Rodzaj{4, false, true, true}}) {
    SCOPED_TRACE(r.rodzaj);
    firma().rodzajPKPiR = r.rodzaj;
    // Opened without being shown: the columns under test are there before any period has been
    // listed.
    auto plan = otworz<PlanKsiazki>(false);
    const auto n = naglowki(*plan->Przegladarka);
    const auto jest = [&n](const std::string& h) { return std::find(n.begin(), n.end(), h) != n.end(); };
    EXPECT_EQ(jest("Koszty\rreprezentacji\ri reklamy"), r.reprezentacja);
    EXPECT_EQ(jest("Koszty\rdziałalności\rbadawczo-rozwojowej"), r.badawcze);
    EXPECT_EQ(jest("Identyfikator\rpodatkowy"), r.identyfikator);
    EXPECT_EQ(jest("Zakup towarów\rhandlowych i\rmateriałów wg\rcen zakupu"), r.rodzaj >= 4);
    EXPECT_TRUE(plan->Przegladarka->orderFrozen()) << "the book keeps the order its Lp numbers";
    plan->destroy();
  }
}

// The bar then holds July to December in its first six places, so place 0 carries 7, place 5
// carries 12 and place 6 is empty. The accounting month lies before July, and the view opens on
// the bar's first month instead.
TEST_P(WidokiKsiegi, AReturnToTheBookInJulyShowsSixMonthsAndOpensOnJuly) {
  firma().powrotNaPkpir = true;
  auto plan = otworz<PlanKsiazki>();
  const auto& p = plan->Pasek().przyciski();
  EXPECT_EQ(p[5]->cargo.toInt(), 12);
  EXPECT_EQ(p[0]->cargo.toInt(), 7);
  EXPECT_EQ(p[6], nullptr);
  EXPECT_EQ(plan->Pasek().ramka().currentSize().width, 392);
  EXPECT_EQ(plan->UstawionyFiltr.toInt(), 7);
  EXPECT_EQ(p[0]->kolorRamki(), PasekMiesiecy::kKolorWybranego);
}

TEST_P(WidokiKsiegi, StocktakingOfAMonthOfDecemberAndOfARange) {
  // Row k opens month k, row 13 closes December: the first row's month gates the opening field.
  for (int k = 1; k <= 13; ++k) {
    // Row k is worth 100 times k, so an amount names the row it came from: 400,00 is row 4. Row 1
    // is dated March, and row 13 is held to month 12. Rows 1, 4, 6 and 13 alone are marked as
    // counting.
    dopisz("INWENT",
           {{"MIESIAC", std::to_string(k == 1 ? 3 : std::min(k, 12))},
            {"WARTOSC", std::to_string(100 * k) + ".00"},
            {"PODLEGA", k == 1 || k == 4 || k == 6 || k == 13 ? "T" : "F"}},
           2024);
  }
  auto plan = otworz<PlanKsiazki>();
  const auto pola = [&] {
    std::vector<std::string> out;
    for (size_t i = 0; i < 2; ++i) {
      const std::string pole = plan->PoleInwentaryzacji[i]->text();
      // Brak must agree with what the field shows on every reading, since the flag and the text
      // are kept separately.
      EXPECT_EQ(plan->Brak[i], pole == "Brak") << pole;
      out.push_back(pole);
    }
    return out;
  };
  plan->filtruj(Value(3));
  // March opens with row 1, whose own month is March, and closes with row 4, the one that opens
  // April.
  EXPECT_EQ(pola(), (std::vector<std::string>{"100,00", "400,00"}));
  plan->filtruj(Value(12));
  // Row 1 belongs to March, so December has no opening stocktaking; its closing one is row 13.
  EXPECT_EQ(pola(), (std::vector<std::string>{"Brak", "1 300,00"}));
  plan->filtruj(Value(platform::Array{Value(Date::fromYmd(2024, 3, 15)), Value(Date::fromYmd(2024, 5, 20))}));
  // A range takes the opening of its first month and the closing of its last: row 1 for March and
  // row 6, which opens June, for May.
  EXPECT_EQ(pola(), (std::vector<std::string>{"100,00", "600,00"}));
  EXPECT_EQ(plan->title(), std::string(PlanKsiazki::kTytul) + " na 15.03.2024 - 20.05.2024");
  // A range is no month of the bar, so no button may stay marked, and the yearly income button is
  // switched off with it. Empty places of the bar are passed over.
  for (const auto* b : plan->Pasek().przyciski()) {
    if (b) {
      EXPECT_FALSE(b->kolorRamki().has_value());
    }
  }
  EXPECT_FALSE(plan->oDochodRoczny->isEnabled());
}

// The helper is given the call that opens the dialog and the check to make on the view: the filter
// and the title must still be those of March.
TEST_P(WidokiKsiegi, TheRangeDialogRefusesABadPeriodAndKeepsTheOneShown) {
  auto plan = otworz<PlanKsiazki>();
  odmowyZakresu([&] { plan->niestandardowyZakres(); },
                [&] {
                  EXPECT_EQ(plan->UstawionyFiltr.toInt(), 3);
                  EXPECT_EQ(plan->title(), std::string(PlanKsiazki::kTytul) + " na marzec");
                });
}

// The whole-year printout is asked for while February is shown. Filter, footer, title and
// stocktaking flags are noted before and compared after, because a change to any of them would
// leave the window naming one period and showing another.
TEST_P(WidokiKsiegi, PrintingTheWholeYearLeavesTheShownMonthAsItWas) {
  rokWzorcowy();
  firma().rodzajPKPiR = 1;
  auto plan = otworz<PlanKsiazki>();
  plan->filtruj(Value(2));
  const auto przed = stopka(*plan->Przegladarka);
  const std::string tytul = plan->title();
  const auto brak = plan->Brak;
  const std::string wydruki = katalog() + "Wydruki";
  plan->drukujCalosc();
  EXPECT_EQ(plan->UstawionyFiltr.toInt(), 2);
  EXPECT_EQ(stopka(*plan->Przegladarka), przed);
  EXPECT_EQ(plan->title(), tytul);
  EXPECT_EQ(plan->Brak, brak);
  std::vector<std::string> pliki;
  for (const auto& p : std::filesystem::directory_iterator(wydruki)) pliki.push_back(p.path().string());
  // One file for the year, not one for each month.
  ASSERT_EQ(pliki.size(), 1U);
  const std::string tekst = platform::testing::PdfText(pliki[0]);
  // Rows of January and of March, neither of them the month shown, prove that the printout reaches
  // beyond February.
  EXPECT_NE(tekst.find("RACH/S/1"), std::string::npos) << "January's row";
  EXPECT_NE(tekst.find("FV/1/03"), std::string::npos) << "March's row";
  EXPECT_NE(tekst.find("Inwentaryzacja końcowa: Brak"), std::string::npos) << tekst;
}

TEST_P(WidokiKsiegi, RentalRowsShowIncomeOrCostByTheirKind) {
  dokument("N/1", {{"KSIEGA", "7"}, {"K_7", "500.00"}, {"BRUTTO", "500.00"}, {"NAJEM_TYP", "1"}}, 5);
  dokument("N/2", {{"KSIEGA", "14"}, {"K_14", "80.00"}, {"BRUTTO", "80.00"}, {"NAJEM_TYP", "2"}}, 5);
  // Set before init, which takes the month to list from the host.
  platform::host().MiesiacKsiegowy = 5;
  auto plan = std::make_shared<PlanNajmu>();
  ASSERT_TRUE(plan->init());
  EXPECT_EQ(plan->title(), std::string(PlanNajmu::kTytul) + " na maj");
  // Both rows stand in both columns: the column of the other kind shows 0, not an empty cell and
  // not the document's amount.
  EXPECT_EQ(kolumna(*plan, "Przychód"),
            (std::vector<std::pair<std::string, std::string>>{{"N/1", "500"}, {"N/2", "0"}}));
  EXPECT_EQ(kolumna(*plan, "Koszt"),
            (std::vector<std::pair<std::string, std::string>>{{"N/1", "0"}, {"N/2", "80"}}));
}

// A storno row keeps its document's UID and number: deleting it from the book deletes it, not the
// document it reverses.
TEST_P(WidokiKsiegi, DeletingAStornoRowLeavesTheDocumentItReverses) {
  // Both rows share the number FV/9 and the UID made from it, so STORNO and the sign of the amount
  // are what tell them apart.
  dokument("FV/9", {{"KSIEGA", "7"}, {"K_7", "100.00"}, {"BRUTTO", "100.00"}});
  dokument("FV/9", {{"KSIEGA", "7"}, {"K_7", "-100.00"}, {"BRUTTO", "-100.00"}, {"STORNO", "T"}});
  auto plan = otworz<PlanKsiazki>();
  {
    platform::KontekstZbioru obszar;
    platform::Wybierz(plan->WorkSpace);
    // Moves the view's cursor to the storno row, since usunDokument acts on the row that is
    // current. The check after the loop stops the test if the book holds no such row.
    for (platform::GoTop(); !platform::Eof() && !platform::FieldL(d::STORNO);) platform::Skip(1);
    ASSERT_FALSE(platform::Eof());
    // Expects the question that names the document and answers it with yes; the deletion goes on
    // only after that.
    ScriptedDialogs dialog({{DialogKind::Pytanie, "usunąć zaznaczony dokument FV/9", true}});
    plan->usunDokument();
  }
  std::vector<bool> zostaly;
  platform::KontekstZbioru q;
  // Reads the journal itself rather than the view. One row must remain, the one without STORNO; an
  // empty list would mean that the reversed document went too.
  for (q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, std::string("FV/9")});
       q.nastepny();) {
    zostaly.push_back(platform::FieldL(d::STORNO));
  }
  EXPECT_EQ(zostaly, std::vector<bool>{false});
}

TEST_P(WidokiKsiegi, EachRowShowsItsOwnRemarks) {
  // Journal rows outside the book come first: the book's rows' own IDs name other documents there.
  for (int i = 1; i <= 3; ++i) {
    // KSIEGA 0 keeps these three out of the book while they take the first places in the journal.
    // A lookup of remarks by the book's own row number would then find "cudza uwaga" for the first
    // three rows.
    dokument("POZA/" + std::to_string(i), {{"KSIEGA", "0"}, {"BRUTTO", "1.00"}, {"UWAGI", "cudza uwaga"}});
  }
  for (int i = 1; i <= 4; ++i) {
    dokument("U/" + std::to_string(i),
             {{"KSIEGA", "7"}, {"K_7", "1.00"}, {"BRUTTO", "1.00"}, {"UWAGI", "uwaga " + std::to_string(i)}});
  }
  auto plan = otworz<PlanKsiazki>();
  for (const auto& [numer, uwagi] : kolumna(*plan, "Uwagi")) {
    // The number carries the expected text: U/3 without its first two characters is 3, hence
    // "uwaga 3".
    EXPECT_EQ(uwagi, "uwaga " + numer.substr(2)) << numer;
  }
}

// The calls are compared as one list, so their order counts as well. A month reaches the JPK class
// as its first and last day, March as 2024-03-01 to 2024-03-31, while a range goes with its own
// two days. The last entry shows month 5 and no sub-register.
TEST_P(WidokiKsiegi, JpkStocktakingAndRentalSumsReachTheirClassesWithThePeriodShown) {
  auto plan = otworz<PlanKsiazki>();
  plan->jpk();
  plan->filtruj(Value(platform::Array{Value(Date::fromYmd(2024, 3, 15)), Value(Date::fromYmd(2024, 5, 20))}));
  plan->jpk();
  plan->button("   Inwentaryzacja").press();
  platform::host().MiesiacKsiegowy = 5;
  auto najem = std::make_shared<PlanNajmu>();
  ASSERT_TRUE(najem->init());
  najem->button("Sumy").press();
  EXPECT_EQ(wywolania, (std::vector<std::string>{"JPK JPK_PKPIR 2024-03-01 2024-03-31",
                                                 "JPK JPK_PKPIR 2024-03-15 2024-05-20",
                                                 "Inwentaryzacja PlanKsiazki", "EwidencjaNajmuSumy 5 -1"}));
}

struct Ewidencje {
  const char* nazwa;
  bool aktywne;
  // Nothing stands for the documents of every sub-register, 0 for those that belong to none.
  podstawy::SelektorEwidencji pokazana;
  const char* przyrostek;
};

// The title gets a suffix only when one selection is shown. Of the buttons "Ewidencja" and
// "Numeracja" exactly one is expected, by whether sub-registers are in use.
TEST_P(WidokiKsiegi, SubRegistersNameTheTitleAndChooseTheButtons) {
  for (const Ewidencje& e : {Ewidencje{"one register", false, std::nullopt, ""},
                             Ewidencje{"all sub-registers", true, std::nullopt, ""},
                             Ewidencje{"documents without one", true, 0, " [<Brak ewidencji>]"}}) {
    SCOPED_TRACE(e.nazwa);
    // Both settings are static and read while a view is built, so they are set before the windows
    // are opened.
    podstawy::Ewidencje::EwidencjeAktywne = e.aktywne;
    podstawy::Ewidencje::PokazNumerEwidencji = e.pokazana;
    auto plan = otworz<PlanKsiazki>();
    auto kgw = otworz<PlanKgw>();
    EXPECT_EQ(plan->title(), std::string(PlanKsiazki::kTytul) + " na marzec" + e.przyrostek);
    EXPECT_EQ(kgw->title(), std::string(PlanKgw::kTytul) + " na marzec" + e.przyrostek);
    const std::string przyciski = opis(*plan->Ramka);
    EXPECT_EQ(przyciski.find("\"Ewidencja\"") != std::string::npos, e.aktywne);
    EXPECT_EQ(przyciski.find("\"Numeracja\"") != std::string::npos, !e.aktywne);
    plan->destroy();
    kgw->destroy();
  }
}

// Each view keeps its own buttons, help topics, function keys and button length, and ends on the notes.
TEST_P(WidokiKsiegi, EachViewKeepsItsButtonsKeysAndClosingNotes) {
  // With sub-registers off the "Ewidencja" button on F11 would be missing from the lists below.
  podstawy::Ewidencje::EwidencjeAktywne = true;
  // Describes a view as one list: caption, help topic and function key of each button in the
  // frame's order, then the button length and the last column with its width. A button without a
  // function key gets "-". Moving a button or a key therefore fails the comparison.
  const auto przyciski = [](const platform::Plan& plan) {
    std::vector<std::string> out;
    for (const auto* b : plan.Ramka->przyciski) {
      std::string klawisz = "-";
      for (int f = 1; f <= 12; ++f) {
        if (b->hotKey() == platform::KlawiszF(f)) klawisz = "F" + std::to_string(f);
      }
      out.push_back(b->caption() + "/" + std::to_string(b->helpTopic()) + "/" + klawisz);
    }
    out.push_back("length " + std::to_string(plan.Ramka->dlugoscPrzycisku));
    const auto& ostatnia = *plan.Przegladarka->columns().back();
    out.push_back(ostatnia.heading() + ":" + std::to_string(ostatnia.width()));
    return out;
  };
  struct Widok {
    const char* nazwa;
    std::function<std::shared_ptr<platform::Plan>()> otworzWidok;
    std::vector<std::string> oczekiwane;
  };
  const std::vector<Widok> widoki = {
      {"tax book",
       [this] { return otworz<PlanKsiazki>(); },
       {"Podgląd/196/F3", "Edytuj/0/F4", "Drukuj/600/F5", "Sumy/198/F6", "   Dochód roczny/0/F7", "Usuń/0/F8",
        "   Inwentaryzacja/208/F9", "Inne/0/-", "Ewidencja/1536/F11", "JPK/0/-", "length 130", "Uwagi:20"}},
      {"KGW",
       [this] { return otworz<PlanKgw>(); },
       {"Podgląd/196/F3", "Edytuj/0/F4", "Drukuj/600/F5", "Drukuj całość/0/F6", "Usuń/0/F8",
        "Ewidencja/1536/F11", "length 130", "Uwagi:20"}},
      {"rental",
       [] {
         auto plan = std::make_shared<PlanNajmu>();
         EXPECT_TRUE(plan->init());
         return plan;
       },
       {"Podgląd/196/F3", "Edytuj/0/F4", "Drukuj/601/F5", "Sumy/602/F6", "Usuń/0/F8", "Ewidencja/1536/F11",
        "length 110", "Uwagi:20"}},
  };
  for (const Widok& w : widoki) {
    SCOPED_TRACE(w.nazwa);
    auto plan = w.otworzWidok();
    EXPECT_EQ(przyciski(*plan), w.oczekiwane);
    plan->destroy();
  }
}

// The entry is in the menu in both years; what changes is whether it can be chosen. 2017 and 2018
// stand on the two sides of the limit.
TEST_P(WidokiKsiegi, TheWholeYearPrintoutIsOfferedFrom2018) {
  for (int rok : {2017, 2018}) {
    SCOPED_TRACE(rok);
    utworzRok(rok);
    platform::host().RokKsiegowy = rok;
    auto plan = otworz<PlanKsiazki>();
    std::string menu;
    // Scripted before the press, because the menu window opens during it. The step keeps the
    // window's description and closes the window.
    okna_->then("", [&menu](platform::Window& w) {
      menu = opis(w);
      w.destroy();
    });
    plan->button("Inne").press();
    const auto pozycja = menu.find("\"~Drukuj całość\"");
    ASSERT_NE(pozycja, std::string::npos) << menu;
    // Cut down to the entry's own line, so that the mark of another disabled entry cannot be taken
    // for this one's.
    const std::string wiersz = menu.substr(pozycja, menu.find('\n', pozycja) - pozycja);
    EXPECT_EQ(wiersz.find("[wyłączone]") != std::string::npos, rok < 2018) << wiersz;
    plan->destroy();
  }
}

// Besides the false result, the output folder must not even be created.
TEST_P(WidokiKsiegi, ABookWithoutAttachmentsPrintsNone) {
  dokument("Z/1", {{"KSIEGA", "7"}, {"K_7", "1.00"}, {"BRUTTO", "1.00"}});
  auto plan = otworz<PlanKsiazki>();
  EXPECT_FALSE(plan->drukujZalaczniki());
  EXPECT_FALSE(std::filesystem::exists(katalog() + "Wydruki"));
}

// A build that fails (the company's data out of reach) tells why and leaves each view with the month
// it shows: its rows, title and mark stay, and the print and the JPK file name March, not the May asked
// for. Before any list was built, printing says why.
TEST_P(WidokiKsiegi, AFailedBuildKeepsTheMonthShownAndWhatThePrintNames) {
  // One document in each month, so the listed row tells which month is shown. The rental kind puts
  // both into the rental view too, and the three views can share one set of data.
  dokument("MAR/1", {{"KSIEGA", "7"}, {"K_7", "100.00"}, {"BRUTTO", "100.00"}, {"NAJEM_TYP", "1"}}, 3);
  dokument("MAJ/1", {{"KSIEGA", "7"}, {"K_7", "50.00"}, {"BRUTTO", "50.00"}, {"NAJEM_TYP", "1"}}, 5);
  // The step run with the company's folders out of reach, the failure's message expected.
  const auto pozaZasiegiem = [](const std::function<void()>& krok, const char* komunikat) {
    // The cleared folders hold for this step alone: the scope gives the host's settings back when
    // the lambda ends, so that later steps reach the data again. The scripted dialog expects the
    // one failure message.
    platform::HostScope poza;
    platform::host().KatalogKorzenia.clear();
    platform::host().KatalogDanych.clear();
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, komunikat}});
    krok();
  };
  // What the test asks of one view.
  struct Okno {
    std::shared_ptr<platform::Plan> plan;
    std::function<void(int)> filtruj;
    std::function<bool()> drukuj;
    std::function<const PasekMiesiecy&()> pasek;
    std::function<void()> jpk;  // none: the view makes no JPK file
  };
  struct Widok {
    const char* nazwa;
    const char* budowa;  // the failed build's message
    const char* wydruk;  // the print's refusal before any list was built
    const char* okres;   // March as the print names it
    // March shown; without zbudowany the first build finds the data out of reach.
    std::function<Okno(bool zbudowany)> otworzWidok;
  };
  const char* kKsiega = "Nie można przygotować Podatkowej Księgi";
  const char* kNajem = "Nie można przygotować ewidencji najmu";
  const std::vector<Widok> widoki = {
      {"tax book", kKsiega, "Nie można wydrukować księgi: księga nie", "marzec 2024",
       [&](bool zbudowany) {
         // Opened without its first listing when zbudowany is false, then asked for March with the
         // data out of reach. The outcome is a window whose first build has failed.
         auto p = otworz<PlanKsiazki>(zbudowany);
         if (!zbudowany) pozaZasiegiem([&] { p->filtruj(Value(3)); }, kKsiega);
         return Okno{p, [p](int m) { p->filtruj(Value(m)); }, [p] { return p->drukuj(); },
                     [p]() -> const PasekMiesiecy& { return p->Pasek(); }, [p] { p->jpk(); }};
       }},
      {"KGW", kKsiega, "Nie można wydrukować zestawienia: zestawienie nie", "01.03.2024 - 31.03.2024",
       [&](bool zbudowany) {
         auto p = otworz<PlanKgw>(zbudowany);
         if (!zbudowany) pozaZasiegiem([&] { p->filtruj(Value(3)); }, kKsiega);
         return Okno{p,
                     [p](int m) { p->filtruj(Value(m)); },
                     [p] { return p->drukuj(); },
                     [p]() -> const PasekMiesiecy& { return p->Pasek(); },
                     {}};
       }},
      {"rental", kNajem, "Nie można wydrukować ewidencji najmu: ewidencja nie", "marzec 2024",
       [&](bool zbudowany) {
         // The window is built with its first build.
         auto p = std::make_shared<PlanNajmu>();
         if (zbudowany) {
           EXPECT_TRUE(p->init());
         } else {
           // Here init does the first build itself, so it runs inside the step out of reach. It
           // still returns true, since a failed build is told in a message and does not refuse the
           // window.
           pozaZasiegiem([&] { EXPECT_TRUE(p->init()); }, kNajem);
         }
         return Okno{p,
                     [p](int m) { p->Filtruj(m); },
                     [p] { return p->Drukuj(); },
                     [p]() -> const PasekMiesiecy& { return p->oPasek(); },
                     {}};
       }},
  };
  const std::string wydruki = katalog() + "Wydruki";
  for (const Widok& w : widoki) {
    SCOPED_TRACE(w.nazwa);
    {
      // First half: a view that has never listed anything must refuse to print, with its own
      // message and without leaving a file.
      Okno pusty = w.otworzWidok(false);
      ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, w.wydruk}});
      EXPECT_FALSE(pusty.drukuj());
      pusty.plan->destroy();
    }
    EXPECT_FALSE(std::filesystem::exists(wydruki)) << "a list never built was printed";
    // Second half: March is listed properly, and what the window shows is noted before May is
    // asked for.
    Okno o = w.otworzWidok(true);
    const std::string tytul = o.plan->title();
    ASSERT_NE(tytul.find(" na marzec"), std::string::npos) << tytul;
    const auto marzec = kolumna(*o.plan, "Lp");
    ASSERT_EQ(marzec.size(), 1U);
    EXPECT_EQ(marzec[0].first, "MAR/1");
    // The request for May fails at building. From here on title, rows and the mark on the bar must
    // be those noted for March.
    pozaZasiegiem([&] { o.filtruj(5); }, w.budowa);
    EXPECT_EQ(o.plan->title(), tytul);
    EXPECT_EQ(kolumna(*o.plan, "Lp"), marzec);
    EXPECT_EQ(o.pasek().przycisk(3)->kolorRamki(), PasekMiesiecy::kKolorWybranego);
    EXPECT_FALSE(o.pasek().przycisk(5)->kolorRamki());
    ASSERT_TRUE(o.drukuj());
    std::vector<std::string> pliki;
    for (const auto& p : std::filesystem::directory_iterator(wydruki)) pliki.push_back(p.path().string());
    ASSERT_EQ(pliki.size(), 1U);
    const std::string tekst = platform::testing::PdfText(pliki[0]);
    // The print has to name March and hold its row; each view words the period in its own way, as
    // a month or as two days.
    for (const char* jest : {w.okres, "MAR/1"})
      EXPECT_NE(tekst.find(jest), std::string::npos) << jest << tekst;
    // Cleared for the next view, which begins by checking that no folder exists and later expects
    // exactly one file in it.
    std::filesystem::remove_all(wydruki);
    if (o.jpk) {
      // Drops the calls noted earlier, so the list compared holds this one alone.
      wywolania.clear();
      o.jpk();
      EXPECT_EQ(wywolania, std::vector<std::string>{"JPK JPK_PKPIR 2024-03-01 2024-03-31"});
    }
    o.plan->destroy();
  }
}

// Makes the tests above run once on each backend; a TEST_P without an instantiation would not run
// its body at all.
KSIEGI_BOTH_BACKENDS(WidokiKsiegi);

}  // namespace
}  // namespace ksiegi::testy
