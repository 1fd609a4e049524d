// Internal proofs on both backends: the editor (a new proof with its items, the total to the grosz in a
// foreign currency, the refusals, a number taken after the check, renumbering), the preview, the list
// (its columns and tab, the state switch, deleting with the items, cloning into this and the next
// year) and the posting in the real entry editor (the setters' document, the proof marked only with
// the saved document and never twice, cancel, the refusals of a posted proof).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleWpisu.h"
#include "ksiegi/notes/tests/ZatwierdzenieWpisu.h"
#include "ksiegi/proofs/NumeracjaDowodowWewnetrznych.h"
#include "ksiegi/proofs/PasywnaPrzegladarkaDowodowWewnetrznych.h"
#include "ksiegi/proofs/PoleNumeruDowoduWewnetrznego.h"
#include "ksiegi/proofs/PrzegladarkaDowodowWewnetrznych.h"
#include "ksiegi/proofs/dictionary/DWT.h"
#include "ksiegi/proofs/windows/EdycjaDowoduWewnetrznego.h"
#include "ksiegi/proofs/windows/KsiegowanieDowoduWewnetrznego.h"
#include "ksiegi/proofs/windows/PlanDowodowWewnetrznych.h"
#include "ksiegi/proofs/windows/PodgladDowoduWewnetrznego.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DW.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Opcje.h"
#include "platform/services/SekcjaSieciowa.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/Wydruki.h"
#include "platform/testing/ZatwierdzenieNieudane.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEWYBIORCZE.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::n;
using E = EdycjaDowoduWewnetrznego;
using B = PrzegladarkaDowodowWewnetrznych;
namespace d = kolumny::DW;
namespace t = kolumny::DWT;

constexpr const char* kCzyKsiegowac = "Czy chcesz teraz zaksięgować dowód wewnętrzny?";
constexpr const char* kCzyDrukowac = "Czy chcesz teraz wydrukować dowód wewnętrzny?";

struct Pozycja {
  std::string nazwa;
  std::string ilosc;
  std::string cena;
  bool operator==(const Pozycja&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Pozycja& p) {
  return o << p.nazwa << " " << p.ilosc << " x " << p.cena;
}

class DowodyWewnetrzneTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::host().opcje = std::make_shared<platform::Opcje>();
    DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, kKontrahentDowodowWewnetrznych},
                            {kolumny::KLIENT::NAZWA_PEL, "Księgowanie dowodów wewnętrznych"}});
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }
  // Types an item into the list's blank row, as a user does: the name, then quantity and price.
  static void dopisz(E& e, const std::string& nazwa, const std::string& ilosc, const std::string& cena) {
    auto& b = dynamic_cast<B&>(e.przegladarka());
    b.goBottom();
    const int wiersz = b.nPos;
    const auto wpisz = [&](int kolumna, const std::string& tekst) {
      b.colPos = kolumna;
      b.idzDoPozycji(wiersz);
      b.oznacz();
      dynamic_cast<platform::Field&>(*b.komorka()).enter(tekst);
    };
    wpisz(B::Nazwa, nazwa);
    wpisz(B::Ilosc, ilosc);
    wpisz(B::Cena, cena);
  }
  static Decimal razem(E& e) { return e.Pole[E::Razem]->PobierzDana().toNumber(); }
  static std::vector<Pozycja> pozycje(int rok, int miesiac, int numer) {
    std::vector<Pozycja> out;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, numer})) {
      while (q.nastepny()) {
        out.push_back({platform::AllTrim(platform::FieldC(t::NAZWA)), platform::FieldN(t::ILOSC).toString(3),
                       platform::FieldN(t::CENA).toString(4)});
      }
    }
    return out;
  }
  // The proof's columns as trimmed text; empty when there is no such proof.
  static std::map<std::string, std::string> dowod(int rok, int miesiac, int numer) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, numer})) return {};
    return {{"RAZEM", platform::FieldN(d::RAZEM).toString(2)},
            {"WALUTA", platform::AllTrim(platform::FieldC(d::WALUTA))},
            {"KURS", platform::FieldN(d::KURS).toString(4)},
            {"TABELA", platform::AllTrim(platform::FieldC(d::TABELA))},
            {"UWAGI", platform::AllTrim(platform::FieldC(d::UWAGI))},
            {"STAN", std::to_string(platform::FieldN(d::STAN).toLongLong())}};
  }
  static int ile(const char* tabela, int rok = 2024) {
    int ile = 0;
    platform::KontekstZbioru q;
    if (q.zapytanie(std::string("FROM ") + tabela + " WHERE ROK={1}", {rok})) {
      while (q.nastepny()) ++ile;
    }
    return ile;
  }
  // A stored proof of March with its items; answers its record number, its DW area left on it.
  static long long zapisany(int numer, const std::vector<Pozycja>& p, const char* razem = "10.00",
                            const char* waluta = "", const char* kurs = "0", int stan = 0, int miesiac = 3) {
    for (const auto& x : p) {
      DopiszWiersz("DWT", {{t::MIESIAC, miesiac},
                           {t::NUMER, numer},
                           {t::NAZWA, x.nazwa},
                           {t::ILOSC, n(x.ilosc)},
                           {t::CENA, n(x.cena)}});
    }
    return platform::testing::DopiszWierszBiezacy(
        "DW", {{d::MIESIAC, miesiac},
               {d::NUMER, numer},
               {d::DATA, Date::fromYmd(2024, 3, 10)},
               {d::RAZEM, n(razem)},
               {d::WALUTA, waluta},
               {d::KURS, n(kurs)},
               {d::TABELA, Value(*waluta ? "049/A/NBP/2024" : "")},
               {d::TABELA_D, *waluta ? Date::fromYmd(2024, 3, 8) : Date()},
               {d::STAN, stan}});
  }
  std::shared_ptr<PlanDowodowWewnetrznych> lista() {
    auto l = std::make_shared<PlanDowodowWewnetrznych>();
    EXPECT_TRUE(l->init());
    platform::GOkno().adopt(l);
    return l;
  }
  static int stan(int numer) { return std::stoi(dowod(2024, 3, numer)["STAN"]); }
};

