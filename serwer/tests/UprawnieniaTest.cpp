// The permission tree of the group and user editors on both backends: the list of known keys and the
// element's access, the tree of windows and their calls, the changes a selected cell makes in the two
// lists, and the write of the permission rows, a key found by its exact text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/FUNKCJE.h"
#include "platform/data/dictionary/GRUPA.h"
#include "platform/data/dictionary/KGRUP.h"
#include "platform/data/dictionary/KUZYTKOWNIKOW.h"
#include "platform/data/dictionary/UZYTK.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Przegladarka.h"
#include "serwer/EdycjaGrupy.h"
#include "serwer/EdycjaUzytkownika.h"
#include "serwer/USTAWIENIASERWERAS.h"

namespace serwer {
namespace {

using platform::AllTrim;
using platform::DialogKind;
using platform::Value;
using platform::testing::DopiszWiersz;

std::string Okno(const std::string& nazwa) { return EdycjaUprawnien::KluczOkna(nazwa); }
std::string Wywolanie(const std::string& okno, const std::string& etykieta) {
  return EdycjaUprawnien::KluczWywolania(okno, etykieta);
}

// A list's rows as "label:access".
std::vector<std::string> Wiersze(const platform::Przegladarka& lista) {
  std::vector<std::string> out;
  for (const Value& w : lista.aArray) out.push_back(w.asArray()[0].toText() + ":" + w.asArray()[1].toText());
  return out;
}

// The KGRUP rows of a group as "key:access", keys without their trailing blanks.
std::vector<std::string> RzedyGrupy(const std::string& grupa) {
  std::vector<std::string> out;
  platform::KontekstZbioru z;
  if (z.zapytanie("FROM KGRUP WHERE GRUPA={1}", {grupa}))
    while (z.nastepny())
      out.push_back(platform::RTrim(platform::FieldC(kolumny::KGRUP::FUNKCJA)) + ":" +
                    platform::FieldC(kolumny::KGRUP::DOSTEP));
  std::sort(out.begin(), out.end());
  return out;
}

class UprawnieniaTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(USTAWIENIASERWERAS::ustaw("NADAWAJ UPRAWNIENIA", "T"));
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    DataTest::TearDown();
  }
  static void Funkcja(const std::string& okno) {
    DopiszWiersz("FUNKCJE", {{kolumny::FUNKCJE::FUNKCJA, okno}});
  }
  static void Uzytkownika(const std::string& uzytkownik, const std::string& klucz,
                          const std::string& dostep) {
    DopiszWiersz("KUZYTKOWNIKOW", {{kolumny::KUZYTKOWNIKOW::UZYTK, uzytkownik},
                                   {kolumny::KUZYTKOWNIKOW::FUNKCJA, platform::RTrim(klucz)},
                                   {kolumny::KUZYTKOWNIKOW::DOSTEP, dostep}});
  }
  static void Grupy(const std::string& grupa, const std::string& klucz, const std::string& dostep) {
    DopiszWiersz("KGRUP", {{kolumny::KGRUP::GRUPA, grupa},
                           {kolumny::KGRUP::FUNKCJA, platform::RTrim(klucz)},
                           {kolumny::KGRUP::DOSTEP, dostep}});
  }
  static void Grupa(const std::string& nazwa, const std::string& dostep = "?") {
    DopiszWiersz("GRUPA", {{kolumny::GRUPA::GRUPA, nazwa}, {kolumny::GRUPA::DOSTEP, dostep}});
  }
};

TEST_P(UprawnieniaTest, WithoutAnyKeyTheListHoldsOneEmptyEntry) {
  EdycjaGrupy e;
  ASSERT_EQ(e.aUprawnienia.size(), 1u);
  EXPECT_EQ(e.aUprawnienia[0].klucz, "");
  EXPECT_EQ(e.aUprawnienia[0].dostep, "");
  EXPECT_EQ(Wiersze(*e.oUprawnienia), (std::vector<std::string>{"<WSZYSTKIE>:?", ":"}));
  std::ostringstream strona;
  e.oUprawnienia->describePage(strona);
  EXPECT_EQ(strona.str(), "| Funkcja nadrzędna | T | ? | N |\n>| <WSZYSTKIE> |  | ✓ |  |\n |  |  |  |  |\n")
      << "a row without access marks no column";
}

