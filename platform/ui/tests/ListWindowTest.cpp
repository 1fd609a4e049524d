// The list-window base over a real table on both backends: a browser of 10,000 rows with a summed
// column that loads page by page, marking rows and running a marked-rows action, and an editor opened
// over the cursor's row that refreshes the list after its save; re-sorting by a column's index order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/StatementCounts.h"
#include "platform/expr/BlokPola.h"
#include "platform/services/Dialogs.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "platform/ui/PlanNumeracja.h"
#include "platform/ui/PlanPodwojny.h"
#include "platform/ui/PlanZaznaczanie.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/Window.h"
#include "platform/ui/tests/dictionary/TLISTA.h"

namespace platform {
namespace {

constexpr int kRows = 10000;

// The amount of row n: n groszy, so the column's total is known.
Decimal Amount(long long n) { return Decimal::fromUnits(n, 2); }

class EdycjaKwoty : public OknoEdycji {
 public:
  EdycjaKwoty(const std::string& title, int area, long long recNo, PROSTAPRZEGLADARKA* browser) {
    Init(title, area, recNo, browser);
  }
  void TworzPola() override {
    Pole.resize(1);
    Pole[1] = &drawingArea().add<POLEZLOTOWKI>(Point{140, 100}, Size{100, 20}, "zł");
  }
  void WypelnijPola() override { Pole[1]->UstawDana(FieldN(kolumny::TLISTA::KWOTA)); }
  bool PolaWypelnione() override { return true; }
  bool ZapiszZmiany() override {
    if (!RecLock()) return true;
    FieldPut(kolumny::TLISTA::KWOTA, Pole[1]->PobierzDana());
    RecUnlock();
    return true;
  }
};

// A list as the subsystems write theirs: browser, columns, colours, frame, marking.
class PlanTestowy : public Plan, public PlanZaznaczanie {
 public:
  PlanTestowy() {
    if (!init(nullptr, {795, 500}, "Lista testowa", std::nullopt, 9)) return;
    cTabela = "TLISTA";
    oOknoEdycji = [](const std::string& title, int area, long long recNo, PROSTAPRZEGLADARKA* browser) {
      return std::make_unique<EdycjaKwoty>(title, area, recNo, browser);
    };
    Przegladarka = &drawingArea().add<PROSTAPRZEGLADARKA>(
        this, Point{5, 92}, std::nullopt, "TLISTA",
        XqlParse("SELECT * FROM TLISTA WHERE ROK = {1}", {host().RokKsiegowy}));
    Przegladarka->create();
    Przegladarka->Wiersze = 2;
    WorkSpace = Wybrany();
    Przegladarka->addColumn(BlokPola(kolumny::TLISTA::NUMER.name(), "N"), 6, "Numer", "N");
    Przegladarka->addColumn(BlokPola(kolumny::TLISTA::KWOTA.name(), "N"), 12, "Kwota\rbrutto", "N")
        .kolumnaSumowana();
    Przegladarka->addColumn(BlokPola(kolumny::TLISTA::ZAPLACONY.name(), "L"), 1, "Z", "L");
    Przegladarka->colorBlock = [] {
      return FieldL(kolumny::TLISTA::ZAPLACONY) ? Value(Array{Value(0), Value(2)}) : Value();
    };
    Przegladarka->ItemMarked = [this] { ++moves; };
    Przegladarka->ItemSelected = [this] { Edytuj("Zmiana kwoty"); };
    Ramka = &drawingArea().add<RAMKAPRZYCISKOW>();
    Ramka->dlugoscPrzycisku -= 10;
    Ramka->odlegloscPomiedzyPrzyciskamiPozioma = 5;
    Ramka->dodaj("Zaznacz", 0, 0, [this] { Zaznacz(); }).skrotKlawiszowy(KlawiszF(3));
    dodajDlaZaznaczonych("Zapłać", 0, 0,
                         {[] { return Pytanie("Oznaczyć zaznaczone dokumenty jako zapłacone?"); },
                          [this] { log.push_back("przed"); },
                          [this] {
                            log.push_back(std::to_string(FieldN(kolumny::TLISTA::NUMER).toLongLong()));
                            if (RecLock()) {
                              FieldPut(kolumny::TLISTA::ZAPLACONY, true);
                              RecUnlock();
                            }
                          },
                          [this] { log.push_back("po"); }});
    Ramka->rozmiesc(8);
    show();
  }
  int moves = 0;
  std::vector<std::string> log;
};

// A list with a dependent second browser and numbered rows, as the notes' and proofs' lists are.
class PlanZPozycjami : public PlanPodwojny, public PlanNumeracja {
 public:
  PlanZPozycjami() {
    init(nullptr, {795, 500}, "Lista z pozycjami", 45, 2);
    Przegladarka = &drawingArea().add<PROSTAPRZEGLADARKA>(this, Point{5, 250}, Size{785, 245}, "TLISTA");
    Przegladarka->create();
    WorkSpace = Wybrany();
    UstawPorzadek(1);
    Przegladarka->addColumn([this]() -> Value { return numer(); }, 5, "Lp", "N");
    Przegladarka->addColumn(BlokPola(kolumny::TLISTA::NUMER.name(), "N"), 6, "Numer", "N");
    auto& side = drawingArea().add<platform::Przegladarka>(Point{5, 100}, Size{785, 140});
    side.addColumn([&side]() -> Value { return side.wiersz().asArray()[0]; }, 12, "Kwota", "N");
    aktualizujPrzegladarkeDodatkowa = [this, &side] {
      Wybierz(WorkSpace);
      side.aArray = {Array{FieldN(kolumny::TLISTA::KWOTA)}};
      side.update();
      ++refreshes;
    };
    Przegladarka->RefreshAll();
    Przegladarka->skoczNaPoczatek();
    UstawNumeracje();
    utworzZakladke(drawingArea(), side);
    show();
  }
  int refreshes = 0;
};

class ListWindowTest : public testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    KontekstZbioru keep;
    ASSERT_GT(OtworzZbior("TLISTA"), 0);
    Transakcja transaction;
    // Numbers descend as rows are appended, so the index order differs from the record order.
    for (long long n = kRows; n >= 1; --n) {
      ASSERT_TRUE(RecAppend(true));
      FieldPut(kolumny::TLISTA::NUMER, n);
      FieldPut(kolumny::TLISTA::KWOTA, Amount(n));
      RecUnlock();
    }
    transaction.commit();
    ZamknijZbior();
  }
  void TearDown() override {
    GOkno().closeAll();
    DataTest::TearDown();
  }
};