TEST_P(DowodyWewnetrzneTest, ANewForeignProofIsSavedWithItsItemsAndItsTotalToTheGrosz) {
  zapisany(1, {{"A", "1", "5"}});
  E e("Wprowadzanie nowego dowodu wewnętrznego", 0, 0);
  e.show();
  EXPECT_EQ(e.Pole.get<PoleNumeruDowoduWewnetrznego>(E::Numer).pobierzDana(),
            (std::array<int, 3>{2024, 3, 2}));
  EXPECT_FALSE(e.Pole[E::Kurs]->isEnabled());
  e.Pole[E::Waluta]->UstawDana(Value("EUR"));
  e.zmianaWaluty();
  e.Pole.get<platform::Field>(E::Kurs).enter("4.30");
  dopisz(e, "Materiały biurowe", "3", "0.333");
  dopisz(e, "Znaczki", "3", "0.333");
  EXPECT_EQ(e.przegladarka().aArray.size(), 3U) << "a blank row follows the items";
  EXPECT_EQ(razem(e), n("8.60")) << "each item 1.00 EUR, 4.30 zł";
  EXPECT_EQ(e.przegladarka().colCount(), 7) << "the value in złoty shown";
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, kCzyKsiegowac, false}, {DialogKind::Pytanie, kCzyDrukowac, false}});
    dialogi.strict();
    ASSERT_TRUE(e.Ok());
  }
  EXPECT_EQ(dowod(2024, 3, 2)["RAZEM"], "8.60");
  EXPECT_EQ(dowod(2024, 3, 2)["WALUTA"], "EUR");
  EXPECT_EQ(dowod(2024, 3, 2)["STAN"], "0");
  EXPECT_EQ(pozycje(2024, 3, 2),
            (std::vector<Pozycja>{{"Materiały biurowe", "3.000", "0.3330"}, {"Znaczki", "3.000", "0.3330"}}));
}