TEST_P(UprawnieniaTest, KeysOfTheWindowsAndTheUsersRowsMakeTheListAndItsTree) {
  const std::string dlugie(90, 'D');
  for (const std::string& okno : std::vector<std::string>{"PlanWpisow", "ListaKont", "", dlugie})
    Funkcja(okno);
  Uzytkownika("jan", Okno("ListaKont"), "T");  // the same key as the window's: once
  Uzytkownika("jan", Wywolanie("ListaKont", "Usuń"), "N");
  Uzytkownika("jan", Wywolanie("ListaKont", "Dodaj"), "T");
  Uzytkownika("jan", Wywolanie("Brak", "Drukuj"), "T");  // no such window: no place in the tree
  Uzytkownika("ewa", "Import plików", "N");              // a key of its own
  Grupy("Kadry", "Klucz tylko grupy", "T");              // a group's key never joins the list
  Grupy("Kadry", Okno("ListaKont"), "N");
  Grupa("Kadry");
  EdycjaGrupy e("Kadry");
  std::vector<std::string> klucze;
  for (const auto& u : e.aUprawnienia) klucze.push_back(platform::RTrim(u.klucz) + ":" + u.dostep);
  EXPECT_EQ(klucze, (std::vector<std::string>{
                        "Import plików:?",
                        "Otworzenie okna \"" + dlugie + "\":?",
                        "Otworzenie okna \"ListaKont\":N",
                        "Otworzenie okna \"PlanWpisow\":?",
                        "Wywołanie w oknie \"Brak\" \"Drukuj\":?",
                        "Wywołanie w oknie \"ListaKont\" \"Dodaj\":?",
                        "Wywołanie w oknie \"ListaKont\" \"Usuń\":?",
                    }));
  EXPECT_EQ(e.aUprawnienia[1].klucz.size(), 108u) << "a key longer than 100 stays whole";
  EXPECT_EQ(e.aUprawnienia[2].klucz.size(), 100u) << "keys are padded to 100";
  EXPECT_EQ(Wiersze(*e.oUprawnienia),
            (std::vector<std::string>{"<WSZYSTKIE>:?", "Import plików:?", dlugie + ":?", "ListaKont:N",
                                      "PlanWpisow:?"}));
  e.oUprawnienia->idzDoPozycji(4);  // marking the window shows its calls
  EXPECT_EQ(Wiersze(*e.oPodUprawnienia), (std::vector<std::string>{"<WSZYSTKIE>:?", "Dodaj:?", "Usuń:?"}));
  EXPECT_EQ(e.nDrzewo, std::optional<size_t>(2));
  e.oUprawnienia->idzDoPozycji(1);
  EXPECT_EQ(Wiersze(*e.oPodUprawnienia), (std::vector<std::string>{"<WSZYSTKIE>:?"}));
  EXPECT_FALSE(e.nDrzewo.has_value());
}

TEST_P(UprawnieniaTest, CellsChangeTheAccessOfTheirRowsAsTheRulesSay) {
  Funkcja("ListaKont");
  Funkcja("PlanWpisow");
  Uzytkownika("jan", Wywolanie("ListaKont", "Dodaj"), "T");
  Uzytkownika("jan", Wywolanie("ListaKont", "Usuń"), "T");
  Uzytkownika("jan", Wywolanie("Brak", "Drukuj"), "T");
  EdycjaGrupy e;
  auto& rodzice = *e.oUprawnienia;
  auto& dzieci = *e.oPodUprawnienia;
  rodzice.wybierzKomorke(1, 4);  // <WSZYSTKIE>, "N": every entry and parent row, no child row
  for (const auto& u : e.aUprawnienia) EXPECT_EQ(u.dostep, "N") << u.klucz;
  EXPECT_EQ(Wiersze(rodzice), (std::vector<std::string>{"<WSZYSTKIE>:N", "ListaKont:N", "PlanWpisow:N"}));
  rodzice.idzDoPozycji(2);
  EXPECT_EQ(Wiersze(dzieci), (std::vector<std::string>{"<WSZYSTKIE>:?", "Dodaj:N", "Usuń:N"}));

  // offset 0: the current row; a selected row below moves the cursor down to it
  rodzice.wybierzKomorke(2, 2);
  EXPECT_EQ(e.Dostep(Okno("ListaKont")), "T");
  rodzice.wybierzKomorke(3, 3);
  EXPECT_EQ(rodzice.nPos, 3);
  EXPECT_EQ(e.Dostep(Okno("PlanWpisow")), "?");
  EXPECT_EQ(e.Dostep(Wywolanie("ListaKont", "Dodaj")), "N") << "a parent's change leaves its children";

  rodzice.idzDoPozycji(2);
  const struct {
    int wiersz, kolumna;
    std::vector<std::string> widac;
  } kroki[] = {
      {2, 2, {"<WSZYSTKIE>:?", "Dodaj:T", "Usuń:N"}},  // they disagree
      {3, 2, {"<WSZYSTKIE>:T", "Dodaj:T", "Usuń:T"}},  // they agree
      {1, 4, {"<WSZYSTKIE>:N", "Dodaj:N", "Usuń:N"}},  // the child <WSZYSTKIE>: every child
  };
  for (const auto& k : kroki) {
    dzieci.wybierzKomorke(k.wiersz, k.kolumna);
    EXPECT_EQ(Wiersze(dzieci), k.widac) << k.wiersz << "," << k.kolumna;
  }
  EXPECT_EQ(e.Dostep(Wywolanie("ListaKont", "Usuń")), "N");
  EXPECT_EQ(e.Dostep(Okno("ListaKont")), "T") << "a child's change leaves its window";
}

