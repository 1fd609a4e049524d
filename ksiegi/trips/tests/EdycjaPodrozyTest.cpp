// The business-trip window on both backends: the next free number, the checks of the form (a trip
// ending before it starts or an item deductible beyond its value saves nothing), the per-diem settlement as
// the trip is typed, the save of the trip with its items (renumbered, refused over a taken number or when the
// trips cannot be read to check it, refused whole while another station holds its row or an item, a failed
// commit keeping no one from numbering), the clone and the preview.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/trips/EdycjaPodrozySluzbowej.h"
#include "ksiegi/trips/PlanPodrozySluzbowych.h"
#include "ksiegi/trips/PrzegladarkaPodrozySluzbowej.h"
#include "ksiegi/trips/dictionary/PODROZ.h"
#include "ksiegi/trips/dictionary/PODROZT.h"
#include "ksiegi/trips/tests/IleWierszy.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/Database.h"
#include "platform/data/Storage.h"
#include "platform/data/dictionary/WALUTA.h"
#include "platform/services/Firma.h"
#include "platform/services/SekcjaSieciowa.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/Wydruki.h"
#include "platform/testing/ZatwierdzenieNieudane.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi::testy {
namespace {

using platform::Array;
using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::n;
using E = EdycjaPodrozySluzbowej;
using P = PrzegladarkaPodrozySluzbowej;

class EdycjaPodrozyTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    DopiszWiersz("WALUTA", {{kolumny::WALUTA::WALUTA, "EUR"}, {kolumny::WALUTA::PRZELICZ, 1}});
    firma().aWspolnik = {{"80010100001", "Kowalski", "Jan"}};
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }
  static platform::Field& pole(E& e, int p) { return e.Pole.get<platform::Field>(p); }
  static Decimal liczba(E& e, int p) { return e.Pole[p]->PobierzDana().toNumber(); }
  std::shared_ptr<E> nowe() {
    auto e = std::make_shared<E>("Nowa podróż służbowa", 0, 0);
    EXPECT_FALSE(e->isDestroyed());
    return e;
  }
  // A trip to Germany, 1 day 10 hours, as the bookkeeper types it.
  static void wypelnij(E& e, const char* od = "11.03.2024", const char* doDnia = "12.03.2024") {
    pole(e, E::Osoba).enter("Kowalski Jan");
    pole(e, E::Kraj).enter("Niemcy");
    pole(e, E::DietaNaDobe).enter("50");
    pole(e, E::Kurs).enter("4");
    pole(e, E::DataRozpoczecia).enter(od);
    pole(e, E::CzasRozpoczecia).enter("08:00");
    pole(e, E::DataZakonczenia).enter(doDnia);
    pole(e, E::CzasZakonczenia).enter("18:00");
    pole(e, E::MiejsceWyjazdu).enter("Poznań");
    pole(e, E::Miejscowosc).enter("Berlin");
    pole(e, E::SrodekTransportu).enter("Samochód");
    pole(e, E::Cel).enter("Targi");
  }
  std::vector<std::string> pozycje(int numer) {
    std::vector<std::string> out;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM PODROZT WHERE ROK={1} AND NUMER={2}", {2024, numer})) {
      namespace t = kolumny::PODROZT;
      while (q.nastepny()) {
        out.push_back(platform::AllTrim(platform::FieldC(t::NAZWA)) + " " +
                      platform::FieldN(t::WARTOSC).toString(2) + " " +
                      platform::FieldN(t::BEZKUP_P).toString(2));
      }
    }
    return out;
  }
  void podroz(int numer) {
    namespace k = kolumny::PODROZ;
    DopiszWiersz("PODROZ", {{k::NUMER, numer},
                            {k::NAZWISKO, "Kowalski"},
                            {k::IMIE, "Jan"},
                            {k::KRAJ, "Polska"},
                            {k::DATA_ROZ, Date::fromYmd(2024, 3, 20)},
                            {k::DATA_OD, Date::fromYmd(2024, 3, 4)},
                            {k::CZAS_OD, "06:00"},
                            {k::DATA_DO, Date::fromYmd(2024, 3, 4)},
                            {k::CZAS_DO, "20:00"},
                            {k::DIETAD, n("45")},
                            {k::MIEJSCOWOS, "Kraków"},
                            {k::CEL, "Szkolenie"},
                            {k::M_WYJAZDU, "Poznań"},
                            {k::SR_TRANS, "Pociąg"},
                            {k::STAN, 0}});
    namespace t = kolumny::PODROZT;
    DopiszWiersz("PODROZT", {{t::NUMER, numer},
                             {t::NAZWA, "Bilet"},
                             {t::WARTOSC_W, n("120")},
                             {t::WALUTA, "PLN"},
                             {t::WARTOSC, n("120")},
                             {t::BEZKUP_P, n("20")}});
  }
};

