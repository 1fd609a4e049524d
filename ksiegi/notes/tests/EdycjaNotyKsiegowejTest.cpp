// The accounting-note editor, on both backends: a new note typed in and saved with its items, the
// refusals (no item, a zero total, number 0, a number taken meanwhile), a failed commit keeping no one
// from numbering, renumbering and cloning, the total to the grosz, a foreign note keeping its rate, and
// the item list's keys and cells.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ksiegi/notes/EdycjaNotyKsiegowej.h"
#include "ksiegi/notes/NumeracjaNotKsiegowych.h"
#include "ksiegi/notes/PoleNumeruNotyKsiegowej.h"
#include "ksiegi/notes/PrzegladarkaNotKsiegowych.h"
#include "ksiegi/notes/dictionary/NKS.h"
#include "ksiegi/notes/dictionary/NKST.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/SekcjaSieciowa.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/ZatwierdzenieNieudane.h"
#include "platform/ui/KOMORKAZOPISEM.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEWYBIORCZE.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleZwijane.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using E = EdycjaNotyKsiegowej;
using P = PrzegladarkaNotKsiegowych;

struct Pozycja {
  std::string nazwa;
  std::string cena;
  bool operator==(const Pozycja&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Pozycja& p) { return o << p.nazwa << " " << p.cena; }

class EdycjaNotyKsiegowejTest : public platform::testing::FirmaTestowa {
 protected:
  void TearDown() override {
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }
  // Types an item into the list's empty row, as a user does: the name, then the amount.
  static void dopisz(E& e, const std::string& nazwa, const std::string& kwota) {
    P& b = e.przegladarka();
    b.colPos = P::Tresc;
    b.goBottom();
    const int wiersz = b.nPos;
    b.oznacz();
    dynamic_cast<platform::Field&>(*b.komorka()).enter(nazwa);
    b.colPos = P::Kwota;
    b.idzDoPozycji(wiersz);
    b.oznacz();
    dynamic_cast<platform::Field&>(*b.komorka()).enter(kwota);
  }
  static Decimal razem(E& e) { return e.Pole[E::Razem]->PobierzDana().toNumber(); }
  std::vector<Pozycja> pozycje(int miesiac, int numer) {
    std::vector<Pozycja> out;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM NKST WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {2024, miesiac, numer})) {
      namespace t = kolumny::NKST;
      while (q.nastepny()) {
        out.push_back({platform::AllTrim(platform::FieldC(t::NAZWA)), platform::FieldN(t::CENA).toString(2)});
      }
    }
    return out;
  }
  // The note's columns as trimmed text; empty when there is no such note.
  std::map<std::string, std::string> nota(int miesiac, int numer) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM NKS WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {2024, miesiac, numer}))
      return {};
    namespace k = kolumny::NKS;
    return {{"RAZEM", platform::FieldN(k::RAZEM).toString(2)},
            {"NAZWA_SKR", platform::AllTrim(platform::FieldC(k::NAZWA_SKR))},
            {"WALUTA", platform::AllTrim(platform::FieldC(k::WALUTA))},
            {"KURS", platform::FieldN(k::KURS).toString(4)},
            {"TABELA", platform::AllTrim(platform::FieldC(k::TABELA))},
            {"TABELA_D", platform::FieldD(k::TABELA_D).toDtos()},
            {"NOTA", platform::FieldL(k::NOTA) ? "T" : "F"},
            {"KONTO", platform::AllTrim(platform::FieldC(k::KONTO))}};
  }
  int ile(const char* tabela) {
    int n = 0;
    platform::KontekstZbioru q;
    if (q.zapytanie(std::string("FROM ") + tabela + " WHERE ROK={1}", {2024})) {
      while (q.nastepny()) ++n;
    }
    return n;
  }
  // A stored note with its items, its NKS area left selected on it; answers its record number.
  long long zapisana(int miesiac, int numer, const std::vector<Pozycja>& p, const Value& waluta = Value(""),
                     const Value& kurs = Value(Decimal())) {
    namespace t = kolumny::NKST;
    for (const auto& x : p) {
      DopiszWiersz("NKST", {{t::MIESIAC, miesiac},
                            {t::NUMER, numer},
                            {t::NAZWA, x.nazwa},
                            {t::CENA, platform::testing::n(x.cena)}});
    }
    namespace k = kolumny::NKS;
    return platform::testing::DopiszWierszBiezacy("NKS", {{k::MIESIAC, miesiac},
                                                          {k::NUMER, numer},
                                                          {k::DATA, Date::fromYmd(2024, 3, 10)},
                                                          {k::RAZEM, platform::testing::n("10.00")},
                                                          {k::NOTA, true},
                                                          {k::WALUTA, waluta},
                                                          {k::KURS, kurs},
                                                          {k::TABELA, Value("049/A/NBP/2024")},
                                                          {k::TABELA_D, Date::fromYmd(2024, 3, 8)},
                                                          {k::STAN, 0}});
  }
};

