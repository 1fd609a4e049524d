// The main window's lists on both backends: what each shows and in which order, the placeholders, the
// hidden password, the event log's newest lines read from its tail only, the colour rules and the
// buttons' refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Codepage.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/GRUPA.h"
#include "platform/data/dictionary/SERWER.h"
#include "platform/data/dictionary/UZYTK.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/services/SkrotyKlawiszowe.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CiemnaRamka.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/UiError.h"
#include "platform/ui/Window.h"
#include "serwer/InformacjeAplikacji.h"
#include "serwer/ListySerwera.h"
#include "serwer/Okno.h"
#include "serwer/Wersja.h"
#include "serwer/dictionary/ZADANIA.h"

namespace serwer {
namespace {

using platform::Array;
using platform::TempFolder;
using platform::Value;
using platform::testing::DopiszWiersz;

// The rows as text: "a|b" a row.
std::vector<std::string> Teksty(const Array& wiersze) {
  // Trailing blanks are trimmed so that padded fields compare equal on both backends. Leading
  // blanks stay, so a list that fails to trim its left side shows up in a test.
  std::vector<std::string> t;
  for (const Value& w : wiersze) {
    std::string linia;
    bool pierwsza = true;
    for (const Value& v : w.asArray()) {
      // The bar goes before each cell but the first, so empty cells still count: two empty cells
      // give "|" and three give "||". A logical cell becomes "tak" or "nie", in lower case, which
      // tells it from a "Tak" the list itself wrote as text.
      linia += (pierwsza ? "" : "|") +
               (v.isLogical() ? std::string(v.toLogical() ? "tak" : "nie") : platform::RTrim(v.toText()));
      pierwsza = false;
    }
    t.push_back(linia);
  }
  return t;
}

using Wiersze = std::vector<std::string>;

// The first control of that class among the control's own, at any depth.
template <class T>
T& Znajdz(const platform::Control& w) {
  // Depth first, in child order: a child is tested before its own descendants, and those before
  // the next sibling. A branch without a match throws, the catch drops that, and the loop goes on
  // with the next child. Only the outermost throw reaches the test and fails it.
  for (const auto& c : w.children()) {
    if (auto* t = dynamic_cast<T*>(c.get())) return *t;
    if (!c->children().empty()) {
      try {
        return Znajdz<T>(*c);
      } catch (const std::out_of_range&) {
      }
    }
  }
  throw std::out_of_range("brak kontrolki");
}

// The fixture of the tests that need tables. They are TEST_P cases, while the log-file and colour
// tests below are plain TEST cases that use no table.
class ListyTest : public platform::testing::DataTest {};

TEST_P(ListyTest, EachListShowsItsTableSortedOrItsPlaceholder) {
  // With no rows in the tables each list still holds one row, with one empty cell for each of its
  // columns: users have two, the second a logical false, groups one, tasks three and settings two.
  EXPECT_EQ(Teksty(WierszeListy(Lista::Uzytkownicy)), Wiersze{"|nie"});
  EXPECT_EQ(Teksty(WierszeListy(Lista::Grupy)), Wiersze{""});
  EXPECT_EQ(Teksty(WierszeListy(Lista::Zadania)), Wiersze{"||"});
  EXPECT_EQ(Teksty(WierszeListy(Lista::Ustawienia)), Wiersze{"|"});
  namespace u = kolumny::UZYTK;
  // Inserted against the alphabet, so that the order expected below can only come from the list's
  // sorting. A STAN of one blank counts as not logged in, "1" as logged in.
  DopiszWiersz("UZYTK", {{u::UZYTK, "ZENON"}, {u::STAN, " "}});
  DopiszWiersz("UZYTK", {{u::UZYTK, "ADAM"}, {u::STAN, "1"}});
  EXPECT_EQ(Teksty(WierszeListy(Lista::Uzytkownicy)), (Wiersze{"ADAM|tak", "ZENON|nie"}));
  namespace z = kolumny::ZADANIA;
  // A true AKTYWNE is shown as the text "Tak" and a false one as an empty cell, not as "Nie". The
  // task without a CZAS_OST has an empty third cell.
  DopiszWiersz("ZADANIA", {{z::ZADANIE, "KOPIA"}, {z::AKTYWNE, true}, {z::CZAS_OST, "01.03.2024 02:00"}});
  DopiszWiersz("ZADANIA", {{z::ZADANIE, "ARCHIWUM"}, {z::AKTYWNE, false}});
  EXPECT_EQ(Teksty(WierszeListy(Lista::Zadania)), (Wiersze{"ARCHIWUM||", "KOPIA|Tak|01.03.2024 02:00"}));
  namespace s = kolumny::SERWER;
  // Three rules for a value: the one named SQL PASSWORD is replaced by asterisks, an empty WARTOSC
  // gives way to WARTOSC_EX, and " T " loses its blanks on both sides.
  DopiszWiersz("SERWER", {{s::NAZWA, "SQL PASSWORD"}, {s::WARTOSC, "tajne"}});
  DopiszWiersz("SERWER", {{s::NAZWA, "OPIS"}, {s::WARTOSC, ""}, {s::WARTOSC_EX, "długi opis"}});
  DopiszWiersz("SERWER", {{s::NAZWA, "NAS"}, {s::WARTOSC, " T "}});
  EXPECT_EQ(Teksty(WierszeListy(Lista::Ustawienia)),
            (Wiersze{"NAS|T", "OPIS|długi opis", "SQL PASSWORD|*****"}));
}

TEST(DziennikTest, TheNewestLinesFirstWithoutEmptyOnes) {
  TempFolder folder;
  // The second line is empty and the fourth holds only blanks; neither may become a row. Of the
  // five lines three are left, turned round so that the last written comes first.
  folder.write("Serwer.log", "pierwsza\r\n\r\ndruga - Błąd - x\r\n   \r\ntrzecia\r\n");
  EXPECT_EQ(Teksty(WierszeDziennika(folder.file("Serwer.log"))),
            (Wiersze{"trzecia", "druga - Błąd - x", "pierwsza"}));
  // A log that does not exist gives no rows at all and no error. The placeholder is added one
  // level up, by WierszeListy, as the next check shows.
  EXPECT_EQ(Teksty(WierszeDziennika(folder.file("brak.log"))), Wiersze{});
  platform::HostScope host;
  // The log written above lies directly in this folder, but the list looks for it in the Raporty
  // folder beneath KatalogProgramu. So it finds no events and shows its placeholder row.
  platform::host().KatalogProgramu = folder.path();
  EXPECT_EQ(Teksty(WierszeListy(Lista::DziennikZdarzen)), Wiersze{"Brak zdarzeń"});
}

TEST(DziennikTest, ABigLogIsReadFromItsTailAndNoCharacterIsBroken) {
  TempFolder folder;
  {
    // Binary mode keeps each "\r\n" as exactly two bytes; the sums below depend on that.
    std::ofstream log(folder.file("Serwer.log"), std::ios::binary);
    // lines of 33 bytes with a two-byte letter, so that the tail's start falls inside characters
    for (int n = 0; n < 40000; ++n) log << "zdarzenie " << std::to_string(100000 + n) << " - źródło ok\r\n";
  }
  const Array wiersze = WierszeDziennika(folder.file("Serwer.log"));
  ASSERT_FALSE(wiersze.empty());
  // Numbers run from 100000 to 139999, so the last line written is the first row.
  EXPECT_EQ(wiersze.front().asArray().front().toText(), "zdarzenie 139999 - źródło ok");
  size_t bajty = 0;
  for (const Value& w : wiersze) {
    const std::string linia = w.asArray().front().toText();
    EXPECT_TRUE(platform::IsValidUtf8(linia)) << linia;
    // The size is in bytes, not characters, and the 2 puts back the line end that the row no
    // longer has. The sum can thus be compared with the bytes taken from the file.
    bajty += linia.size() + 2;
  }
  // The two bounds belong together: no more than the tail was used, and at most about one line of
  // it was lost. The cut first line is at most 33 bytes, so the 40 leaves room for dropping it
  // whole but not for losing a second line as well.
  EXPECT_LE(bajty, static_cast<size_t>(kOgonDziennika));
  EXPECT_GT(bajty, static_cast<size_t>(kOgonDziennika) - 40);
}

// The bytes the process has read so far, as the kernel counts them.
long long PrzeczytaneBajty() {
  // Linux lists its counters here as "name: number" pairs, and reading by words leaves the colon
  // on the name. The rchar counter adds up what read calls returned, whether from disk or from
  // cache, so a cached file cannot hide a large read. The result is -1 where the file cannot be
  // read.
  std::ifstream io("/proc/self/io");
  std::string klucz;
  long long bajty = 0;
  while (io >> klucz >> bajty) {
    if (klucz == "rchar:") return bajty;
  }
  return -1;
}

// A log of a gigabyte costs the list what its last 40,960 bytes do: nothing before them is read.
TEST(DziennikTest, AGigabyteLogCostsTheListOnlyItsTail) {
  TempFolder folder;
  const std::string plik = folder.file("Serwer.log");
  // resize_file needs an existing file, so an empty one is created and closed first.
  std::ofstream(plik, std::ios::binary).close();
  // The file is lengthened to 1,073,741,824 zero bytes without the test writing them.
  std::filesystem::resize_file(plik, 1LL << 30);
  {
    // Append mode is essential: opened for writing without it, the file would be cut back to
    // nothing. The 2000 lines make 66,000 bytes, more than the tail, so none of the zeros before
    // them come into the rows.
    std::ofstream log(plik, std::ios::binary | std::ios::app);
    for (int n = 0; n < 2000; ++n) log << "zdarzenie " << std::to_string(100000 + n) << " - źródło ok\r\n";
  }
  // The counter covers the whole process, so only the difference around the one call counts.
  // Nothing else that reads may be put between the two samples.
  const long long przed = PrzeczytaneBajty();
  ASSERT_GE(przed, 0) << "/proc/self/io";
  const Array wiersze = WierszeDziennika(plik);
  const long long przeczytane = PrzeczytaneBajty() - przed;
  // The lower bound proves that the counter really saw the read; without it a counter that stood
  // still would pass the upper bound too.
  EXPECT_GE(przeczytane, kOgonDziennika);
  EXPECT_LE(przeczytane, kOgonDziennika + 1024) << "the counter file's own read aside";
  ASSERT_FALSE(wiersze.empty());
  EXPECT_EQ(wiersze.front().asArray().front().toText(), "zdarzenie 101999 - źródło ok");
  for (const Value& w : wiersze) EXPECT_TRUE(platform::IsValidUtf8(w.asArray().front().toText()));
}

TEST(KoloryTest, ErrorsAndWarningsOfTheLogAndLoggedInUsersAreMarked) {
  // Each case is a log line, the scheme and the background expected in the second element of the
  // result. An error has its own colour in each scheme, a warning the same in both, and a line
  // with both words takes the error's. The word counts only between " - " marks, so "-Błąd-" stays
  // uncoloured.
  const struct {
    const char* linia;
    bool ciemny;
    long long tlo;  // 0: no colours
  } przypadki[] = {
      {"12:00 - Błąd - brak pliku", false, 21976025},
      {"12:00 - Błąd - brak pliku", true, 16777216 + 142 + 256 * 38 + 65536 * 29},
      {"12:00 - Ostrzeżenie - mało miejsca", false, 21933552},
      {"12:00 - Ostrzeżenie - mało miejsca", true, 21933552},
      {"12:00 - Ostrzeżenie - i - Błąd - razem", false, 21976025},
      {"12:00 -Błąd- bez odstępów", false, 0},
      {"zwykła linia", false, 0},
      {"   ", false, 0},
  };
  for (const auto& p : przypadki) {
    const Value kolor = kolorEventLog(p.linia, p.ciemny);
    if (p.tlo == 0) {
      EXPECT_TRUE(kolor.isNil()) << p.linia;
    } else {
      // An assertion that stops the test, because the next line indexes the result and needs an
      // array.
      ASSERT_TRUE(kolor.isArray()) << p.linia;
      EXPECT_EQ(kolor.asArray()[1].toInt(), p.tlo) << p.linia;
    }
  }
  EXPECT_EQ(kolorUzytkownika(true, false).asArray()[1].toInt(), 31375451);
  EXPECT_EQ(kolorUzytkownika(true, true).asArray()[1].toInt(), 16777216 + 32 + 256 * 82 + 65536 * 149);
  // Unlike kolorEventLog, which returns nil for a plain line, this rule returns an array for a
  // logged-out user too and leaves the background in it nil. A caller has to check both forms, as
  // the tla helper further down does.
  EXPECT_TRUE(kolorUzytkownika(false, false).asArray()[1].isNil());
}

TEST_P(ListyTest, TheButtonsRefuseWhatATabCannotDo) {
  platform::host().KatalogProgramu = root();
  auto okno = std::make_shared<Okno>("KOMPUTER");
  auto& grupy = Znajdz<platform::GRUPAZAKLADEK>(okno->drawingArea());
  // Tabs are numbered from 1: users, groups, tasks, log, settings. The three read-only ones are
  // tried with each of the three buttons, given as pointers to the window's methods; the settings'
  // edit button answers with a hint where to go instead.
  const struct {
    int zakladka;
    void (Okno::*przycisk)();
    const char* odmowa;
  } przypadki[] = {
      {3, &Okno::Nowy, "Nie można dodać nowego zadania"},
      {3, &Okno::Edycja, "Nie można edytować zadania"},
      {3, &Okno::Usun, "Nie można usunąć zadania"},
      {4, &Okno::Nowy, "Nie można dodać nowego zdarzenia"},
      {4, &Okno::Edycja, "Nie można edytować zdarzenia"},
      {4, &Okno::Usun, "Nie można usunąć zdarzenia"},
      {5, &Okno::Nowy, "Nie można dodać nowego ustawienia"},
      {5, &Okno::Edycja, "Aby edytować ustawienia wybierz odpowiednią opcję z menu po lewej stronie"},
      {5, &Okno::Usun, "Nie można usunąć ustawienia"},
  };
  for (const auto& p : przypadki) {
    // The buttons act on the active tab, so it is switched and refreshed before the script is set
    // up. Each case has its own script, which expects exactly this one refusal.
    grupy.ustawAktywna(p.zakladka);
    okno->Odswiez();
    platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, p.odmowa}});
    dialogi.strict();
    (okno.get()->*p.przycisk)();
  }
}