TEST_P(DowodyWewnetrzneTest, ARefusedProofWritesNothingAndKeepsTheWindow) {
  struct Przypadek {
    const char* nazwa;
    std::vector<Pozycja> pozycje;
    const char* numer;  // typed into the number, "" leaves the offered one
    const char* komunikat;
  };
  const std::vector<Przypadek> przypadki = {
      {"no item", {}, "", "Proszę wprowadzić przynajmniej jedną pozycję"},
      {"zero total", {{"A", "0", "5"}}, "", "Wartość dowodu wewnętrznego nie może być zerowa"},
      {"number 0", {{"A", "1", "5"}}, "0", "Proszę wprowadzić numer dowodu wewnętrznego"},
      {"number held", {{"A", "1", "5"}}, "7", "Dokument z takim numerem już istnieje"},
  };
  zapisany(7, {{"X", "1", "10"}});
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    E e("Wprowadzanie nowego dowodu wewnętrznego", 0, 0);
    e.show();
    for (const auto& x : p.pozycje) dopisz(e, x.nazwa, x.ilosc, x.cena);
    if (*p.numer) e.Pole.get<PoleNumeruDowoduWewnetrznego>(E::Numer).poleNumeru().enter(p.numer);
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, p.komunikat}});
    dialogi.strict();
    EXPECT_FALSE(e.Ok());
    dialogi.finish();
    EXPECT_FALSE(e.isDestroyed());
    EXPECT_EQ(ile("DW"), 1);
    EXPECT_EQ(ile("DWT"), 1);
  }
}

// Another user saves proof 1 of March between this window's check of the number and its save.
class EdycjaZWyscigiem : public E {
 public:
  using E::E;
  bool PolaWypelnione() override {
    const bool ok = E::PolaWypelnione();
    DopiszWiersz("DW", {{d::MIESIAC, 3}, {d::NUMER, 1}});
    return ok;
  }
};

TEST_P(DowodyWewnetrzneTest, ANumberTakenAfterTheCheckIsRefusedAtTheSave) {
  EdycjaZWyscigiem e("Wprowadzanie nowego dowodu wewnętrznego", 0, 0);
  e.show();
  dopisz(e, "A", "1", "5");
  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Dokument z takim numerem już istnieje"}});
  dialogi.strict();
  EXPECT_FALSE(e.Ok());
  dialogi.finish();
  EXPECT_FALSE(e.isDestroyed());
  EXPECT_EQ(ile("DW"), 1) << "no empty row left";
  EXPECT_EQ(ile("DWT"), 0);
}

// The commit fails after the number was checked: the user is told, nothing is saved, and another
// station can number its proofs at once, not only once this window saves again or closes.
TEST_P(DowodyWewnetrzneTest, AFailedCommitLetsGoOfTheNumberingAtOnce) {
  platform::testing::ZatwierdzenieNieudane<E> e("Wprowadzanie nowego dowodu wewnętrznego", 0, 0);
  e.show();
  dopisz(e, "A", "1", "5");
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Zmiany wycofano"}});
    dialogi.strict();
    EXPECT_FALSE(e.Ok());
  }
  EXPECT_FALSE(e.isDestroyed()) << "the window keeps what was typed";
  EXPECT_EQ(ile("DW"), 0);
  EXPECT_EQ(ile("DWT"), 0);
  platform::testing::ChildProcess numerujacy([](platform::testing::ChildLink&) {
    return platform::SekcjaSieciowa::wejdz(NumeracjaDowodowWewnetrznych::kSekcja, false) ? 0 : 1;
  });
  EXPECT_EQ(numerujacy.wait(), 0) << "another station can number its proofs right after the failure";

  e.zawiedz = false;
  ScriptedDialogs dialogi(
      {{DialogKind::Pytanie, kCzyKsiegowac, false}, {DialogKind::Pytanie, kCzyDrukowac, false}});
  ASSERT_TRUE(e.Ok());
  EXPECT_EQ(pozycje(2024, 3, 1), (std::vector<Pozycja>{{"A", "1.000", "5.0000"}}));
}

TEST_P(DowodyWewnetrzneTest, RenumberingMovesTheItemsAndTheTotalFollowsDeletes) {
  const long long r = zapisany(4, {{"A", "1", "4"}, {"B", "2", "3"}});
  E e("Edycja dowodu wewnętrznego", platform::Wybrany(), r);
  EXPECT_EQ(e.przegladarka().aArray.size(), 3U);
  EXPECT_EQ(razem(e), n("10.00"));
  auto& b = dynamic_cast<B&>(e.przegladarka());
  b.idzDoPozycji(1);
  b.key(B::kUsun);
  EXPECT_EQ(razem(e), n("6.00"));
  b.goBottom();
  b.key(B::kUsun);
  EXPECT_EQ(b.aArray.size(), 2U) << "the blank row stays";
  e.Pole.get<PoleNumeruDowoduWewnetrznego>(E::Numer).poleNumeru().enter("9");
  ScriptedDialogs dialogi(
      {{DialogKind::Pytanie, kCzyKsiegowac, false}, {DialogKind::Pytanie, kCzyDrukowac, false}});
  dialogi.strict();
  ASSERT_TRUE(e.Ok());
  EXPECT_TRUE(pozycje(2024, 3, 4).empty());
  EXPECT_EQ(pozycje(2024, 3, 9), (std::vector<Pozycja>{{"B", "2.000", "3.0000"}}));
  EXPECT_EQ(dowod(2024, 3, 9)["RAZEM"], "6.00");
}