TEST_P(UprawnieniaTest, SaveWritesEveryEntryByItsExactKeyInOneTransaction) {
  Funkcja("ListaKont");
  Funkcja("Lista");  // its key begins no other: "Otworzenie okna "Lista"" vs "...ListaKont""
  Grupa("Kadry", "N");
  Grupa("Kadry2");
  Grupy("Kadry", "", "T");  // an empty key of an old row
  Grupy("Kadry", Okno("ListaKont"), "T");
  Grupy("Kadry2", Okno("Lista"), "N");       // another group's row of the key
  Grupy("Kadry", "Klucz tylko grupy", "N");  // a row of a key the list has not: left alone
  EdycjaGrupy e("Kadry");
  EXPECT_EQ(e.Dostep(Okno("Lista")), "?");
  EXPECT_EQ(e.Dostep(Okno("ListaKont")), "T");
  e.oUprawnienia->wybierzKomorke(2, 4);  // "Lista": N
  platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz zapisać wprowadzone zmiany?", true}});
  ASSERT_TRUE(e.Zapisz());
  EXPECT_EQ(RzedyGrupy("Kadry"),
            (std::vector<std::string>{":T", "Klucz tylko grupy:N", "Otworzenie okna \"Lista\":N",
                                      "Otworzenie okna \"ListaKont\":T"}));
  EXPECT_EQ(RzedyGrupy("Kadry2"), (std::vector<std::string>{"Otworzenie okna \"Lista\":N"}));
}

// The user editor over many windows and users: opening it reads each table once (no statement per key
// or per row), and its save writes in one transaction a statement per entry and a few more.
TEST_P(UprawnieniaTest, OpeningAndSavingAUserCostStatementsBoundedByTheUsersRows) {
  using platform::data::CountedStatements;
  struct Pomiar {
    long long otwarcie, zapis;
  };
  const auto pomiar = [](int okna, int uzytkownicy) {
    {
      platform::Transakcja t;
      platform::KontekstZbioru f;
      EXPECT_TRUE(f.otworz("FUNKCJE"));
      for (int i = 0; i < okna; ++i) {
        EXPECT_TRUE(platform::RecAppend());
        platform::FieldPut(kolumny::FUNKCJE::FUNKCJA, Value("Okno" + std::to_string(i)));
        platform::RecUnlock();
      }
      platform::KontekstZbioru k;
      EXPECT_TRUE(k.otworz("KUZYTKOWNIKOW"));
      for (int u = 0; u < uzytkownicy; ++u) {
        for (int i = 0; i < okna; ++i) {
          EXPECT_TRUE(platform::RecAppend());
          platform::FieldPut(kolumny::KUZYTKOWNIKOW::UZYTK, Value("u" + std::to_string(u)));
          platform::FieldPut(kolumny::KUZYTKOWNIKOW::FUNKCJA,
                             Value(platform::RTrim(Okno("Okno" + std::to_string(i)))));
          platform::FieldPut(kolumny::KUZYTKOWNIKOW::DOSTEP, Value(i % 2 ? "T" : "N"));
          platform::RecUnlock();
        }
      }
      t.commit();
    }
    DopiszWiersz("UZYTK", {{kolumny::UZYTK::UZYTK, "u1"}});
    const auto przed = CountedStatements();
    EdycjaUzytkownika e("u1");
    const auto poOtwarciu = CountedStatements();
    EXPECT_EQ(e.aUprawnienia.size(), static_cast<size_t>(okna));
    e.oUprawnienia->wybierzKomorke(1, 2);
    platform::ScriptedDialogs d({{DialogKind::Pytanie, "Czy chcesz zapisać wprowadzone zmiany?", true}});
    EXPECT_TRUE(e.Zapisz());
    const auto poZapisie = CountedStatements();
    return Pomiar{poOtwarciu.since(przed).sent(), poZapisie.since(poOtwarciu).sent()};
  };
  // 4,000 permission rows: opening walks the tables in pages (a statement per page, never one per key
  // or row); saving sends a few statements per entry (its row found, locked and written), no walk.
  const Pomiar p = pomiar(200, 20);
  EXPECT_LE(p.otwarcie, 120);
  EXPECT_LE(p.zapis, 8 * 200 + 40);
}

KSIEGI_BOTH_BACKENDS(UprawnieniaTest);

}  // namespace
}  // namespace serwer
