// Business trips on both backends: the per-diem rates (the published ones a company starts from and
// the lookup's rules), the trip list with its items, the printout, the filter, deletion with the items,
// and posting in the real entry editor, with and without an internal proof, the trip marked posted only
// with the document's save, never twice and never at a total changed since the document was made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleWpisu.h"
#include "ksiegi/proofs/dictionary/DWT.h"
#include "ksiegi/trips/Diety.h"
#include "ksiegi/trips/EdycjaPodrozySluzbowej.h"
#include "ksiegi/trips/PasywnaPrzegladarkaPodrozySluzbowej.h"
#include "ksiegi/trips/PlanPodrozySluzbowych.h"
#include "ksiegi/trips/dictionary/DIETY.h"
#include "ksiegi/trips/dictionary/PODROZ.h"
#include "ksiegi/trips/dictionary/PODROZT.h"
#include "ksiegi/trips/tests/IleWierszy.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WALUTA.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/services/Opcje.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/Wydruki.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/rates/Kursy.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::n;

constexpr const char* kCzyKsiegowac = "Czy chcesz od razu zaksięgować dokument?";
constexpr const char* kCzyDrukowac = "Czy chcesz teraz wydrukować dowód wewnętrzny?";

class PodrozeTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::host().opcje = std::make_shared<platform::Opcje>();
    DopiszWiersz("WALUTA", {{kolumny::WALUTA::WALUTA, "EUR"}, {kolumny::WALUTA::PRZELICZ, 1}});
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }
  void stawka(const char* kraj, Date od, const char* waluta, const char* dieta, const char* limit = "0") {
    namespace d = kolumny::DIETY;
    DopiszWiersz(
        "DIETY",
        {{d::KRAJ, kraj}, {d::DATA_OD, od}, {d::WALUTA, waluta}, {d::DIETA, n(dieta)}, {d::LIMIT, n(limit)}});
  }
  void podroz(int numer, const char* razem, const char* kraj = "Niemcy", int stan = 0,
              Date rozliczenie = Date::fromYmd(2024, 3, 15)) {
    namespace k = kolumny::PODROZ;
    DopiszWiersz("PODROZ", {{k::NUMER, numer},
                            {k::DATA_ROZ, rozliczenie},
                            {k::NAZWISKO, "Kowalski"},
                            {k::IMIE, "Jan"},
                            {k::KRAJ, kraj},
                            {k::WALUTA, "EUR"},
                            {k::KURS, n("4.0000")},
                            {k::TABELA, "052/A/NBP/2024"},
                            {k::TABELA_D, Date::fromYmd(2024, 3, 14)},
                            {k::DIETAD, n("50.00")},
                            {k::DATA_OD, Date::fromYmd(2024, 3, 11)},
                            {k::CZAS_OD, "08:00"},
                            {k::DATA_DO, Date::fromYmd(2024, 3, 12)},
                            {k::CZAS_DO, "18:00"},
                            {k::SNIADANIA, 1},
                            {k::OBIADY, 21},
                            {k::DIETA, n("75.00")},
                            {k::RAZEM, n(razem)},
                            {k::MIEJSCOWOS, "Berlin"},
                            {k::CEL, "Targi"},
                            {k::M_WYJAZDU, "Poznań"},
                            {k::SR_TRANS, "Samochód"},
                            {k::STAN, stan}});
  }
  void pozycja(int numer, const char* nazwa, const char* wartosc, const char* bezKup,
               const char* waluta = "PLN", const char* kurs = "0") {
    namespace t = kolumny::PODROZT;
    DopiszWiersz("PODROZT", {{t::NUMER, numer},
                             {t::NAZWA, nazwa},
                             {t::WARTOSC_W, n(wartosc)},
                             {t::WALUTA, waluta},
                             {t::KURS, n(kurs)},
                             {t::WARTOSC, n(wartosc)},
                             {t::BEZKUP_P, n(bezKup)}});
  }
  std::shared_ptr<PlanPodrozySluzbowych> lista() {
    auto l = std::make_shared<PlanPodrozySluzbowych>();
    EXPECT_TRUE(l->init());
    platform::GOkno().adopt(l);
    return l;
  }
  int stan(int numer) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM PODROZ WHERE ROK={1} AND NUMER={2}", {2024, numer})) return -1;
    return static_cast<int>(platform::FieldN(kolumny::PODROZ::STAN).toLongLong());
  }
  static std::string pole(EdycjaWpisu& e, PoleWpisu::Numer p) {
    return platform::AllTrim(e.Pole[p]->PobierzDana().toText());
  }
  static bool zatwierdz(EdycjaWpisu& e, std::vector<ScriptedDialogs::Step> kroki = {
                                            {DialogKind::Pytanie, kCzyKsiegowac, false}}) {
    e.Pole.get<platform::Field>(PoleWpisu::Konto).enter("201");
    ScriptedDialogs dialogi(std::move(kroki));
    return e.Ok();
  }
};