TEST_P(ListWindowTest, BrowserLoadsByPagesAndTotalsTheSummedColumn) {
  PlanTestowy plan;
  PROSTAPRZEGLADARKA& browser = *plan.Przegladarka;
  const int page = browser.pageSize();
  ASSERT_GT(page, 5);
  EXPECT_EQ(static_cast<int>(browser.rows().size()), page);
  EXPECT_LE(browser.rowsRead(), page) << "opening reads one page";
  Wybierz(plan.WorkSpace);
  UstawPorzadek(1);
  browser.RefreshAll();
  browser.skoczNaPoczatek();
  EXPECT_EQ(browser.rows().front().cells[0], Value(1)) << "in the index order";

  const long long before = browser.rowsRead();
  browser.skoczNaKoniec();
  EXPECT_LE(browser.rowsRead() - before, page) << "the last page, nothing between";
  EXPECT_EQ(browser.rows().back().cells[0], Value(kRows));
  EXPECT_EQ(FieldN(kolumny::TLISTA::NUMER), Decimal(kRows)) << "the cursor's row is current";
  EXPECT_EQ(browser.rows().back().recno, browser.current());

  const data::StatementCounts beforeFooter = data::CountedStatements();
  EXPECT_EQ(browser.stopka().at(1), Value(Amount(static_cast<long long>(kRows) * (kRows + 1) / 2)));
  EXPECT_TRUE(browser.stopka().at(0).isNil());
  const data::StatementCounts footer = data::CountedStatements().since(beforeFooter);
  EXPECT_EQ(footer.sent("TLISTA"), 1) << "the total of a field is one query";
  EXPECT_EQ(footer.fetched("TLISTA"), 1);
  EXPECT_EQ(browser.rowsSummed(), 0);

  browser.up(2);
  EXPECT_EQ(FieldN(kolumny::TLISTA::NUMER), Decimal(kRows - 2));
  browser.pageUp();
  EXPECT_EQ(FieldN(kolumny::TLISTA::NUMER), Decimal(kRows - 2 - page));
  EXPECT_EQ(plan.moves, 4) << "to the top, to the end, two rows up, a page up";
  browser.down(kRows);
  EXPECT_EQ(FieldN(kolumny::TLISTA::NUMER), Decimal(kRows)) << "a move past the end stops on the last row";
}

