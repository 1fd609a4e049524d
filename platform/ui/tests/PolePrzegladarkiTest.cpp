// The picker over a table on both backends: a value typed or given is looked up in the table and its
// row's values kept in Rekord; the browser it opens chooses a row, and runs the window's commands on
// the cursor's row before listing the table again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/testing/DataTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PolePrzegladarki.h"
#include "platform/ui/UiError.h"
#include "platform/ui/Window.h"
#include "platform/ui/tests/dictionary/TWYBOR.h"

namespace platform {
namespace {

namespace k = kolumny::TWYBOR;

class PolePrzegladarkiTest : public testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    testing::DopiszWiersz("TWYBOR", {{k::KOD, "Księgowi"}, {k::NAZWA, "Dział księgowości"}});
    testing::DopiszWiersz("TWYBOR", {{k::KOD, "Kadry"}, {k::NAZWA, "Dział kadr"}});
    pole.plik = "TWYBOR";
    pole.pola = {"KOD", "NAZWA"};
    pole.opis = {"Grupa", "Nazwa"};
    pole.dlugosc = {25, 30};
    pole.Rekord = {Value(""), Value("brak")};
    pole.itemSelected = [this] { ++wybrane; };
  }
  void TearDown() override {
    GOkno().closeAll();
    DataTest::TearDown();
  }
  // The chosen row's values as they read, without the columns' padding.
  std::vector<std::string> rekord() const {
    std::vector<std::string> out;
    for (const Value& v : pole.Rekord) out.push_back(AllTrim(v.toText()));
    return out;
  }

  Window okno{nullptr, {400, 200}, "Użytkownik"};
  PolePrzegladarki& pole = okno.drawingArea().add<PolePrzegladarki>(Point{100, 100}, Size{230, 20});
  int wybrane = 0;
};

TEST_P(PolePrzegladarkiTest, ATypedOrGivenValueFillsRekordFromItsRow) {
  const struct {
    const char* given;
    std::vector<std::string> rekord;
  } cases[] = {{"Kadry", {"Kadry", "Dział kadr"}},
               {"Księgowi", {"Księgowi", "Dział księgowości"}},
               {"Nieznana", {"", "brak"}},
               {"", {"", "brak"}}};
  for (const auto& c : cases) {
    pole.UstawDana(c.given);
    EXPECT_EQ(rekord(), c.rekord) << c.given;
  }
  EXPECT_EQ(wybrane, 0);
  pole.enter("Kadry");
  EXPECT_EQ(pole.PobierzDana(), Value("Kadry"));
  EXPECT_EQ(rekord(), (std::vector<std::string>{"Kadry", "Dział kadr"}));
  EXPECT_EQ(wybrane, 1);
  try {
    pole.type("Kadr");  // a value that only begins a row's is no row
    ADD_FAILURE() << "taken";
  } catch (const UiError& refused) {
    EXPECT_STREQ(refused.what(), "Nie ma „Kadr” w tabeli TWYBOR");
  }
  EXPECT_EQ(pole.PobierzDana(), Value("Kadry"));
  pole.enter("");
  EXPECT_EQ(rekord(), (std::vector<std::string>{"", "brak"})) << "no choice: the given values again";
}

TEST_P(PolePrzegladarkiTest, TheBrowserChoosesARowAndRunsTheCommandsOnTheCursorsRow) {
  std::vector<std::string> usuniete;
  pole.bUsun = [&] {
    usuniete.push_back(AllTrim(FieldGet(k::KOD).toText()));
    ASSERT_TRUE(UsunRekord());
  };
  pole.otworzListe();
  Window* lista = GOkno().active();
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->title(), "Grupa");
  ASSERT_NE(pole.Przegladarka, nullptr);
  EXPECT_THROW(lista->button("Nowy"), UiError) << "a command the field has not is not offered";
  EXPECT_EQ(pole.Przegladarka->rows().size(), 2u);
  lista->button("Usuń").press();  // the first row in the key's order
  EXPECT_EQ(usuniete, std::vector<std::string>{"Kadry"});
  ASSERT_EQ(pole.Przegladarka->rows().size(), 1u) << "listed again";
  lista->button("Wybierz").press();
  EXPECT_TRUE(lista->isDestroyed());
  EXPECT_EQ(pole.Przegladarka, nullptr);
  EXPECT_EQ(pole.PobierzDana(), Value("Księgowi"));
  EXPECT_EQ(rekord(), (std::vector<std::string>{"Księgowi", "Dział księgowości"}));
  EXPECT_EQ(wybrane, 1);
}

KSIEGI_BOTH_BACKENDS(PolePrzegladarkiTest);

}  // namespace
}  // namespace platform