TEST_P(EdycjaNotyKsiegowejTest, ANewNoteIsSavedWithItsItemsUnderTheNextFreeNumber) {
  DopiszWiersz("NKS", {{kolumny::NKS::MIESIAC, 3}, {kolumny::NKS::NUMER, 1}});
  E e("Wprowadzanie nowej noty księgowej", 0, 0);
  e.show();
  EXPECT_EQ(e.Pole.get<PoleNumeruNotyKsiegowej>(E::Numer).pobierzDana(), (std::array<int, 3>{2024, 3, 2}));
  EXPECT_EQ(e.Pole[E::Typ]->PobierzDana(), Value(E::Uznaniowa));
  for (int p : {E::Konto, E::TerminPlatnosci, E::Kurs, E::Razem}) EXPECT_FALSE(e.Pole[p]->isEnabled()) << p;
  ASSERT_EQ(e.przegladarka().aArray.size(), 1U);

  dopisz(e, "Odsetki za zwłokę", "12.50");
  dopisz(e, "Koszty upomnienia", "7.25");
  EXPECT_EQ(e.przegladarka().aArray.size(), 3U) << "an empty row follows the items";
  EXPECT_EQ(razem(e), platform::testing::n("19.75"));
  e.Pole.get<platform::PoleZwijane>(E::Typ).pick("Nota obciążeniowa");
  EXPECT_TRUE(e.Pole[E::Konto]->isEnabled());
  dynamic_cast<platform::Field&>(*e.Pole[E::Konto]).enter("12 1020 1026 0000 1102 0000 0000");
  {
    ScriptedDialogs dialogi;
    dialogi.strict();
    ASSERT_TRUE(e.Ok());
  }
  EXPECT_EQ(nota(3, 2)["RAZEM"], "19.75");
  EXPECT_EQ(nota(3, 2)["NOTA"], "F");
  EXPECT_EQ(nota(3, 2)["KONTO"], "12 1020 1026 0000 1102 0000 0000");
  EXPECT_EQ(pozycje(3, 2),
            (std::vector<Pozycja>{{"Odsetki za zwłokę", "12.50"}, {"Koszty upomnienia", "7.25"}}));
}

TEST_P(EdycjaNotyKsiegowejTest, ARefusedNoteWritesNothingAndKeepsTheWindow) {
  struct Przypadek {
    const char* nazwa;
    std::vector<Pozycja> pozycje;
    const char* numer;  // typed into the number, "" leaves the offered one
    const char* komunikat;
    const char* miesiac = "";  // typed into the number's month, "" leaves the offered one
  };
  const std::vector<Przypadek> przypadki = {
      {"no item", {}, "", "Proszę wprowadzić przynajmniej jedną pozycję"},
      {"zero total", {{"A", "0"}, {"B", "0"}}, "", "Wartość noty księgowej nie może być zerowa"},
      {"number 0", {{"A", "5"}}, "0", "Proszę wprowadzić numer noty księgowej"},
      {"number held", {{"A", "5"}}, "7", "Dokument z takim numerem już istnieje"},
      {"month 13", {{"A", "5"}}, "", "Proszę wprowadzić miesiąc noty księgowej od 1 do 12", "13"},
      {"month 0", {{"A", "5"}}, "", "Proszę wprowadzić miesiąc noty księgowej od 1 do 12", "0"},
  };
  DopiszWiersz("NKS", {{kolumny::NKS::MIESIAC, 3}, {kolumny::NKS::NUMER, 7}});
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    E e("Wprowadzanie nowej noty księgowej", 0, 0);
    e.show();
    for (const auto& x : p.pozycje) dopisz(e, x.nazwa, x.cena);
    if (*p.numer) e.Pole.get<PoleNumeruNotyKsiegowej>(E::Numer).poleNumeru().enter(p.numer);
    if (*p.miesiac) e.Pole.get<PoleNumeruNotyKsiegowej>(E::Numer).poleMiesiaca()->enter(p.miesiac);
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, p.komunikat}});
    dialogi.strict();
    EXPECT_FALSE(e.Ok());
    dialogi.finish();
    EXPECT_FALSE(e.isDestroyed());
    EXPECT_EQ(ile("NKS"), 1);
    EXPECT_EQ(ile("NKST"), 0);
  }
}