TEST_P(PodrozeTest, ACompanyStartsFromThePublishedRates) {
  struct Przypadek {
    std::string kraj;
    Date dzien;
    StawkaDiety stawka;
  };
  const Przypadek przypadki[] = {
      {"PL", Date::fromYmd(2022, 7, 28), {"PLN", n("38.00"), n("760.00")}},
      {"PL", Date::fromYmd(2022, 12, 31), {"PLN", n("38.00"), n("760.00")}},
      {"PL", Date::fromYmd(2023, 1, 1), {"PLN", n("45.00"), n("900.00")}},
      {"", Date::fromYmd(2022, 7, 27), {"PLN", n("30.00"), n("600.00")}},
      {"DE", Date::fromYmd(2020, 5, 1), {"EUR", n("49.00"), n("150.00")}},
      {"DE", Date::fromYmd(2023, 6, 1), {"EUR", n("49.00"), n("170.00")}},
      {"AT", Date::fromYmd(2022, 11, 28), {"EUR", n("52.00"), n("130.00")}},
      {"AT", Date::fromYmd(2022, 11, 29), {"EUR", n("57.00"), n("150.00")}},
      {"GB", Date::fromYmd(2022, 11, 28), {"GBP", n("35.00"), n("200.00")}},
      {"GB", Date::fromYmd(2022, 11, 29), {"GBP", n("45.00"), n("220.00")}},
      {"AO", Date::fromYmd(2022, 11, 29), {"USD", n("61.00"), n("180.00")}},
      {"NO", Date::fromYmd(2022, 11, 28), {"NOK", n("451.00"), n("1500.00")}},
      {"NO", Date::fromYmd(2024, 1, 1), {"NOK", n("496.00"), n("1650.00")}},
      {"JP", Date::fromYmd(2024, 1, 1), {"JPY", n("7532.00"), n("22000.00")}},
      {"RS", Date::fromYmd(2020, 1, 1), {"EUR", n("40.00"), n("100.00")}},
      {"ME", Date::fromYmd(2020, 1, 1), {"EUR", n("40.00"), n("100.00")}},
      {"CD", Date::fromYmd(2024, 1, 1), {"USD", n("66.00"), n("220.00")}},
      // Greece is EL in the books: the code the trip's country field gives.
      {podstawy::KodKraju::kod("Grecja"), Date::fromYmd(2020, 1, 1), {"EUR", n("48.00"), n("140.00")}},
      {podstawy::KodKraju::kod("Grecja"), Date::fromYmd(2023, 1, 1), {"EUR", n("50.00"), n("160.00")}},
      // A country the tables do not list takes their rate of the others; before them none applies.
      {"CG", Date::fromYmd(2020, 1, 1), {"EUR", n("41.00"), n("140.00")}},
      {"BO", Date::fromYmd(2024, 1, 1), {"EUR", n("41.00"), n("140.00")}},
      {"BO", Date::fromYmd(2013, 2, 28), {}},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.kraj + " " + platform::FormatujDate(c.dzien, "DD.MM.RRRR"));
    EXPECT_EQ(Diety::pobierz(c.kraj, c.dzien), c.stawka);
  }
  const int wiersze = ile("FROM DIETY", {});
  EXPECT_GT(wiersze, 40);
  Diety::pobierz(std::string("PL"), Date::fromYmd(2024, 1, 1));
  EXPECT_EQ(ile("FROM DIETY", {}), wiersze) << "filled once";
}