// The Help menu's keys work in the console's windows, not only as the menu's text, and end with it.
TEST_P(ListyTest, TheHelpMenusKeysWorkInEveryWindowWhileTheConsoleRuns) {
  const struct {
    int klawisz;
    const char* pozycja;
    const char* komunikat;
  } przypadki[] = {
      {platform::KlawiszF(1), "~Instrukcja programu\tF1", "Instrukcja programu nie jest dostępna."},
      {platform::KlawiszCtrlShift('P'), "Pomoc ~zdalna\tCTRL+SHIFT+P", "Pomoc zdalna nie jest dostępna."}};
  // A second window that is not the console. It is declared outside the inner block so that it
  // outlives the console and can be given the same keys afterwards.
  platform::Window inne(nullptr, {200, 100}, "Inne okno");
  // Looks for the item by its full caption, with the "~" mark and the key's text after the tab
  // character, and only in the help menu.
  const auto wMenu = [](const std::string& napis) {
    for (const auto& m : platform::GOkno().menu())
      for (const auto& pozycja : m.items)
        if (m.caption == "Pomo~c" && pozycja.caption == napis) return true;
    return false;
  };
  {
    auto okno = std::make_shared<Okno>("KOMPUTER");
    for (const auto& p : przypadki) {
      EXPECT_TRUE(wMenu(p.pozycja)) << p.pozycja;
      // The cast gives both elements of the braced list the same type; without it the loop's list
      // could not be deduced.
      for (platform::Window* w : {static_cast<platform::Window*>(okno.get()), &inne}) {
        platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, p.komunikat}});
        dialogi.strict();
        w->key(p.klawisz);
      }
    }
  }
  // The block's end released the console, and its keys must go with it: the same window that
  // answered them a moment ago now rejects them as keys nobody handles.
  for (const auto& p : przypadki) EXPECT_THROW(inne.key(p.klawisz), platform::UiError) << p.pozycja;
}