TEST_P(ListWindowTest, MarkedRowsActionRunsOncePerRowInTheListOrder) {
  PlanTestowy plan;
  PROSTAPRZEGLADARKA& browser = *plan.Przegladarka;
  Wybierz(plan.WorkSpace);
  UstawPorzadek(1);
  browser.RefreshAll();
  browser.skoczNaKoniec();
  plan.key(KlawiszF(3));  // "Zaznacz" on row 10000
  browser.skoczNaPoczatek();
  plan.Zaznacz();
  browser.down(4);
  plan.ZmienZaznaczenie();  // row 5
  browser.down(1);
  plan.ZmienZaznaczenie();
  plan.ZmienZaznaczenie();  // row 6 marked and unmarked
  EXPECT_EQ(plan.iloscZaznaczonych(), 3);
  EXPECT_TRUE(plan.przynajmniejJedenZaznaczony());
  EXPECT_FALSE(plan.zaznaczony());

  ScriptedDialogs dialogs({{DialogKind::Pytanie, "Oznaczyć zaznaczone dokumenty jako zapłacone?", true}});
  plan.button("Zapłać").press();
  dialogs.finish();
  EXPECT_EQ(plan.log, (std::vector<std::string>{"przed", "1", "5", "10000", "po"}));

  std::vector<long long> paid;
  Wybierz(plan.WorkSpace);
  platform::KontekstZbioru zapytanie;
  ASSERT_TRUE(zapytanie.zapytanie("FROM TLISTA WHERE ZAPLACONY={1} ORDER BY NUMER", {true}));
  while (zapytanie.nastepny()) paid.push_back(FieldN(kolumny::TLISTA::NUMER).toLongLong());
  zapytanie.zamknij();
  EXPECT_EQ(paid, (std::vector<long long>{1, 5, 10000}));
  EXPECT_EQ(browser.current(), browser.rows().at(5).recno) << "the cursor stays on row 6";
  EXPECT_EQ(browser.rows().at(4).colors, Value(Array{Value(0), Value(2)})) << "repainted after the writes";
}

TEST_P(ListWindowTest, WithoutMarksTheActionTakesTheCurrentRowWithoutTheQuestion) {
  PlanTestowy plan;
  PROSTAPRZEGLADARKA& browser = *plan.Przegladarka;
  browser.down(3);
  const long long number = FieldN(kolumny::TLISTA::NUMER).toLongLong();
  ScriptedDialogs dialogs;
  dialogs.strict();
  plan.button("Zapłać").press();
  EXPECT_EQ(plan.log, (std::vector<std::string>{std::to_string(number)}));
}

TEST_P(ListWindowTest, EditorOverTheCursorsRowRefreshesTheList) {
  PlanTestowy plan;
  PROSTAPRZEGLADARKA& browser = *plan.Przegladarka;
  browser.down(2);
  const long long recno = browser.current();
  const Decimal before = browser.stopka().at(1).toNumber();
  const Decimal old = FieldN(kolumny::TLISTA::KWOTA);
  browser.select();
  auto* editor = dynamic_cast<OknoEdycji*>(GOkno().active());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->title(), "Zmiana kwoty");
  EXPECT_EQ(editor->Pole[1]->PobierzDana(), Value(old));
  editor->Pole.get<POLEZLOTOWKI>(1).enter("1000");
  editor->button("OK").press();
  EXPECT_EQ(GOkno().active(), &plan);
  EXPECT_EQ(browser.current(), recno);
  EXPECT_EQ(browser.rows().at(2).cells[1], Value(1000));
  EXPECT_EQ(browser.stopka().at(1), Value(before - old + Decimal(1000)));
  GOkno().collect();
}

TEST_P(ListWindowTest, SecondBrowserFollowsTheCursorAndRowsCarryTheirNumbers) {
  PlanZPozycjami plan;
  PROSTAPRZEGLADARKA& browser = *plan.Przegladarka;
  auto& side = dynamic_cast<platform::Przegladarka&>(*plan.PrzegladarkaDodatkowa);
  EXPECT_EQ(plan.refreshes, 1) << "filled when the tab is made";
  browser.down(3);
  EXPECT_EQ(plan.refreshes, 2);
  EXPECT_EQ(static_cast<int>(browser.rows().size()), browser.pageSize());
  EXPECT_EQ(side.wiersz().asArray()[0], Value(Amount(4)));
  EXPECT_EQ(plan.numer(), 4);
  EXPECT_EQ(browser.rows().at(3).cells[0], Value(4)) << "the Lp column";
  EXPECT_EQ(plan.Numeracja.size(), static_cast<size_t>(kRows));
  ASSERT_NE(plan.zakladki(), nullptr);
  EXPECT_EQ(plan.zakladki()->zakladka.size(), 1);
}

