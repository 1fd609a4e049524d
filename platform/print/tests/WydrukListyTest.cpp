// A list window's browser printed: its visible columns and every row of its table, amounts the list
// shows as text totalled and written as printouts write them, the browser's cursor where it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PdfText.h"
#include "platform/core/Text.h"
#include "platform/expr/BlokPola.h"
#include "platform/print/WydrukListy.h"
#include "platform/print/tests/dictionary/TDRUK.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// The test fills a table, opens a browser over it and prints that browser to a PDF under the
// test's root folder. The path comes back only in the notice shown to the user, from which the
// test cuts it to read the pages as text. The same test runs against both data backends, and the
// configuration home lies under the root, so DataTest is set up first.
class WydrukListyTest : public testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    ::setenv("XDG_CONFIG_HOME", (root() + "config").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    DataTest::TearDown();
  }
};

TEST_P(WydrukListyTest, PrintsEveryRowOfTheVisibleColumnsWithTotals) {
  ASSERT_GT(OtworzZbior("TDRUK"), 0);
  for (int n = 1; n <= 80; ++n) {
    RecAppend(true);
    FieldPut(kolumny::TDRUK::NUMER, "FV/" + std::to_string(n) + "/2024");
    // The remainder keeps the day between 1 and 28: n = 27 gives the 28th, n = 28 the 1st.
    FieldPut(kolumny::TDRUK::DATA, Date::fromYmd(2024, 3, 1 + n % 28));
    FieldPut(kolumny::TDRUK::KWOTA, Decimal::fromUnits(123000 + n, 2));
    FieldPut(kolumny::TDRUK::UWAGI, "ukryte");
    RecUnlock();
  }
  ZamknijZbior();

  Window window(nullptr, {600, 400}, "Dokumenty");
  auto& browser = window.drawingArea().add<PROSTAPRZEGLADARKA>(&window, Point{5, 5}, std::nullopt, "TDRUK");
  browser.create();
  browser.addColumn(BlokPola(kolumny::TDRUK::NUMER.name(), "C"), 20, "Numer", "C");
  browser.addColumn(BlokPola(kolumny::TDRUK::DATA.name(), "D"), 10, "Data\rdokumentu", "D");
  // The block returns trimmed text although the column is declared "N", so the total depends on
  // reading the amounts back from text.
  browser.addColumn([]() -> Value { return StrTrim(FieldN(kolumny::TDRUK::KWOTA), 0, 2); }, 12, "Kwota", "N")
      .kolumnaSumowana();
  browser.addColumn(BlokPola(kolumny::TDRUK::UWAGI.name(), "C"), 30, "Uwagi", "C");
  browser.hideLastColumn();
  // Moving off the first row lets the checks at the end tell a kept cursor from one reset to the
  // top.
  browser.down(5);
  const long long cursor = browser.current();

  ScriptedDialogs dialogs(
      {{DialogKind::Powiadomienie, "Wydruk zapisano w pliku " + root() + "Wydruki/Dokumenty "}});
  dialogs.strict();
  ASSERT_TRUE(DrukujListe(browser, "Dokumenty", "marzec 2024"));
  const std::string notice = dialogs.asked().at(0).request.text;
  // The path is taken from the root folder to the end of the notice, so nothing may follow it
  // there.
  const std::vector<std::string> pages = PdfPagesText(notice.substr(notice.find(root())));
  ASSERT_GE(pages.size(), 2u);
  const std::string all = Join(pages, "\f");
  // Two pieces mean the number occurs exactly once. The closing "/2024" keeps FV/1 from matching
  // FV/10.
  for (int n = 1; n <= 80; ++n) EXPECT_EQ(Split(all, "FV/" + std::to_string(n) + "/2024").size(), 2u) << n;
  EXPECT_NE(all.find("1 230,01"), std::string::npos);
  Decimal total;
  for (int n = 1; n <= 80; ++n) total += Decimal::fromUnits(123000 + n, 2);
  EXPECT_NE(all.find("Ogółem"), std::string::npos);
  // 80 × 1230.00 is 98400.00, and the grosze 1 to 80 add 32.40.
  EXPECT_NE(all.find("98 432,40"), std::string::npos) << total;
  EXPECT_NE(pages[1].find("dokumentu"), std::string::npos);  // headings on the next page too
  EXPECT_EQ(all.find("ukryte"), std::string::npos);
  EXPECT_EQ(all.find("Uwagi"), std::string::npos);
  EXPECT_EQ(browser.current(), cursor);
  // RecNo() below reads the selected work area, so it speaks for the browser's table only if this
  // holds.
  EXPECT_EQ(Wybrany(), browser.workArea());
  EXPECT_EQ(RecNo(), cursor);
}

KSIEGI_BOTH_BACKENDS(WydrukListyTest);

}  // namespace
}  // namespace platform