// Another user saves note 1 of March between this window's check of the number and its save.
class EdycjaZWyscigiem : public E {
 public:
  using E::E;
  bool PolaWypelnione() override {
    const bool ok = E::PolaWypelnione();
    DopiszWiersz("NKS", {{kolumny::NKS::MIESIAC, 3}, {kolumny::NKS::NUMER, 1}});
    return ok;
  }
};

TEST_P(EdycjaNotyKsiegowejTest, ANumberTakenAfterTheCheckIsRefusedAtTheSave) {
  EdycjaZWyscigiem e("Wprowadzanie nowej noty księgowej", 0, 0);
  e.show();
  dopisz(e, "A", "5");
  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Dokument z takim numerem już istnieje"}});
  dialogi.strict();
  EXPECT_FALSE(e.Ok());
  dialogi.finish();
  EXPECT_FALSE(e.isDestroyed());
  EXPECT_EQ(ile("NKS"), 1) << "no empty row left";
  EXPECT_EQ(ile("NKST"), 0);
}

// The commit fails after the number was checked: nothing is saved, and another station can number its
// notes at once, not only once this window saves again or closes.
TEST_P(EdycjaNotyKsiegowejTest, AFailedCommitLetsGoOfTheNumberingAtOnce) {
  platform::testing::ZatwierdzenieNieudane<E> e("Wprowadzanie nowej noty księgowej", 0, 0);
  e.show();
  dopisz(e, "A", "5");
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Zmiany wycofano"}});
    dialogi.strict();
    EXPECT_FALSE(e.Ok());
  }
  EXPECT_FALSE(e.isDestroyed()) << "the window keeps what was typed";
  EXPECT_EQ(ile("NKS"), 0);
  EXPECT_EQ(ile("NKST"), 0);
  platform::testing::ChildProcess numerujacy([](platform::testing::ChildLink&) {
    return platform::SekcjaSieciowa::wejdz(NumeracjaNotKsiegowych::kSekcja, false) ? 0 : 1;
  });
  EXPECT_EQ(numerujacy.wait(), 0) << "another station can number its notes right after the failure";

  e.zawiedz = false;
  ASSERT_TRUE(e.Ok());
  EXPECT_EQ(pozycje(3, 1), (std::vector<Pozycja>{{"A", "5.00"}}));
}

TEST_P(EdycjaNotyKsiegowejTest, RenumberingMovesTheItemsAndACloneLeavesTheSourceWhole) {
  const long long r = zapisana(3, 4, {{"A", "4.00"}, {"B", "6.00"}});
  const int obszar = platform::Wybrany();
  {
    E e("Edycja noty księgowej", obszar, r);
    EXPECT_EQ(e.przegladarka().aArray.size(), 3U);
    e.Pole.get<PoleNumeruNotyKsiegowej>(E::Numer).poleNumeru().enter("9");
    ScriptedDialogs dialogi;
    dialogi.strict();
    ASSERT_TRUE(e.Ok());
  }
  EXPECT_TRUE(pozycje(3, 4).empty());
  EXPECT_EQ(pozycje(3, 9), (std::vector<Pozycja>{{"A", "4.00"}, {"B", "6.00"}}));
  {
    platform::Wybierz(obszar);
    ASSERT_TRUE(platform::GoTo(r));
    E klon("Klonowanie noty księgowej", obszar, 0);
    klon.wstawDane();
    klon.kolejnyWolny();
    EXPECT_EQ(klon.Pole.get<PoleNumeruNotyKsiegowej>(E::Numer).numer(), 10);
    ScriptedDialogs dialogi;
    dialogi.strict();
    ASSERT_TRUE(klon.Ok());
  }
  EXPECT_EQ(pozycje(3, 9), (std::vector<Pozycja>{{"A", "4.00"}, {"B", "6.00"}}));
  EXPECT_EQ(pozycje(3, 10), (std::vector<Pozycja>{{"A", "4.00"}, {"B", "6.00"}}));
  EXPECT_EQ(ile("NKS"), 2);
}