TEST_P(DowodyWewnetrzneTest, ThePreviewShowsTheStoredTotalDisabledAndPrintsIt) {
  const long long r = zapisany(3, {{"Fracht", "1", "100"}}, "999.99", "EUR", "4.3012");
  PodgladDowoduWewnetrznego p("Podgląd dowodu wewnętrznego", platform::Wybrany(), r);
  EXPECT_EQ(razem(p), n("999.99"));
  for (int pole = E::Numer; pole <= E::Kurs; ++pole) EXPECT_FALSE(p.Pole[pole]->isEnabled()) << pole;
  EXPECT_EQ(p.przegladarka().aArray.size(), 1U) << "no blank row";
  const std::string pdf = katalog() + "dowod.pdf";
  ASSERT_TRUE(p.drukuj(pdf));
  const std::string tekst = platform::testing::PdfText(pdf);
  for (const char* czesc :
       {"Dowód wewnętrzny nr 3/03/2024", "Fracht", "EUR 4,3012, Tabela 049/A/NBP/2024 z dnia 08.03.2024",
        "999,99", "Słownie: dziewięćset dziewięćdziesiąt dziewięć"}) {
    EXPECT_NE(tekst.find(czesc), std::string::npos) << czesc << "\n" << tekst;
  }
  ScriptedDialogs dialogi;
  dialogi.strict();
  EXPECT_TRUE(p.Ok());
  EXPECT_EQ(dowod(2024, 3, 3)["RAZEM"], "999.99");
}

TEST_P(DowodyWewnetrzneTest, TheListShowsTheProofsAndTheItemsOfTheOneUnderTheCursor) {
  zapisany(1, {{"A", "1", "10"}});
  zapisany(2, {{"B", "1", "100"}}, "430.00", "EUR", "4.3");
  auto l = lista();
  auto& p = *l->Przegladarka;
  ASSERT_EQ(p.rows().size(), 2U);
  EXPECT_EQ(p.rows()[0].cells[0], Value("1/03/2024"));
  EXPECT_EQ(p.rows()[1].cells[4], Value("Nie"));
  EXPECT_EQ(p.current(), p.rows()[1].recno) << "the cursor on the last proof";
  EXPECT_EQ(l->pozycje().aArray.size(), 1U);
  EXPECT_EQ(l->pozycje().colCount(), 7) << "a foreign proof's value in złoty";
  p.up();
  EXPECT_EQ(B::nazwa(l->pozycje().aArray[0]), "A");
  EXPECT_EQ(l->pozycje().colCount(), 6);
}

TEST_P(DowodyWewnetrzneTest, AStateSwitchAndAPostedProofOpeningInThePreview) {
  zapisany(1, {{"A", "1", "10"}}, "10.00", "", "0", 1);
  auto l = lista();
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Nie można edytować zaksięgowanego dowodu wewnętrznego"},
         {DialogKind::Powiadomienie, "Dowód wewnętrzny jest już zaksięgowany"}});
    dialogi.strict();
    l->Edytuj();
    EXPECT_EQ(l->ksieguj(), nullptr);
  }
  l->itemSelected();
  EXPECT_EQ(platform::GOkno().active()->className(), "PodgladDowoduWewnetrznego");
  platform::GOkno().active()->destroy();
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "zmienić stan zaksięgowania dowodu wewnętrznego", false},
                             {DialogKind::Pytanie, "zmienić stan zaksięgowania dowodu wewnętrznego", true}});
    dialogi.strict();
    l->zmienStanKsiegowania();
    EXPECT_EQ(stan(1), 1) << "no";
    l->zmienStanKsiegowania();
    EXPECT_EQ(stan(1), 0);
  }
  l->itemSelected();
  EXPECT_EQ(platform::GOkno().active()->className(), "EdycjaDowoduWewnetrznego");
}