TEST_P(EdycjaPodrozyTest, ANewTripTakesTheNextFreeNumber) {
  EXPECT_EQ(nowe()->Pole[E::Numer]->PobierzDana().toInt(), 1);
  podroz(41);
  podroz(7);
  EXPECT_EQ(E::wolnyNumer(), std::optional<int>(42));
  EXPECT_EQ(nowe()->Pole[E::Numer]->PobierzDana().toInt(), 42) << "the highest plus 1, not the last";
}

TEST_P(EdycjaPodrozyTest, TheFormIsCheckedInOrderAndATripEndingBeforeItStartsSavesNothing) {
  auto e = nowe();
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Pole osoby nie zostało wypełnione"}});
    d.strict();
    EXPECT_FALSE(e->Ok());
  }
  wypelnij(*e, "12.03.2024", "11.03.2024");
  {
    ScriptedDialogs d(
        {{DialogKind::Niepowodzenie, "Pole czasu trwania podróży nie zostało prawidłowo wypełnione"}});
    d.strict();
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(ile("FROM PODROZ WHERE ROK={1}"), 0);
  pole(*e, E::DataZakonczenia).enter("12.03.2024");
  pole(*e, E::CzasZakonczenia).enter("08:00");
  {
    ScriptedDialogs d(
        {{DialogKind::Niepowodzenie, "Pole czasu trwania podróży nie zostało prawidłowo wypełnione"}});
    d.strict();
    EXPECT_FALSE(e->Ok()) << "no time at all";
  }
}

TEST_P(EdycjaPodrozyTest, ThePerDiemFollowsWhatIsTyped) {
  auto e = nowe();
  wypelnij(*e);
  EXPECT_EQ(e->Pole[E::Waluta]->PobierzDana().toText(), "EUR") << "the country's currency";
  EXPECT_EQ(e->Pole.get<platform::Field>(E::CzasPodrozy).PobierzDana(), Value("1 dzień 10 godzin 0 minut"));
  EXPECT_EQ(liczba(*e, E::DietaProcent), n("150.00"));
  EXPECT_EQ(liczba(*e, E::Dieta), n("75.00"));
  EXPECT_EQ(liczba(*e, E::Razem), n("300.00"));
  pole(*e, E::Sniadania).enter("1");
  EXPECT_EQ(liczba(*e, E::Dieta), n("67.50"));
  EXPECT_EQ(liczba(*e, E::Razem), n("270.00"));
  // At home: 45 zł a day, items 120.00 and 30.50 deductible.
  pole(*e, E::Kraj).enter("Polska");
  pole(*e, E::Sniadania).enter("0");
  pole(*e, E::DataZakonczenia).enter("11.03.2024");
  pole(*e, E::CzasZakonczenia).enter("20:01");
  pole(*e, E::DietaNaDobe).enter("45");
  auto& b = e->przegladarka();
  b.aArray = {
      Value(Array{Value("Bilet"), Value(n("120")), Value("PLN"), Value(Decimal()), Value(Decimal(100))}),
      Value(Array{Value("Taxi"), Value(n("61")), Value("PLN"), Value(Decimal()), Value(Decimal(50))})};
  e->przeliczRazem();
  EXPECT_EQ(b.aArray.size(), 3U) << "a blank row to type the next item into";
  EXPECT_EQ(b.aArray.back().asArray()[P::eProcent].toNumber(), Decimal(100));
  EXPECT_EQ(liczba(*e, E::Dieta), n("45.00"));
  EXPECT_EQ(liczba(*e, E::Razem), n("195.50"));
}