TEST_P(ListWindowTest, ClonedRowIsSavedAsANewRow) {
  PlanTestowy plan;
  plan.Przegladarka->down(1);
  const Decimal amount = FieldN(kolumny::TLISTA::KWOTA);
  plan.klonuj("Kopia dokumentu");
  auto* editor = dynamic_cast<OknoEdycji*>(GOkno().active());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Rekord, 0);
  EXPECT_EQ(editor->Pole[1]->PobierzDana(), Value(amount));
  editor->button("OK").press();
  EXPECT_EQ(LastRec(), kRows + 1) << "the copy is a new row";
  Wybierz(plan.WorkSpace);
  EXPECT_EQ(FieldN(kolumny::TLISTA::KWOTA), amount);
  GOkno().collect();
}

// A column tied to an index order of the table re-sorts the list, the cursor kept on its row, and then
// tells the window (which renumbers its rows); a column with no order, with one the table does not have,
// or a list whose order the window froze, does not re-sort and tells nothing.
TEST_P(ListWindowTest, AColumnTiedToAnIndexOrderReSortsTheList) {
  Window window(nullptr, Size{300, 400}, "Lista sortowana");
  auto& browser =
      window.drawingArea().add<PROSTAPRZEGLADARKA>(&window, Point{5, 5}, Size{290, 390}, "TLISTA");
  browser.create();
  const std::string numer(kolumny::TLISTA::NUMER.name()), kwota(kolumny::TLISTA::KWOTA.name());
  browser.addColumn(BlokPola(numer, "N"), 6, "Numer", "N", Value(), 1);
  browser.addColumn(BlokPola(kwota, "N"), 12, "Kwota", "N", Value(), 2);  // the table has no order 2
  browser.addColumn(BlokPola(kwota, "N"), 12, "Kwota", "N");
  int reindexed = 0;
  browser.bOnReIndex = [&] {
    ++reindexed;
    EXPECT_EQ(Porzadek(), 1) << "told after the order changed";
  };
  Wybierz(browser.workArea());
  UstawPorzadek(0);
  browser.RefreshAll();
  browser.skoczNaPoczatek();
  EXPECT_EQ(browser.rows().front().cells[0], Value(kRows)) << "in the order rows were appended";
  browser.down(2);
  for (int column : {0, 2, 3, 4}) {
    EXPECT_EQ(browser.porzadekKolumny(column), 0) << column;
    EXPECT_FALSE(browser.przesortuj(column)) << column;
  }
  EXPECT_EQ(reindexed, 0);
  Wybierz(browser.workArea());
  EXPECT_EQ(Porzadek(), 0);

  ASSERT_TRUE(browser.przesortuj(1));
  EXPECT_EQ(reindexed, 1);
  EXPECT_EQ(FieldN(kolumny::TLISTA::NUMER), Decimal(kRows - 2)) << "the cursor's row stays current";
  const auto& page = browser.rows();
  ASSERT_GE(page.size(), 2U);
  EXPECT_EQ(page.back().cells[0], Value(kRows)) << "the page ends with the last rows of the column's order";
  for (size_t i = 1; i < page.size(); ++i)
    EXPECT_EQ(page[i].cells[0].toInt(), page[i - 1].cells[0].toInt() + 1) << i;
  EXPECT_TRUE(
      std::any_of(page.begin(), page.end(), [&](const auto& r) { return r.recno == browser.current(); }));
  browser.skoczNaPoczatek();
  EXPECT_EQ(browser.rows().front().cells[0], Value(1));

  browser.setOrderFrozen(true);
  EXPECT_EQ(browser.porzadekKolumny(1), 0);
  EXPECT_FALSE(browser.przesortuj(1));
  EXPECT_EQ(reindexed, 1);
}

KSIEGI_BOTH_BACKENDS(ListWindowTest);

}  // namespace
}  // namespace platform
