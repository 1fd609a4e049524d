// What the rows the console writes let the suite's logged-in user do, as the host reads them on both
// backends: a window opened, a call started by name, and a call made inside an open window (a button,
// its hot key, a pop-up menu's item), each answered by the first defined answer in the order the server
// gives: the user's own row, the group's row, the user's default access, the group's, the server's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/GRUPA.h"
#include "platform/data/dictionary/KGRUP.h"
#include "platform/data/dictionary/KUZYTKOWNIKOW.h"
#include "platform/data/dictionary/UZYTK.h"
#include "platform/host/Logowanie.h"
#include "platform/services/Biuro.h"
#include "platform/services/HasloUzytkownika.h"
#include "platform/services/KluczeUprawnien.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/StraznikWywolan.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "serwer/USTAWIENIASERWERAS.h"

namespace serwer {
namespace {

using platform::DialogKind;
using platform::testing::DopiszWiersz;
namespace uprawnienia = platform::uprawnienia;

constexpr const char* kOkno = "ListaTestowa";

// A window of the suite with two buttons, "Dodaj" (its hot key F2) and "~Usuń", counting their runs.
class ListaTestowa : public platform::Window {
 public:
  ListaTestowa() : Window(nullptr, {400, 200}, "Lista") {
    auto& dodaj = drawingArea().add<platform::PrzyciskZIkona>(platform::Point{10, 10},
                                                              platform::Size{100, 25}, "Dodaj", 6);
    dodaj.skrotKlawiszowy(platform::KlawiszF(2));
    dodaj.activate = [this] { ++dodane; };
    dodaj.create();
    auto& usun = drawingArea().add<platform::PrzyciskZIkona>(platform::Point{120, 10},
                                                             platform::Size{100, 25}, "~Usuń", 12);
    usun.activate = [this] { ++usuniete; };
    usun.create();
  }
  std::string className() const override { return kOkno; }
  int dodane = 0;
  int usuniete = 0;
};

class UprawnieniaUzytkownikaTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(USTAWIENIASERWERAS::ustaw("NADAWAJ UPRAWNIENIA", "T"));
    // A quick hash: the login's cost is not what these cases look at.
    DopiszWiersz("UZYTK", {{kolumny::UZYTK::UZYTK, "jan"},
                           {kolumny::UZYTK::HASLO, platform::haslo::Skrot("hasło", 1000)},
                           {kolumny::UZYTK::GRUPA, "Kadry"}});
    DopiszWiersz("GRUPA", {{kolumny::GRUPA::GRUPA, "Kadry"}});
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    platform::biuro().cUzytkownik.clear();
    platform::UstawStraznikaWywolan({});
    DataTest::TearDown();
  }
  static void Zaloguj() { ASSERT_EQ(platform::Zaloguj("jan", "hasło"), ""); }
  static void Uzytkownika(const std::string& klucz, const char* dostep) {
    DopiszWiersz("KUZYTKOWNIKOW", {{kolumny::KUZYTKOWNIKOW::UZYTK, "jan"},
                                   {kolumny::KUZYTKOWNIKOW::FUNKCJA, platform::RTrim(klucz)},
                                   {kolumny::KUZYTKOWNIKOW::DOSTEP, dostep}});
  }
  static void Grupy(const std::string& klucz, const char* dostep) {
    DopiszWiersz("KGRUP", {{kolumny::KGRUP::GRUPA, "Kadry"},
                           {kolumny::KGRUP::FUNKCJA, platform::RTrim(klucz)},
                           {kolumny::KGRUP::DOSTEP, dostep}});
  }
  static void DomyslnyUzytkownika(const char* dostep) { Zmien("UZYTK", kolumny::UZYTK::DOSTEP, dostep); }
  static void DomyslnyGrupy(const char* dostep) { Zmien("GRUPA", kolumny::GRUPA::DOSTEP, dostep); }
  static void Zmien(const char* tabela, const platform::Column& kolumna, const char* dostep) {
    platform::KontekstZbioru t;
    ASSERT_TRUE(t.otworz(tabela));
    platform::GoTop();
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(kolumna, platform::Value(dostep));
    platform::RecUnlock();
  }
};