TEST_P(EdycjaPodrozyTest, ATripIsSavedWithItsItemsAndRenumberedWithThem) {
  auto e = nowe();
  wypelnij(*e);
  pole(*e, E::Numer).enter("5");
  auto& b = e->przegladarka();
  b.aArray = {
      Value(Array{Value("Nocleg"), Value(n("100")), Value("EUR"), Value(n("4.3215")), Value(n("80"))}),
      P::pustyWiersz()};
  e->przeliczRazem();
  ASSERT_TRUE(e->Ok());
  EXPECT_EQ(pozycje(5), std::vector<std::string>{"Nocleg 432.15 20.00"});
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM PODROZ WHERE ROK={1} AND NUMER={2}", {2024, 5}));
  EXPECT_EQ(platform::FieldN(kolumny::PODROZ::DIETA), n("75.00"));
  EXPECT_EQ(platform::FieldN(kolumny::PODROZ::RAZEM), n("645.72"));
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::PODROZ::CZAS_DO)), "18:00");
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::PODROZ::NAZWISKO)), "Kowalski");
  EXPECT_EQ(platform::FieldN(kolumny::PODROZ::STAN), Decimal());
  const long long rekord = platform::XqlRecNo();
  q.zamknij();

  platform::KontekstZbioru podroze;
  ASSERT_TRUE(podroze.otworz("PODROZ"));
  ASSERT_TRUE(platform::GoTo(rekord));
  auto edycja = std::make_shared<E>("Edycja podróży służbowej", podroze.obszar(), rekord);
  ASSERT_EQ(edycja->przegladarka().aArray.size(), 2U);
  EXPECT_EQ(edycja->przegladarka().aArray[0].asArray()[P::eProcent].toNumber(), n("80"));
  EXPECT_EQ(edycja->przegladarka().aArray[1].asArray()[P::eProcent].toNumber(), Decimal())
      << "a loaded trip's blank row counts as no cost until changed";
  EXPECT_EQ(liczba(*edycja, E::Razem), n("645.72"));
  pole(*edycja, E::Numer).enter("7");
  ASSERT_TRUE(edycja->Ok());
  EXPECT_TRUE(pozycje(5).empty());
  EXPECT_EQ(pozycje(7), std::vector<std::string>{"Nocleg 432.15 20.00"});
}

// An item's deductible percent is the part of its value that is a cost: past 100 the trip's total would
// count more than was spent. Such a trip is refused until the percent is put right.
TEST_P(EdycjaPodrozyTest, AnItemDeductibleBeyondItsWholeValueIsRefused) {
  auto e = nowe();
  wypelnij(*e);
  auto& b = e->przegladarka();
  const auto nocleg = [](const char* procent) {
    return Value(Array{Value("Nocleg"), Value(n("100")), Value("PLN"), Value(Decimal()), Value(n(procent))});
  };
  b.aArray = {nocleg("150"), P::pustyWiersz()};
  e->przeliczRazem();
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Popraw procent KUP pozycji „Nocleg”"}});
    d.strict();
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(ile("FROM PODROZ WHERE ROK={1}"), 0);
  EXPECT_EQ(ile("FROM PODROZT WHERE ROK={1}"), 0);
  b.aArray = {nocleg("100"), P::pustyWiersz()};
  e->przeliczRazem();
  ASSERT_TRUE(e->Ok());
  EXPECT_EQ(pozycje(1), std::vector<std::string>{"Nocleg 100.00 0.00"});
}