TEST_P(ListyTest, AListGrownShorterPutsTheCursorOnItsLastRow) {
  for (int n = 0; n < 10; ++n) DopiszWiersz("GRUPA", {{kolumny::GRUPA::GRUPA, "GRUPA" + std::to_string(n)}});
  auto okno = std::make_shared<Okno>("KOMPUTER");
  auto& grupy = Znajdz<platform::GRUPAZAKLADEK>(okno->drawingArea());
  // The tabs' array is indexed by tab number, so 2 is the groups' tab.
  auto& lista = Znajdz<platform::Przegladarka>(*grupy.zakladka[2]);
  EXPECT_EQ(lista.aArray.size(), 1U) << "the placeholder until the tab is opened";
  grupy.ustawAktywna(2);
  ASSERT_EQ(lista.aArray.size(), 10U) << "an opened tab shows its list at once";
  lista.idzDoPozycji(8);
  // Deletes GRUPA5 to GRUPA9 behind the list's back: its rows stay ten until the refresh. Row 8,
  // where the cursor stands, then no longer exists.
  platform::KontekstZbioru().zapytanie("DELETE FROM GRUPA WHERE GRUPA > 'GRUPA4'");
  okno->Odswiez();
  EXPECT_EQ(lista.aArray.size(), 5U);
  // Positions count from 1, so 5 is the last of the five rows, held in aArray[4].
  EXPECT_EQ(lista.nPos, 5);
}