TEST_P(PodrozeTest, TheRateIsTheLatestRowBeforeTheDayElseTheOtherCountriesOne) {
  stawka("DE", Date::fromYmd(2013, 3, 1), "EUR", "41", "100");
  stawka("DE", Date::fromYmd(2023, 1, 1), "EUR", "49", "150");
  stawka("**", Date::fromYmd(2010, 1, 1), "USD", "35", "110");
  stawka("GB", Date::fromYmd(2000, 1, 1), "GBP", "10");
  stawka("CZ", Date::fromYmd(2013, 1, 1), "CZK", "900");
  stawka("CZ", Date::fromYmd(2020, 1, 1), "", "1000");
  stawka("PL", Date::fromYmd(2022, 7, 27), "PLN", "38");
  struct Przypadek {
    std::optional<std::string> kraj;
    Date dzien;
    StawkaDiety stawka;
  };
  const StawkaDiety inne{"USD", n("35"), n("110")};
  const Przypadek przypadki[] = {
      {"DE", Date::fromYmd(2023, 1, 1), {"EUR", n("41"), n("100")}},
      {"DE", Date::fromYmd(2023, 1, 2), {"EUR", n("49"), n("150")}},
      {"DE", Date::fromYmd(2013, 3, 1), inne},
      {"FR", Date::fromYmd(2024, 1, 1), inne},
      {"GB", Date::fromYmd(2024, 1, 1), inne},
      {"CZ", Date::fromYmd(2024, 1, 1), inne},
      {"CZ", Date::fromYmd(2019, 1, 1), {"CZK", n("900"), n("0")}},
      {"**", Date::fromYmd(2005, 1, 1), {}},
      {"", Date::fromYmd(2024, 1, 1), {"PLN", n("38"), n("0")}},
      {std::nullopt, Date::fromYmd(2024, 1, 1), {"PLN", n("38"), n("0")}},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.kraj.value_or("(brak)") + " " + platform::FormatujDate(c.dzien, "DD.MM.RRRR"));
    EXPECT_EQ(Diety::pobierz(c.kraj, c.dzien), c.stawka);
  }
  EXPECT_EQ(ile("FROM DIETY", {}), 7) << "a table of its own rows is left as it is";
}

TEST_P(PodrozeTest, TheListShowsTheTripsAndTheItemsOfTheOneUnderTheCursor) {
  podroz(1, "300.00");
  pozycja(1, "Bilet", "120.00", "0");
  podroz(2, "45.50", "Polska");
  auto l = lista();
  auto& p = *l->Przegladarka;
  ASSERT_EQ(p.rows().size(), 2U);
  EXPECT_EQ(p.current(), p.rows()[1].recno) << "the cursor on the last trip";
  EXPECT_EQ(l->pozycje().aArray.size(), 1U) << "one blank row for a trip without items";
  EXPECT_EQ(p.stopka()[6].toNumber(), n("345.50"));
  EXPECT_EQ(p.rows()[1].cells[8], Value("Nie"));
  p.up();
  ASSERT_EQ(l->pozycje().aArray.size(), 1U);
  EXPECT_EQ(l->pozycje().aArray[0].asArray()[0], Value("Bilet"));
  EXPECT_EQ(l->pozycje().aArray[0].asArray()[5].toNumber(), Decimal(100));
}

TEST_P(PodrozeTest, PostingWithoutAProofFillsTheEditorAndMarksTheTripOnlyWithTheSavedDocument) {
  podroz(7, "215.00");
  auto l = lista();
  EdycjaWpisu* e = l->ksieguj(false);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(pole(*e, PoleWpisu::Kontrahent), kKontrahentPodrozy);
  EXPECT_EQ(pole(*e, PoleWpisu::NumerDokumentu), "Podróż służbowa nr 7/2024");
  EXPECT_EQ(pole(*e, PoleWpisu::Opis), "Podróż służbowa");
  EXPECT_EQ(e->Pole[PoleWpisu::Razem]->PobierzDana().toNumber(), n("215.00"));
  EXPECT_EQ(e->Pole[PoleWpisu::Rejestr]->PobierzDana().toNumber(), Decimal());
  EXPECT_FALSE(e->moznaZmienicRodzajRejestru);
  EXPECT_EQ(e->Pole[PoleWpisu::DataDokumentu]->PobierzDana(), Value(Date::fromYmd(2024, 3, 15)));
  EXPECT_EQ(e->Pole[PoleWpisu::DataZdarzenia]->PobierzDana(), Value(Date::fromYmd(2024, 3, 15)));
  EXPECT_EQ(stan(7), 0) << "not before the document is saved";
  ASSERT_TRUE(zatwierdz(*e));
  EXPECT_EQ(stan(7), 1);
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {2024, "Podróż służbowa nr 7/2024"}));
  EXPECT_EQ(platform::FieldN(kolumny::WPISY::BRUTTO), n("215.00"));
}