// Each case sets some of the five answers ("" leaves one undefined) and expects the first defined.
TEST_P(UprawnieniaUzytkownikaTest, TheFirstDefinedAnswerDecidesAWindow) {
  struct Przypadek {
    const char* uzytkownika;
    const char* grupy;
    const char* domyslnyUzytkownika;
    const char* domyslnyGrupy;
    const char* serwera;
    bool wolno;
  } przypadki[] = {
      {"T", "N", "N", "N", "N", true}, {"N", "T", "T", "T", "T", false}, {"", "T", "N", "N", "N", true},
      {"", "N", "T", "T", "T", false}, {"?", "", "T", "N", "N", true},   {"", "", "N", "T", "T", false},
      {"", "", "?", "T", "N", true},   {"", "", "", "N", "T", false},    {"", "", "", "", "T", true},
      {"", "", "", "", "N", false},    {"", "", "", "", "", false},
  };
  int n = 0;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(++n);
    // Each case on rows of its own: the user's and group's rows under a window of the case's name.
    const std::string okno = std::string(kOkno) + std::to_string(n);
    if (*p.uzytkownika) Uzytkownika(uprawnienia::KluczOkna(okno), p.uzytkownika);
    if (*p.grupy) Grupy(uprawnienia::KluczOkna(okno), p.grupy);
    DomyslnyUzytkownika(p.domyslnyUzytkownika);
    DomyslnyGrupy(p.domyslnyGrupy);
    ASSERT_TRUE(USTAWIENIASERWERAS::ustaw("DOMYŚLNE UPRAWNIENIA", p.serwera));
    Zaloguj();
    EXPECT_EQ(platform::OdmowaOkna(okno).empty(), p.wolno);
    // A call with no row of its own takes its window's answer.
    EXPECT_EQ(platform::OdmowaWywolania(okno, "Drukuj").empty(), p.wolno);
  }
}

TEST_P(UprawnieniaUzytkownikaTest, AGroupThatIsNoneAndAServerThatGrantsNothingRefuseNothing) {
  DomyslnyGrupy("T");
  Zmien("UZYTK", kolumny::UZYTK::GRUPA, "Nieistniejaca");
  ASSERT_TRUE(USTAWIENIASERWERAS::ustaw("DOMYŚLNE UPRAWNIENIA", "N"));
  Zaloguj();
  EXPECT_EQ(platform::OdmowaOkna(kOkno), "Brak uprawnień do otwarcia okna „ListaTestowa”.")
      << "a group naming no group is none: its default does not count";
  ASSERT_TRUE(USTAWIENIASERWERAS::ustaw("NADAWAJ UPRAWNIENIA", "N"));
  EXPECT_EQ(platform::OdmowaOkna(kOkno), "");
}

// Calls made inside the open window: a button, its hot key and a pop-up menu's item are checked against
// the call's own row (the caption without its accelerator mark); a call with no row runs, as its window
// is open; a refused one is told and does not run. Nobody logged in: nothing is checked.
TEST_P(UprawnieniaUzytkownikaTest, AWindowsOwnCallsAreCheckedAgainstTheirRows) {
  ASSERT_TRUE(USTAWIENIASERWERAS::ustaw("DOMYŚLNE UPRAWNIENIA", "N"));
  Uzytkownika(uprawnienia::KluczOkna(kOkno), "T");
  Grupy(uprawnienia::KluczWywolania(kOkno, "Usuń"), "N");
  Uzytkownika(uprawnienia::KluczWywolania("InneOkno", "Dodaj"), "N");

  auto lista = std::make_shared<ListaTestowa>();
  platform::GOkno().adopt(lista).show();
  lista->button("Usuń").press();
  EXPECT_EQ(lista->usuniete, 1) << "nobody logged in";

  Zaloguj();
  ASSERT_EQ(platform::OdmowaOkna(kOkno), "");
  {
    platform::ScriptedDialogs d(
        {{DialogKind::Niepowodzenie, "Brak uprawnień do wywołania „Usuń” w oknie „ListaTestowa”."}});
    d.strict();
    lista->button("Usuń").press();
    lista->button("Dodaj").press();
    lista->key(platform::KlawiszF(2));
  }
  EXPECT_EQ(lista->usuniete, 1) << "the group's row refuses the call";
  EXPECT_EQ(lista->dodane, 2) << "no row of its own in this window: the open window's answer";

  // The group's row gives way to the user's own.
  Uzytkownika(uprawnienia::KluczWywolania(kOkno, "Usuń"), "T");
  lista->button("Usuń").press();
  EXPECT_EQ(lista->usuniete, 2);

  // A pop-up menu's item is a call of the window the menu belongs to, by its caption without the
  // shortcut text.
  Uzytkownika(uprawnienia::KluczWywolania(kOkno, "Kopiuj"), "N");
  int skopiowane = 0;
  auto menu = std::make_shared<platform::XBPCUSTOMMENU>(lista->drawingArea());
  menu->addItem("~Kopiuj\tCtrl+C", [&skopiowane] { ++skopiowane; });
  platform::Button& kopiuj = menu->button("Kopiuj\tCtrl+C");
  EXPECT_EQ(platform::OknoWywolania(kopiuj), kOkno);
  EXPECT_EQ(platform::EtykietaWywolania(kopiuj), "Kopiuj");
  {
    platform::ScriptedDialogs d({{DialogKind::Niepowodzenie, "Brak uprawnień do wywołania „Kopiuj”"}});
    kopiuj.press();
  }
  EXPECT_EQ(skopiowane, 0);
}

KSIEGI_BOTH_BACKENDS(UprawnieniaUzytkownikaTest);

}  // namespace
}  // namespace serwer