// The window gives its lists the colour rules: each row drawn asks them, in the scheme in use.
TEST_P(ListyTest, TheWindowsListsColourLoggedInUsersAndTheLogsErrors) {
  platform::host().KatalogProgramu = root();
  std::filesystem::create_directories(root() + "Raporty");
  // The stream is a temporary, closed at the end of this statement, so the whole log is on disk
  // before the window reads it.
  std::ofstream(root() + "Raporty/Serwer.log", std::ios::binary)
      << "10:00 - Informacja - Serwer uruchomiony\r\n10:01 - Ostrzeżenie - mało miejsca\r\n"
         "10:02 - Błąd - brak pliku\r\n";
  namespace u = kolumny::UZYTK;
  DopiszWiersz("UZYTK", {{u::UZYTK, "ADAM"}, {u::STAN, "1"}});
  DopiszWiersz("UZYTK", {{u::UZYTK, "ZENON"}, {u::STAN, ""}});
  auto okno = std::make_shared<Okno>("KOMPUTER");
  auto& grupy = Znajdz<platform::GRUPAZAKLADEK>(okno->drawingArea());
  // The background of each row, as a renderer asks for it row by row.
  const auto tla = [&](int zakladka) {
    grupy.ustawAktywna(zakladka);
    okno->Odswiez();
    auto& lista = Znajdz<platform::Przegladarka>(*grupy.zakladka[zakladka]);
    std::vector<long long> wynik;
    for (int n = 1; n <= static_cast<int>(lista.aArray.size()); ++n) {
      // cellColors is given only a column and takes the row from the cursor, so the cursor has to
      // be moved to each row before asking.
      lista.nPos = n;
      const Value kolory = lista.cellColors(*lista.columns().front());
      // Zero stands for no background, whether the rule gave nil or an array with a nil in its
      // second place.
      wynik.push_back(kolory.isArray() && kolory.asArray()[1].isNumber() ? kolory.asArray()[1].toInt() : 0);
    }
    return wynik;
  };
  EXPECT_EQ(tla(1), (std::vector<long long>{31375451, 0}));
  EXPECT_EQ(tla(4), (std::vector<long long>{21976025, 21933552, 0})) << "the newest line first";
  auto opcje = std::make_shared<platform::Opcje>();
  // The same window is asked again after the host's options are replaced, without being rebuilt:
  // the rule has to look up the scheme at each call and must not keep the one from construction.
  opcje->darkMode = true;
  const auto poprzednie = platform::host().opcje;
  platform::host().opcje = opcje;
  EXPECT_EQ(tla(1), (std::vector<long long>{16777216 + 32 + 256 * 82 + 65536 * 149, 0}));
  // The host's options are shared by the tests, so the former ones are put back. The checks before
  // this are EXPECTs, which do not leave the test when they fail.
  platform::host().opcje = poprzednie;
}