TEST_P(PodrozeTest, PostingWithAProofGivesItTheDeductiblePartsOfTheItemsAndThePerDiemFirst) {
  podroz(7, "215.00");
  pozycja(7, "Nocleg", "200.00", "30");
  pozycja(7, "Parking", "50.00", "100");
  auto l = lista();
  EdycjaWpisu* e = l->ksieguj(true);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(pole(*e, PoleWpisu::NumerDokumentu), "DW 1/03/2024");
  EXPECT_EQ(pole(*e, PoleWpisu::Opis), "Podróż służbowa Nr 7/2024");
  ASSERT_TRUE(zatwierdz(
      *e, {{DialogKind::Pytanie, kCzyDrukowac, false}, {DialogKind::Pytanie, kCzyKsiegowac, false}}));
  EXPECT_EQ(stan(7), 1);
  std::vector<std::pair<std::string, std::string>> dwt;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM DWT WHERE ROK={1}", {2024})) {
    while (q.nastepny())
      dwt.emplace_back(platform::AllTrim(platform::FieldC(kolumny::DWT::NAZWA)),
                       platform::FieldN(kolumny::DWT::CENA).toString(2));
  }
  EXPECT_EQ(dwt, (std::vector<std::pair<std::string, std::string>>{
                     {"Podróż służbowa Nr 7/2024", "75.00"}, {"Nocleg", "140.00"}, {"Parking", "0.00"}}));
}

TEST_P(PodrozeTest, TwoEditorsOnOneTripMakeOneDocument) {
  podroz(1, "10.00");
  auto l = lista();
  EdycjaWpisu* pierwszy = l->ksieguj(false);
  EdycjaWpisu* drugi = l->ksieguj(false);
  ASSERT_TRUE(pierwszy && drugi);
  ASSERT_TRUE(zatwierdz(*pierwszy));
  EXPECT_FALSE(zatwierdz(*drugi, {{DialogKind::Pytanie, "został już wprowadzony", true},
                                  {DialogKind::Niepowodzenie,
                                   "Nie można zaksięgować podróży służbowej, która jest już zaksięgowana"}}));
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}"), 1);
  EXPECT_EQ(stan(1), 1);
}

TEST_P(PodrozeTest, ATripDeletedWhileItsDocumentIsOpenRefusesTheDocument) {
  podroz(1, "10.00");
  pozycja(1, "Bilet", "10.00", "0");
  pozycja(1, "Taxi", "5.00", "0");
  auto l = lista();
  EdycjaWpisu* e = l->ksieguj(false);
  ASSERT_NE(e, nullptr);
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć podróż służbową numer 1?", true}});
    dialogi.strict();
    l->usun();
  }
  EXPECT_EQ(ile("FROM PODROZT WHERE ROK={1}"), 0) << "the items go with the trip";
  EXPECT_FALSE(zatwierdz(*e, {{DialogKind::Niepowodzenie, "podróż została w międzyczasie usunięta"}}));
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}"), 0);
}

// The trip is changed in its own window while its document waits in the entry editor: the document,
// made out for the old total, is refused and the trip stays unposted, to be posted anew at its new total.
TEST_P(PodrozeTest, ATripChangedWhileItsDocumentIsOpenRefusesTheDocument) {
  firma().aWspolnik = {{"80010100001", "Kowalski", "Jan"}};
  podroz(1, "215.00");
  auto l = lista();
  EdycjaWpisu* e = l->ksieguj(false);
  ASSERT_NE(e, nullptr);
  l->edytuj();
  auto* edycja = dynamic_cast<EdycjaPodrozySluzbowej*>(platform::GOkno().windows().back());
  ASSERT_NE(edycja, nullptr);
  edycja->Pole.get<platform::Field>(EdycjaPodrozySluzbowej::Obiady).enter("0");
  ASSERT_TRUE(edycja->Ok());
  EXPECT_FALSE(zatwierdz(*e, {{DialogKind::Niepowodzenie, "została w międzyczasie zmieniona"}}));
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}"), 0);
  EXPECT_EQ(stan(1), 0);

  EdycjaWpisu* ponownie = l->ksieguj(false);
  ASSERT_NE(ponownie, nullptr);
  EXPECT_EQ(ponownie->Pole[PoleWpisu::Razem]->PobierzDana().toNumber(), n("270.00"));
  ASSERT_TRUE(zatwierdz(*ponownie));
  EXPECT_EQ(stan(1), 1);
}