TEST_P(EdycjaPodrozyTest, ATakenNumberIsRefusedAndNothingIsSaved) {
  podroz(3);
  auto e = nowe();
  wypelnij(*e);
  pole(*e, E::Numer).enter("3");
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Podróż służbowa o numerze 3 już istnieje w roku 2024"}});
    d.strict();
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(ile("FROM PODROZ WHERE ROK={1}"), 1);
  EXPECT_EQ(ile("FROM PODROZT WHERE ROK={1}"), 1);
}

// The trips cannot be read when the number is checked (a view stands where their table was): the save is
// refused and told, the window keeps what was typed; before, the error ended the program.
TEST_P(EdycjaPodrozyTest, ATripTableThatCannotBeReadWhenTheNumberIsCheckedIsToldAndKeepsTheForm) {
  auto e = nowe();
  wypelnij(*e);
  {
    const platform::data::Location tabela = platform::data::LocateAlias("PODROZ");
    tabela.db->execute("DROP TABLE " + tabela.table, {});
    tabela.db->execute("CREATE VIEW " + tabela.table + " AS SELECT 1 AS X", {});
  }
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Podczas zapisywania „Nowa podróż służbowa”"}});
    d.strict();
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_FALSE(e->isDestroyed());
  EXPECT_EQ(pole(*e, E::Cel).PobierzDana().toText(), "Targi") << "what was typed stays";
  EXPECT_EQ(ile("FROM PODROZT WHERE ROK={1}"), 0);
}

// Another station holds the trip's row, then one of its items: each save is refused and told, the trip
// and its items stay as they were, the trips' numbering stays free for the others, and once the item is
// let go the same window saves.
TEST_P(EdycjaPodrozyTest, ATripHeldElsewhereIsRefusedWholeAndKeepsNoOneOut) {
  podroz(4);
  platform::KontekstZbioru podroze;
  ASSERT_TRUE(podroze.otworz("PODROZ"));
  const long long rekord = platform::RecNo();
  auto e = std::make_shared<E>("Edycja podróży służbowej", podroze.obszar(), rekord);
  pole(*e, E::Miejscowosc).enter("Gdańsk");
  auto trzyma = [](const char* tabela, long long wiersz) {
    return std::make_unique<platform::testing::ChildProcess>(
        [tabela, wiersz](platform::testing::ChildLink& l) {
          if (platform::OtworzZbior(tabela) <= 0 || !platform::GoTo(wiersz) || !platform::RecLock()) return 2;
          l.ready();
          l.waitForParent();
          return 0;
        });
  };
  auto stan = [] {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM PODROZ WHERE ROK={1} AND NUMER={2}", {2024, 4})) return std::string("brak");
    return platform::AllTrim(platform::FieldC(kolumny::PODROZ::MIEJSCOWOS));
  };
  {
    auto inny = trzyma("PODROZ", rekord);
    ASSERT_TRUE(inny->waitReady());
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "innego użytkownika"}});
    d.strict();
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(stan(), "Kraków");

  long long pozycja = 0;
  {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM PODROZT WHERE ROK={1} AND NUMER={2}", {2024, 4}));
    pozycja = platform::XqlRecNo();
  }
  auto inny = trzyma("PODROZT", pozycja);
  ASSERT_TRUE(inny->waitReady());
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie,
                        "Nie można usunąć dotychczasowych pozycji podróży służbowej (mogą być teraz używane "
                        "przez innego użytkownika): podróż nie została zapisana."}});
    d.strict();
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_FALSE(e->isDestroyed()) << "the window keeps what was typed";
  EXPECT_EQ(stan(), "Kraków");
  EXPECT_EQ(pozycje(4), std::vector<std::string>{"Bilet 120.00 20.00"});
  platform::testing::ChildProcess numerujacy([](platform::testing::ChildLink&) {
    return platform::SekcjaSieciowa::wejdz(E::kSekcja, false) ? 0 : 1;
  });
  EXPECT_EQ(numerujacy.wait(), 0) << "another station can still number its trips";

  inny->release();
  EXPECT_EQ(inny->wait(), 0);
  ASSERT_TRUE(e->Ok());
  EXPECT_EQ(stan(), "Gdańsk");
  EXPECT_EQ(pozycje(4), std::vector<std::string>{"Bilet 120.00 20.00"});
}