// The menu bar in the console's own order: "Program" first with its end, the server's actions, then
// the help menu in its groups with the lines between them ("—"); built again, the same; dark in the
// dark scheme.
TEST_P(ListyTest, MenuBarInItsOrderWithTheHelpMenusGroups) {
  // Flattens the menu bar into one list: a menu's caption gets a colon, its items follow, and a
  // separator becomes a dash. One comparison then covers order, grouping and captions.
  const auto menu = [] {
    std::vector<std::string> pozycje;
    for (const auto& m : platform::GOkno().menu()) {
      pozycje.push_back(m.caption + ":");
      for (const auto& p : m.items) pozycje.push_back(p.separator ? "—" : p.caption);
    }
    return pozycje;
  };
  auto okno = std::make_shared<Okno>("KOMPUTER");
  const std::vector<std::string> oczekiwane = {"~Program:",
                                               "~Zakończ",
                                               "~Serwer:",
                                               "~Uruchom serwer",
                                               "~Zatrzymaj serwer",
                                               "~Konsola serwera",
                                               "Uruchom usługę ~Web",
                                               "Zatrzymaj usługę W~eb",
                                               "Otwórz ~aplikację internetową",
                                               "~Dane firmy",
                                               "U~stawienia serwera",
                                               "U~aktualnienia programu",
                                               "Pomo~c:",
                                               "~Instrukcja programu\tF1",
                                               "Pomoc ~zdalna\tCTRL+SHIFT+P",
                                               "—",
                                               "~Tirnel \"Brasko\" w Internecie",
                                               "Internetowa ~aktualizacja aplikacji",
                                               "—",
                                               "Licencje ~open source",
                                               "~Polityka prywatności",
                                               "~O programie"};
  EXPECT_EQ(menu(), oczekiwane);
  EXPECT_FALSE(platform::GOkno().darkMenu());
  EXPECT_FALSE(platform::CiemnaRamka());
  {
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Niepowodzenie, "Strona programu w Internecie nie jest dostępna."}});
    dialogi.strict();
    // Items are picked by their visible text: "Pomoc" finds the menu captioned "Pomo~c".
    platform::GOkno().pickMenuItem("Pomoc", "Tirnel \"Brasko\" w Internecie");
  }
  EXPECT_NO_THROW(platform::GOkno().pickMenuItem("Pomoc", "O programie"));
  const auto oProgramie = OProgramie();
  EXPECT_EQ(oProgramie->title(), "O programie");
  std::vector<std::string> napisy;
  // Only the labels directly in the window are gathered, in child order, so the program's name has
  // to come before its version.
  for (const auto& c : oProgramie->drawingArea().children())
    if (const auto* n = dynamic_cast<const platform::Napis*>(c.get())) napisy.push_back(n->caption());
  EXPECT_EQ(napisy, (std::vector<std::string>{kNazwaProgramu, std::string("Wersja ") + kNumerWersji}));
  // A separator is no item to pick.
  EXPECT_THROW(platform::GOkno().pickMenuItem("Pomoc", ""), platform::UiError);

  auto opcje = std::make_shared<platform::Opcje>();
  opcje->darkMode = true;
  const auto poprzednie = platform::host().opcje;
  platform::host().opcje = opcje;
  // The old console has to go first. Assignment alone would build the new one while the old still
  // lived and destroy the old one afterwards, when the new menu is already in place.
  okno.reset();
  okno = std::make_shared<Okno>("KOMPUTER");
  EXPECT_EQ(menu(), oczekiwane) << "built again";
  EXPECT_TRUE(platform::GOkno().darkMenu());
  EXPECT_TRUE(platform::CiemnaRamka()) << "the frame follows the dark scheme too";
  platform::host().opcje = poprzednie;
  // Menu and frame take their scheme when the console is built, so a third one is needed to see
  // them light again.
  okno.reset();
  okno = std::make_shared<Okno>("KOMPUTER");
  EXPECT_FALSE(platform::GOkno().darkMenu());
  EXPECT_FALSE(platform::CiemnaRamka());
}