TEST_P(EdycjaNotyKsiegowejTest, AForeignNoteReopenedAndSavedKeepsItsRate) {
  const long long r =
      zapisana(3, 2, {{"Fracht", "100.00"}}, Value("EUR"), Value(platform::testing::n("4.3012")));
  E e("Edycja noty księgowej", platform::Wybrany(), r);
  EXPECT_TRUE(e.Pole[E::Kurs]->isEnabled());
  EXPECT_EQ(e.Pole.get<platform::POLEZLOTOWKI>(E::Razem).unit(), "EUR");
  e.Pole[E::Uwagi]->UstawDana(Value("poprawione"));
  ScriptedDialogs dialogi;
  dialogi.strict();
  ASSERT_TRUE(e.Ok());
  const auto n = nota(3, 2);
  EXPECT_EQ(n.at("KURS"), "4.3012");
  EXPECT_EQ(n.at("TABELA"), "049/A/NBP/2024");
  EXPECT_EQ(n.at("TABELA_D"), Date::fromYmd(2024, 3, 8).toDtos());
  EXPECT_EQ(n.at("RAZEM"), "100.00") << "the total is recomputed from the items";
}

TEST_P(EdycjaNotyKsiegowejTest, TheTotalIsTheSumOfItemsToTheGroszAndFollowsDeletes) {
  E e("Wprowadzanie nowej noty księgowej", 0, 0);
  e.show();
  for (const char* k : {"0.33", "0.33", "0.34"}) dopisz(e, "X", k);
  EXPECT_EQ(razem(e), platform::testing::n("1.00"));
  P& b = e.przegladarka();
  EXPECT_THROW(dopisz(e, "Y", "0.333"), platform::UiError) << "an amount takes two decimals";
  b.idzDoPozycji(4);
  b.key(P::kUsun);
  EXPECT_EQ(b.aArray.size(), 4U) << "the row without an amount goes";
  b.idzDoPozycji(1);
  b.key(P::kUsun);
  EXPECT_EQ(razem(e), platform::testing::n("0.67"));
  b.goBottom();
  b.key(P::kUsun);
  EXPECT_EQ(b.aArray.size(), 3U) << "the empty row stays";
  // A row whose name is emptied leaves the total and the list.
  b.idzDoPozycji(1);
  b.colPos = P::Tresc;
  b.oznacz();
  dynamic_cast<platform::Field&>(*b.komorka()).enter("");
  EXPECT_EQ(razem(e), platform::testing::n("0.34"));
  EXPECT_EQ(b.aArray.size(), 2U);
}

TEST_P(EdycjaNotyKsiegowejTest, TheCellsOfTheItemList) {
  E e("Wprowadzanie nowej noty księgowej", 0, 0);
  e.show();
  dopisz(e, "A", "2");
  P& b = e.przegladarka();
  b.idzDoPozycji(2);
  b.colPos = P::Kwota;
  b.oznacz();
  EXPECT_FALSE(b.komorka()->isEnabled()) << "no amount before a name";
  b.colPos = P::Lp;
  b.idzDoPozycji(1);
  b.oznacz();
  EXPECT_FALSE(b.komorka()->isEnabled());
  EXPECT_EQ(b.komorka()->PobierzDana(), Value(1));
  b.colPos = 4;
  EXPECT_FALSE(b.oznacz());
  b.colPos = P::Tresc;
  b.idzDoPozycji(1);
  b.key(P::kWstaw);
  EXPECT_EQ(b.nPos, 2);
  auto& opis = dynamic_cast<platform::KOMORKAZOPISEM&>(*b.komorka());
  opis.enter("B");
  b.idzDoPozycji(2);
  b.oznacz();
  dynamic_cast<platform::KOMORKAZOPISEM&>(*b.komorka()).zmienOpis("opis pozycji B");
  EXPECT_EQ(P::opis(b.aArray[1]), "opis pozycji B");
  EXPECT_EQ(P::nazwa(b.aArray[1]), "B");
}

KSIEGI_BOTH_BACKENDS(EdycjaNotyKsiegowejTest);

}  // namespace
}  // namespace ksiegi::testy