TEST_P(DowodyWewnetrzneTest, DeletingTakesTheItemsOfThatMonthOnly) {
  zapisany(5, {{"Luty", "1", "1"}}, "1.00", "", "0", 0, 2);
  zapisany(5, {{"A", "1", "1"}, {"B", "1", "2"}});
  auto l = lista();
  ScriptedDialogs dialogi(
      {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć dowód wewnętrzny numer 5/03/2024?", true}});
  dialogi.strict();
  l->usun();
  EXPECT_EQ(ile("DW"), 1);
  EXPECT_TRUE(pozycje(2024, 3, 5).empty());
  EXPECT_EQ(pozycje(2024, 2, 5).size(), 1U);
}

// The list still shows proof 5 when another window renumbers it to 9: deleting "5" must neither take
// proof 9 without its items nor leave them behind for the next proof numbered 9.
TEST_P(DowodyWewnetrzneTest, DeletingAProofChangedSinceTheListReadItIsRefused) {
  const long long r = zapisany(5, {{"A", "1", "1"}});
  auto l = lista();
  {
    E inne("Edycja dowodu wewnętrznego", 0, r);
    inne.Pole.get<PoleNumeruDowoduWewnetrznego>(E::Numer).poleNumeru().enter("9");
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, kCzyKsiegowac, false}, {DialogKind::Pytanie, kCzyDrukowac, false}});
    ASSERT_TRUE(inne.Ok());
  }
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "chcesz usunąć dowód wewnętrzny numer", true},
                           {DialogKind::Niepowodzenie, "w międzyczasie inny użytkownik zmienił"}});
  dialogi.strict();
  l->usun();
  dialogi.finish();
  EXPECT_EQ(ile("DW"), 1);
  EXPECT_EQ(pozycje(2024, 3, 9), (std::vector<Pozycja>{{"A", "1.000", "1.0000"}}));
}

TEST_P(DowodyWewnetrzneTest, ACloneTakesTheSourceUnderTheNextNumberOfThisOrAnotherYear) {
  zapisany(9, {{"Z", "1", "1"}});
  const long long r = zapisany(4, {{"A", "2", "5"}}, "10.00", "EUR", "4.5");
  auto l = lista();
  ASSERT_TRUE(l->Przegladarka->idzDoRekordu(r));
  l->klonuj();  // one year with data: no chooser
  auto* klon = dynamic_cast<E*>(platform::GOkno().active());
  ASSERT_NE(klon, nullptr);
  EXPECT_EQ(klon->title(), "Klonowanie dowodu wewnętrznego");
  EXPECT_EQ(klon->Pole.get<PoleNumeruDowoduWewnetrznego>(E::Numer).pobierzDana(),
            (std::array<int, 3>{2024, 3, 10}));
  EXPECT_EQ(razem(*klon), n("45.00"));
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, kCzyKsiegowac, false}, {DialogKind::Pytanie, kCzyDrukowac, false}});
    dialogi.strict();
    ASSERT_TRUE(klon->Ok());
  }
  EXPECT_EQ(pozycje(2024, 3, 10), (std::vector<Pozycja>{{"A", "2.000", "5.0000"}}));
  EXPECT_EQ(pozycje(2024, 3, 4).size(), 1U) << "the source whole";

  utworzRok(2025);
  DopiszWiersz("DW", {{d::MIESIAC, 3}, {d::NUMER, 1}}, 2025);
  ASSERT_TRUE(l->Przegladarka->idzDoRekordu(r));
  l->klonujDoRoku(2025);
  klon = dynamic_cast<E*>(platform::GOkno().active());
  ASSERT_NE(klon, nullptr);
  EXPECT_EQ(klon->rok(), 2025);
  EXPECT_EQ(klon->Pole.get<PoleNumeruDowoduWewnetrznego>(E::Numer).pobierzDana(),
            (std::array<int, 3>{2025, 3, 2}));
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "Dowód wewnętrzny został utworzony w 2025 roku"},
                             {DialogKind::Pytanie, kCzyDrukowac, false}});
    dialogi.strict();
    ASSERT_TRUE(klon->Ok());
  }
  EXPECT_EQ(pozycje(2025, 3, 2), (std::vector<Pozycja>{{"A", "2.000", "5.0000"}}));
  EXPECT_EQ(dowod(2025, 3, 2)["RAZEM"], "45.00");
  EXPECT_EQ(ile("DW", 2024), 3) << "nothing more in the accounting year";
  EXPECT_EQ(platform::Wybrany(), l->WorkSpace);
}