// The window gets the display focus when it is shown and again when a window over it (an editor its
// button opened) closes: each time the active tab's list is read afresh and the input focus goes to the
// users' list, whichever tab is open.
TEST_P(ListyTest, TheDisplayFocusReadsTheActiveListAgainAndFocusesTheUsersList) {
  platform::host().KatalogProgramu = root();
  DopiszWiersz("GRUPA", {{kolumny::GRUPA::GRUPA, "Kadry"}});
  auto okno = std::make_shared<Okno>("KOMPUTER");
  auto& grupy = Znajdz<platform::GRUPAZAKLADEK>(okno->drawingArea());
  std::vector<platform::Przegladarka*> listy;
  // The vector counts from 0 and the tabs from 1: listy[0] is the users' list, listy[1] the
  // groups'. The pointers are valid only while the console lives.
  for (int n = 1; n <= 5; ++n) listy.push_back(&Znajdz<platform::Przegladarka>(*grupy.zakladka[n]));
  DopiszWiersz("UZYTK", {{kolumny::UZYTK::UZYTK, "ADAM"}});
  EXPECT_EQ(Teksty(listy[0]->aArray), Wiersze{"|nie"}) << "the placeholder until the window is up";
  platform::GOkno().adopt(okno).show();
  EXPECT_EQ(Teksty(listy[0]->aArray), Wiersze{"ADAM|nie"});
  EXPECT_EQ(okno->focused(), listy[0]);

  grupy.ustawAktywna(2);
  // Activating the tab was enough to read its list; there is no call to Odswiez here.
  EXPECT_EQ(Teksty(listy[1]->aArray), Wiersze{"Kadry"});
  DopiszWiersz("GRUPA", {{kolumny::GRUPA::GRUPA, "Biuro"}});
  // Takes the input focus away on purpose, so that finding it on the users' list at the end proves
  // that closing the editor put it there.
  okno->focus(nullptr);
  // An editor over the console, closed: the groups tab is read again, the users' list has the focus.
  auto edytor = std::make_shared<platform::Window>(nullptr, platform::Size{300, 200}, "Edycja grupy");
  platform::GOkno().adopt(edytor).show();
  EXPECT_EQ(Teksty(listy[1]->aArray), Wiersze{"Kadry"}) << "not while the editor is over it";
  edytor->destroy();
  // "Biuro" was added after the tab had been read, so its presence shows a fresh read.
  EXPECT_EQ(Teksty(listy[1]->aArray), (Wiersze{"Biuro", "Kadry"}));
  EXPECT_EQ(okno->focused(), listy[0]);
  // Focusing a list that lies on tab 1 must not switch the user away from the open tab.
  EXPECT_EQ(grupy.aktywna(), 2);
  // The windows were handed to GOkno, which other tests use as well, so they are closed here.
  platform::GOkno().closeAll();
}