TEST_P(PodrozeTest, APostedTripIsNotPostedAgainUntilItsStateIsChanged) {
  podroz(1, "10.00", "Niemcy", 1);
  auto l = lista();
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie,
                              "Nie można zaksięgować podróży służbowej, która jest już zaksięgowana"}});
    dialogi.strict();
    EXPECT_EQ(l->ksieguj(true), nullptr);
  }
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "zmienić stan zaksięgowania podróży służbowej", false},
                             {DialogKind::Pytanie, "zmienić stan zaksięgowania podróży służbowej", true}});
    dialogi.strict();
    l->zmienStanKsiegowania();
    EXPECT_EQ(stan(1), 1) << "no";
    l->zmienStanKsiegowania();
    EXPECT_EQ(stan(1), 0);
  }
  EXPECT_EQ(l->Przegladarka->rows()[0].cells[8], Value("Nie"));
}

TEST_P(PodrozeTest, ThePrintoutHoldsThePerDiemTheMealsTheItemsAndTheTotal) {
  podroz(1, "440.00");
  pozycja(1, "Nocleg", "50.00", "0", "EUR", "4.0000");
  pozycja(1, "Bilet kolejowy", "40.00", "0");
  podroz(2, "45.00", "Polska");
  auto l = lista();
  l->ZmienZaznaczenie();
  l->Przegladarka->up();
  l->ZmienZaznaczenie();
  const std::string pdf = katalog() + "podroze.pdf";
  ASSERT_TRUE(l->drukujPozycje(pdf));
  const std::string tekst = platform::testing::PdfText(pdf);
  for (const char* czesc :
       {"Rozliczenie podróży służbowej nr 1/2024", "Rozliczenie podróży służbowej nr 2/2024", "Jan Kowalski",
        "1 dzień 10 godzin 0 minut", "1 śniadanie, 21 obiadów", "Dieta", "75,00 EUR", "Nocleg", "200,00",
        "Bilet kolejowy", "Razem do rozliczenia: 440,00 zł", "Słownie: czterysta czterdzieści"}) {
    EXPECT_NE(tekst.find(czesc), std::string::npos) << czesc << "\n" << tekst;
  }
}

TEST_P(PodrozeTest, TheFilterKeepsTheTripsOfThePersonCountryAndDates) {
  podroz(1, "1.00", "Niemcy", 0, Date::fromYmd(2024, 3, 1));
  podroz(2, "2.00", "Francja ", 0, Date::fromYmd(2024, 3, 31));
  podroz(3, "3.00", "Niemcy", 0, Date::fromYmd(2024, 4, 1));
  auto l = lista();
  auto wiersze = [&l] { return l->Przegladarka->rows().size(); };
  EXPECT_EQ(wiersze(), 3U) << "nothing filtered when the window opens";
  l->aktualizujFiltr(std::array<bool, 4>{false, false, true, true});
  EXPECT_EQ(wiersze(), 2U) << "the booking month, bounds inclusive";
  l->aktualizujFiltr(std::array<bool, 4>{false, true, false, false},
                     std::array<Value, 4>{Value(""), Value("Francja"), Value(Date()), Value(Date())});
  EXPECT_EQ(wiersze(), 1U) << "the country trimmed on both sides";
  l->aktualizujFiltr(std::array<bool, 4>{true, false, false, false},
                     std::array<Value, 4>{Value("Kowalski Jan"), Value(""), Value(Date()), Value(Date())});
  EXPECT_EQ(wiersze(), 3U);
  l->aktualizujFiltr(std::array<bool, 4>{});
  EXPECT_EQ(wiersze(), 3U);
}

KSIEGI_BOTH_BACKENDS(PodrozeTest);

}  // namespace
}  // namespace ksiegi::testy