TEST_P(DowodyWewnetrzneTest, PostingFillsTheEntryEditorAndMarksTheProofOnlyWithTheSavedDocument) {
  struct Przypadek {
    std::vector<Pozycja> pozycje;
    const char* razem;
    const char* waluta;
    const char* kurs;
    const char* opis;
    const char* uwagi;
  };
  int numer = 0;
  for (const auto& c : {Przypadek{{{"Delegacja", "1", "123.45"}}, "123.45", "", "0", "Delegacja", ""},
                        Przypadek{{{"A", "1", "50"}, {"B", "1", "50"}},
                                  "430.00",
                                  "EUR",
                                  "4.3",
                                  "",
                                  "Tabela 049/A/NBP/2024 z dnia 08.03.2024"}}) {
    SCOPED_TRACE(c.razem);
    zapisany(++numer, c.pozycje, c.razem, c.waluta, c.kurs);
    auto l = lista();
    EdycjaWpisu* e = l->ksieguj();
    ASSERT_NE(e, nullptr);
    const std::string nr = "DW " + std::to_string(numer) + "/03/2024";
    EXPECT_EQ(pole(*e, PoleWpisu::Kontrahent), kKontrahentDowodowWewnetrznych);
    EXPECT_EQ(pole(*e, PoleWpisu::NumerDokumentu), nr);
    EXPECT_EQ(pole(*e, PoleWpisu::Opis), c.opis);
    EXPECT_EQ(pole(*e, PoleWpisu::Uwagi), c.uwagi);
    EXPECT_EQ(e->Pole[PoleWpisu::Razem]->PobierzDana().toNumber(), n(c.razem));
    EXPECT_EQ(e->Pole[PoleWpisu::Rejestr]->PobierzDana().toNumber(), Decimal());
    EXPECT_FALSE(e->moznaZmienicRodzajRejestru);
    EXPECT_EQ(e->Pole[PoleWpisu::DataDokumentu]->PobierzDana(), Value(Date::fromYmd(2024, 3, 10)));
    EXPECT_EQ(stan(numer), 0) << "not before the document is saved";
    ASSERT_TRUE(zatwierdz(*e));
    EXPECT_EQ(stan(numer), 1);
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {2024, nr}));
    EXPECT_EQ(platform::FieldN(kolumny::WPISY::BRUTTO), n(c.razem));
  }
}

TEST_P(DowodyWewnetrzneTest, ACancelledDocumentLeavesTheProofAndTwoEditorsMakeOneDocument) {
  zapisany(1, {{"A", "1", "10"}});
  auto l = lista();
  EdycjaWpisu* e = l->ksieguj();
  ASSERT_NE(e, nullptr);
  e->Anuluj();
  EXPECT_EQ(stan(1), 0);
  EXPECT_EQ(ile("WPISY"), 0);
  EdycjaWpisu* pierwszy = l->ksieguj();
  EdycjaWpisu* drugi = l->ksieguj();
  ASSERT_TRUE(pierwszy && drugi);
  ASSERT_TRUE(zatwierdz(*pierwszy));
  EXPECT_FALSE(zatwierdz(*drugi, {{DialogKind::Pytanie, "został już wprowadzony", true},
                                  {DialogKind::Niepowodzenie, "Dowód wewnętrzny jest już zaksięgowany"}}));
  EXPECT_EQ(ile("WPISY"), 1);
  EXPECT_EQ(stan(1), 1);
}