// The commit fails after the number was checked: the user is told, nothing is saved, and another
// station can number its trips at once, not only once this window saves again or closes.
TEST_P(EdycjaPodrozyTest, AFailedCommitLetsGoOfTheNumberingAtOnce) {
  podroz(4);
  auto e = std::make_shared<platform::testing::ZatwierdzenieNieudane<E>>("Nowa podróż służbowa", 0, 0);
  wypelnij(*e);
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Zmiany wycofano"}});
    d.strict();
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_FALSE(e->isDestroyed()) << "the window keeps what was typed";
  EXPECT_EQ(ile("FROM PODROZ WHERE ROK={1}"), 1);
  EXPECT_EQ(ile("FROM PODROZT WHERE ROK={1}"), 1);
  platform::testing::ChildProcess numerujacy([](platform::testing::ChildLink&) {
    return platform::SekcjaSieciowa::wejdz(E::kSekcja, false) ? 0 : 1;
  });
  EXPECT_EQ(numerujacy.wait(), 0) << "another station can number its trips right after the failure";

  e->zawiedz = false;
  ASSERT_TRUE(e->Ok());
  EXPECT_EQ(ile("FROM PODROZ WHERE ROK={1} AND NUMER={2}", {2024, 5}), 1);
}

TEST_P(EdycjaPodrozyTest, ACloneTakesTheNextNumberAndTheItemsAndThePreviewWritesNothing) {
  podroz(1);
  auto l = std::make_shared<PlanPodrozySluzbowych>();
  ASSERT_TRUE(l->init());
  platform::GOkno().adopt(l);
  l->klonuj();
  auto* klon = dynamic_cast<E*>(platform::GOkno().windows().back());
  ASSERT_NE(klon, nullptr);
  EXPECT_EQ(klon->Pole[E::Numer]->PobierzDana().toInt(), 2);
  EXPECT_EQ(klon->Pole[E::Miejscowosc]->PobierzDana().toText(), "Kraków");
  ASSERT_TRUE(klon->Ok());
  EXPECT_EQ(pozycje(1), std::vector<std::string>{"Bilet 120.00 20.00"});
  EXPECT_EQ(pozycje(2), std::vector<std::string>{"Bilet 120.00 20.00"});

  l->Przegladarka->RefreshAll();
  l->podglad();
  auto* podglad = dynamic_cast<E*>(platform::GOkno().windows().back());
  ASSERT_NE(podglad, nullptr);
  EXPECT_FALSE(podglad->Pole[E::Osoba]->isEnabled());
  const std::string pdf = katalog() + "podroz.pdf";
  ASSERT_TRUE(podglad->drukuj(pdf));
  const std::string tekst = platform::testing::PdfText(pdf);
  EXPECT_NE(tekst.find("Bilet"), std::string::npos) << tekst;
  EXPECT_EQ(tekst.find("Lp.", tekst.find("Bilet")), std::string::npos) << "no blank item";
  podglad->Ok();
  EXPECT_EQ(ile("FROM PODROZ WHERE ROK={1}"), 2);
}

KSIEGI_BOTH_BACKENDS(EdycjaPodrozyTest);

}  // namespace
}  // namespace ksiegi::testy