// A list read again keeps its cursor's row, or stands on its last row when it got shorter than that.
TEST_P(ListyTest, AListReadAgainKeepsTheCursorWithinItsRows) {
  platform::host().KatalogProgramu = root();
  for (int n = 0; n < 10; ++n) DopiszWiersz("GRUPA", {{kolumny::GRUPA::GRUPA, "G" + std::to_string(n)}});
  auto okno = std::make_shared<Okno>("KOMPUTER");
  auto& grupy = Znajdz<platform::GRUPAZAKLADEK>(okno->drawingArea());
  grupy.ustawAktywna(2);
  auto& lista = Znajdz<platform::Przegladarka>(*grupy.zakladka[2]);
  ASSERT_EQ(lista.aArray.size(), 10u);
  // The cursor starts on row 1, and seven steps down bring it to row 8.
  lista.down(7);
  ASSERT_EQ(lista.nPos, 8);
  okno->Odswiez();
  EXPECT_EQ(lista.nPos, 8) << "the same rows: the cursor stays";
  {
    // The inner block ends the table's context before the list is refreshed. GoTop, Eof and Skip
    // name no table; they work on the one opened here.
    platform::KontekstZbioru t;
    ASSERT_TRUE(t.otworz("GRUPA"));
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      // Names are compared as text, which orders them rightly because each has a single digit: G5
      // to G9 go and five rows remain, fewer than the cursor's 8.
      if (platform::RTrim(platform::FieldC(kolumny::GRUPA::GRUPA)) >= "G5") {
        ASSERT_TRUE(platform::UsunRekord());
      }
    }
  }
  okno->Odswiez();
  EXPECT_EQ(Teksty(lista.aArray), (Wiersze{"G0", "G1", "G2", "G3", "G4"}));
  EXPECT_EQ(lista.nPos, 5);
}

// "Edytuj" on the users' placeholder (no user yet) opens the user editor for a new user.
TEST_P(ListyTest, EditingTheUsersPlaceholderOpensTheEditorOfANewUser) {
  platform::host().KatalogProgramu = root();
  auto okno = std::make_shared<Okno>("KOMPUTER");
  okno->Odswiez();
  auto okna = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(okna);
  // The editor is modal, so the script has to close it from inside, or Edycja would not return.
  // The window is matched by its title, which is also what tells a new user's editor from another.
  okna->then("Nowy użytkownik", [](platform::Window& w) { w.destroy(); });
  okno->Edycja();
  // Exactly one window may have opened; the script's own faults are checked apart.
  EXPECT_EQ(okna->seen(), std::vector<std::string>{"Nowy użytkownik"});
  EXPECT_TRUE(okna->faults().empty());
}

// Registers the TEST_P cases for each backend; without an instantiation googletest would not run
// them.
KSIEGI_BOTH_BACKENDS(ListyTest);

}  // namespace
}  // namespace serwer