// The document took the proof's total when its editor opened; a proof changed before the document is
// saved no longer matches it and is not marked posted.
TEST_P(DowodyWewnetrzneTest, AProofChangedWhileItsDocumentIsOpenRefusesTheDocument) {
  const long long r = zapisany(1, {{"A", "1", "10"}});
  auto l = lista();
  EdycjaWpisu* e = l->ksieguj();
  ASSERT_NE(e, nullptr);
  {
    E edycja("Edycja dowodu wewnętrznego", l->WorkSpace, r);
    edycja.show();
    dopisz(edycja, "B", "1", "10");
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, kCzyKsiegowac, false}, {DialogKind::Pytanie, kCzyDrukowac, false}});
    ASSERT_TRUE(edycja.Ok());
  }
  ASSERT_EQ(dowod(2024, 3, 1)["RAZEM"], "20.00");
  EXPECT_EQ(e->Pole[PoleWpisu::Razem]->PobierzDana().toNumber(), n("10.00"));
  EXPECT_FALSE(zatwierdz(*e, {{DialogKind::Niepowodzenie, "został w międzyczasie zmieniony"}}));
  EXPECT_EQ(ile("WPISY"), 0) << "no document of the old total";
  EXPECT_EQ(stan(1), 0);
  EdycjaWpisu* ponownie = l->ksieguj();
  ASSERT_NE(ponownie, nullptr);
  EXPECT_EQ(ponownie->Pole[PoleWpisu::Razem]->PobierzDana().toNumber(), n("20.00"));
  ASSERT_TRUE(zatwierdz(*ponownie));
  EXPECT_EQ(stan(1), 1);
}

// Another station holds the proof: the user is told the state stays, not left to guess.
TEST_P(DowodyWewnetrzneTest, AStateSwitchOfAHeldProofTellsTheUser) {
  const long long r = zapisany(1, {{"A", "1", "10"}});
  auto l = lista();
  platform::testing::ChildProcess trzyma([r](platform::testing::ChildLink& link) {
    platform::OtworzZbior("DW");
    if (!platform::GoTo(r) || !platform::RecLock()) return 1;
    link.ready();
    link.waitForParent();
    return 0;
  });
  ASSERT_TRUE(trzyma.waitReady());
  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "używany przez innego użytkownika"}});
  dialogi.strict();
  l->zmienStanKsiegowania(false);
  dialogi.finish();
  trzyma.release();
  EXPECT_EQ(trzyma.wait(), 0);
  EXPECT_EQ(stan(1), 0);
}

// Under monthly numbering the month is part of the proof's number: a month outside the year makes a
// number no month of the books holds.
TEST_P(DowodyWewnetrzneTest, AMonthOutsideTheYearIsRefused) {
  for (const char* miesiac : {"13", "0"}) {
    SCOPED_TRACE(miesiac);
    E e("Wprowadzanie nowego dowodu wewnętrznego", 0, 0);
    e.show();
    dopisz(e, "A", "1", "5");
    e.Pole.get<PoleNumeruDowoduWewnetrznego>(E::Numer).poleMiesiaca()->enter(miesiac);
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Proszę wprowadzić miesiąc dowodu wewnętrznego"}});
    dialogi.strict();
    EXPECT_FALSE(e.Ok());
    dialogi.finish();
    EXPECT_FALSE(e.isDestroyed());
    EXPECT_EQ(ile("DW"), 0);
    EXPECT_EQ(ile("DWT"), 0);
  }
  // A proof of the years numbered without months keeps its month 0 when it is edited.
  const long long r = zapisany(4, {{"A", "1", "10"}}, "10.00", "", "0", 0, 0);
  E e("Edycja dowodu wewnętrznego", platform::Wybrany(), r);
  dopisz(e, "B", "1", "5");
  ScriptedDialogs dialogi(
      {{DialogKind::Pytanie, kCzyKsiegowac, false}, {DialogKind::Pytanie, kCzyDrukowac, false}});
  dialogi.strict();
  ASSERT_TRUE(e.Ok());
  EXPECT_EQ(dowod(2024, 0, 4)["RAZEM"], "15.00");
}

TEST_P(DowodyWewnetrzneTest, AnEmptyListDoesNothing) {
  auto l = lista();
  ScriptedDialogs dialogi;
  dialogi.strict();
  l->Edytuj();
  l->podglad();
  l->klonuj();
  l->itemSelected();
  EXPECT_EQ(l->ksieguj(), nullptr);
  l->zmienStanKsiegowania();
  l->usun();
  EXPECT_FALSE(l->drukujDowod());
  EXPECT_EQ(platform::GOkno().active(), l.get());
}

KSIEGI_BOTH_BACKENDS(DowodyWewnetrzneTest);

}  // namespace
}  // namespace ksiegi::testy
