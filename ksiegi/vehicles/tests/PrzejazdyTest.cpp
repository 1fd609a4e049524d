// The mileage logs on both backends: the odometer's running readings of a VAT log (by trip date,
// only the changed rows written), a new trip's start reading, the trip editors' checks and values,
// the rates per kilometre by date and kind, and the log editor's number, kind and closing rules.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/vehicles/EdycjaEwidencjiPrzejazdow.h"
#include "ksiegi/vehicles/EdycjaPrzejazdu.h"
#include "ksiegi/vehicles/EdycjaPrzejazduDlaPotrzebVAT.h"
#include "ksiegi/vehicles/EdycjaPrzejazduOgolnego.h"
#include "ksiegi/vehicles/dictionary/POJAZD.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "ksiegi/vehicles/dictionary/STAWKI.h"
#include "ksiegi/vehicles/dictionary/TRASY.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/SekcjaSieciowa.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::n;
namespace p = kolumny::PRZEJAZ;
namespace ew = kolumny::PRZEJAZEW;
using V = EdycjaPrzejazduDlaPotrzebVAT;
using O = EdycjaPrzejazduOgolnego;

// Drives the trip and log editors the way a user would: a test appends rows straight to the
// tables, opens an editor, types into its fields, scripts the dialogs it expects and then reads
// the stored rows back. SetUp gives each test three vehicles and four logs, and the numbers in the
// tests rest on them: VAT log V starts at 500.00 km on KR 1, G is a general log on the same car, M
// is on KR 3 of kind 3, and Z is on KR 7 of kind 7. The editors work on the area held by trasy_,
// so that member has to stay open as long as a window does.
class PrzejazdyTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it is asked about here
    // before rows are written.
    if (IsSkipped()) return;
    DopiszWiersz("POJAZD", {{kolumny::POJAZD::NUMER_REJ, "KR 1"},
                            {kolumny::POJAZD::RODZAJ, 2},
                            {kolumny::POJAZD::KIEROWCA, "Jan Kowalski"}});
    DopiszWiersz("POJAZD", {{kolumny::POJAZD::NUMER_REJ, "KR 3"}, {kolumny::POJAZD::RODZAJ, 3}});
    DopiszWiersz("POJAZD", {{kolumny::POJAZD::NUMER_REJ, "KR 7"}, {kolumny::POJAZD::RODZAJ, 7}});
    log("V", 1, "KR 1", "500.00", Date::fromYmd(2024, 1, 1));
    log("G", 0, "KR 1");
    log("M", 0, "KR 3");
    log("Z", 0, "KR 7");
  }
  void TearDown() override {
    // Windows go first, while the tables and the company they work on are still there for them.
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }
  // The defaults give a general log what it needs: a start reading of 0 and an empty start date.
  // Only the VAT logs of these tests pass a reading.
  static void log(const char* numer, int rodzaj, const char* pojazd, const char* licznik = "0",
                  Date start = {}) {
    DopiszWiersz("PRZEJAZEW", {{ew::NR_EW, std::string(numer)},
                               {ew::RODZAJ, rodzaj},
                               {ew::NUMER_REJ, std::string(pojazd)},
                               {ew::LICZNIK_S, n(licznik)},
                               {ew::DATA_S, start}});
  }
  // Writes the row directly, past the editor and its checks, so a test can store a reading that is
  // wrong or still 0 and see what the recomputation makes of it.
  static long long przejazd(const char* numer, Date data, const char* km, const char* licznik = "0") {
    return DopiszWiersz("PRZEJAZ", {{p::NR_EW, std::string(numer)},
                                    {p::DATA_PRZ, data},
                                    {p::CEL, "Klient"},
                                    {p::TRASA, "Kraków - Tarnów"},
                                    {p::ODLEGLOSC, n(km)},
                                    {p::LICZNIK_K, n(licznik)}});
  }
  // The log's trips as "date km reading", in the order driven.
  static std::vector<std::string> odczyty(const char* numer) {
    std::vector<std::string> w;
    platform::KontekstZbioru q;
    // ID settles the order of trips on one date, so the expected lists stay the same on both
    // backends. The year is fixed at 2024, which leaves rows of 2023 out.
    if (q.zapytanie("FROM PRZEJAZ WHERE ROK={1} AND NR_EW={2} ORDER BY DATA_PRZ, ID",
                    {2024, std::string(numer)})) {
      while (q.nastepny()) {
        w.push_back(platform::FieldD(p::DATA_PRZ).toIso() + " " + platform::FieldN(p::ODLEGLOSC).toString(2) +
                    " " + platform::FieldN(p::LICZNIK_K).toString(2));
      }
    }
    return w;
  }
  // A trip editor on the trips' table, for the log given.
  template <class T>
  std::shared_ptr<T> edytor(const char* numer, long long rekord = 0) {
    EXPECT_TRUE(trasy_.otworz("PRZEJAZ"));
    // With a record given, the cursor has to stand on it before the editor is built; 0 stands for
    // a new trip.
    if (rekord > 0) platform::XqlDbGoto(rekord);
    auto e = std::make_shared<T>("Nowy przejazd", trasy_.obszar(), rekord, nullptr);
    platform::GOkno().adopt(e).show();
    // The tests read the vehicle, the driver and the start reading straight after this helper, so
    // the log's number has to be set before it returns.
    e->NumerEwidencji(std::string(numer));
    return e;
  }
  static void wpisz(platform::OknoEdycji& e, int pole, const std::string& tekst) {
    e.Pole.get<platform::Field>(pole).enter(tekst);
  }
  static long long ile() {
    platform::KontekstZbioru t;
    // A table that fails to open gives -1, which a test expecting 0 rows cannot mistake for an
    // empty table.
    return t.otworz("PRZEJAZ") ? platform::LastRec() : -1;
  }
  static Decimal liczba(platform::OknoEdycji& e, int pole) { return e.Pole[pole]->PobierzDana().toNumber(); }

  platform::KontekstZbioru trasy_;
};

TEST_P(PrzejazdyTest, ReadingsRunOnByTripDateAndOnlyChangedRowsAreWritten) {
  // The later trip is stored first, so row order and date order differ. From 500.00 the readings
  // are 500.00 + 10.25 = 510.25 and 510.25 + 20.50 = 530.75, which the rows already hold.
  przejazd("V", Date::fromYmd(2024, 3, 10), "20.50", "530.75");
  przejazd("V", Date::fromYmd(2024, 3, 2), "10.25", "510.25");
  przejazd("G", Date::fromYmd(2024, 3, 1), "99.00", "1.00");
  // The trailing blanks are deliberate: a number padded to its column's width has to find the same
  // log.
  ASSERT_TRUE(V::przelicz("V  "));
  EXPECT_EQ(odczyty("V"), (std::vector<std::string>{"2024-03-02 10.25 510.25", "2024-03-10 20.50 530.75"}));
  EXPECT_EQ(odczyty("G"), (std::vector<std::string>{"2024-03-01 99.00 1.00"})) << "another log untouched";
  EXPECT_EQ(V::LicznikPoczatkowy("V"), n("530.75")) << "the latest trip's end, whatever its row";
  // A trip placed between the two, with reading 0, gets 510.25 + 4.00 = 514.25 and moves the one
  // after it to 514.25 + 20.50 = 534.75.
  przejazd("V", Date::fromYmd(2024, 3, 5), "4.00");
  ASSERT_TRUE(V::przelicz("V"));
  EXPECT_EQ(odczyty("V"), (std::vector<std::string>{"2024-03-02 10.25 510.25", "2024-03-05 4.00 514.25",
                                                    "2024-03-10 20.50 534.75"}));
  // An unknown log yields zero and not an error; a general log simply gives the reading its last
  // trip has stored.
  EXPECT_EQ(V::LicznikPoczatkowy("BRAK"), Decimal());
  EXPECT_EQ(V::LicznikPoczatkowy("G"), n("1.00"));
}

TEST_P(PrzejazdyTest, AVatTripsEndReadingFollowsItsDistanceAndCannotFallBelowTheStart) {
  auto e = edytor<V>("V");
  EXPECT_EQ(liczba(*e, V::kLicznikPoczatkowy), n("500.00")) << "a log without trips starts at its reading";
  EXPECT_EQ(e->Pole[V::kKierowca]->PobierzDana().toText(), "Jan Kowalski");
  wpisz(*e, V::kOdleglosc, "20,50");
  EXPECT_EQ(liczba(*e, V::kLicznikKoncowy), n("520.50"));
  // The dependence runs both ways: a typed end reading sets the distance, here 490 - 500 = -10.00.
  // The negative distance is shown while typing, and the save is what refuses it.
  wpisz(*e, V::kLicznikKoncowy, "490");
  EXPECT_EQ(liczba(*e, V::kOdleglosc), n("-10.00"));
  wpisz(*e, V::kData, "05.03.2024");
  wpisz(*e, V::kCel, "Klient");
  wpisz(*e, V::kTrasa, "Kraków - Tarnów");
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "nie może być niższy"}});
    d.strict();
    EXPECT_FALSE(e->Ok());
  }
  // The refused save must leave no row behind, and the same window is then corrected and saved.
  EXPECT_EQ(ile(), 0);
  // 569.60 - 500.00 = 69.60, the comma being accepted as the decimal sign.
  wpisz(*e, V::kLicznikKoncowy, "569,6");
  EXPECT_EQ(liczba(*e, V::kOdleglosc), n("69.60"));
  ASSERT_TRUE(e->Ok());
  EXPECT_EQ(odczyty("V"), (std::vector<std::string>{"2024-03-05 69.60 569.60"}));
}

TEST_P(PrzejazdyTest, AnEarlierDateAsksAndYesPutsTheLatestDateBack) {
  przejazd("V", Date::fromYmd(2024, 3, 10), "10.00", "510.00");
  auto e = edytor<V>("V");
  // The start offered is the end of the latest trip, 510.00, although the trip entered next will
  // be dated before it.
  EXPECT_EQ(liczba(*e, V::kLicznikPoczatkowy), n("510.00"));
  wpisz(*e, V::kData, "09.03.2024");
  wpisz(*e, V::kCel, "Klient");
  wpisz(*e, V::kTrasa, "Kraków");
  wpisz(*e, V::kOdleglosc, "5");
  {
    // Answering yes accepts the correction: the save stops, returns false and leaves the date
    // field at 10.03.2024, so the user has to save again.
    ScriptedDialogs d({{DialogKind::Pytanie, "nie wcześniejszej niż 10.03.2024", true}});
    d.strict();
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_EQ(e->Pole[V::kData]->PobierzDana().toDate(), Date::fromYmd(2024, 3, 10));
  wpisz(*e, V::kData, "09.03.2024");
  {
    // Answering no keeps the earlier date and saves. The recomputation then overrides the reading
    // the editor worked out from 510.00: 500.00 + 5.00 = 505.00, and the older row moves to
    // 515.00.
    ScriptedDialogs d({{DialogKind::Pytanie, "chronologicznie", false}});
    ASSERT_TRUE(e->Ok());
  }
  EXPECT_EQ(odczyty("V"), (std::vector<std::string>{"2024-03-09 5.00 505.00", "2024-03-10 10.00 515.00"}))
      << "the trip driven first comes first, from the log's start reading";
}

TEST_P(PrzejazdyTest, TheRequiredFieldsOfAVatTripAreCheckedInOrder) {
  struct Przypadek {
    const char* data;
    const char* cel;
    const char* km;
    const char* komunikat;
  };
  // Each case spoils one field and keeps the others good, so the message names the field that
  // stopped the save. An empty date gets the same message as one from another year, and 0 km
  // counts as not filled in.
  for (const Przypadek& c : std::vector<Przypadek>{
           {"05.03.2023", "Klient", "5", "jedynie w obecnym roku księgowym"},
           {"", "Klient", "5", "jedynie w obecnym roku księgowym"},
           {"05.03.2024", "", "5", "Pole celu podróży nie zostało wypełnione"},
           {"05.03.2024", "Klient", "0", "Pole odległości nie zostało wypełnione"},
       }) {
    SCOPED_TRACE(c.komunikat);
    auto e = edytor<V>("V");
    wpisz(*e, V::kData, c.data);
    wpisz(*e, V::kCel, c.cel);
    wpisz(*e, V::kTrasa, "Kraków");
    wpisz(*e, V::kOdleglosc, c.km);
    ScriptedDialogs d({{DialogKind::Niepowodzenie, c.komunikat}});
    d.strict();
    EXPECT_FALSE(e->Ok());
    // A refused save leaves the editor open, so it is cancelled before the next case opens its
    // own.
    e->Anuluj();
  }
}

TEST_P(PrzejazdyTest, RatesPerKilometreGoByTheTripsDateAndTheVehiclesKind) {
  {
    // No dialog is scripted, because a rate that is found comes without a message. The first two
    // dates are neighbours on either side of a change of rates. The list counts from 0, so kind 1
    // is at(0) and kind 4 is at(3).
    ScriptedDialogs d;
    d.strict();
    EXPECT_EQ(O::PobierzStawki(Date::fromYmd(2023, 1, 16))->at(0), n("0.5214"));
    EXPECT_EQ(O::PobierzStawki(Date::fromYmd(2023, 1, 17))->at(1), n("1.15"));
    EXPECT_EQ(O::PobierzStawki(Date::fromYmd(2024, 3, 1))->at(3), n("0.42"));
  }
  {
    // A date before the earliest rates gives a message and an empty result, which callers have to
    // test before reading a rate.
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Brak wprowadzonych stawek obejmujących tę datę."}});
    EXPECT_FALSE(O::PobierzStawki(Date::fromYmd(2007, 11, 13)));
  }
  // A company's own rows replace the published ones.
  DopiszWiersz("STAWKI",
               {{kolumny::STAWKI::DATA, Date::fromYmd(2024, 3, 1)}, {kolumny::STAWKI::STAWKA3, n("0.77")}});
  ScriptedDialogs d({{DialogKind::Niepowodzenie, "Brak wprowadzonych stawek"}});
  // The published rates covered this day until the company had a row of its own; now the day
  // before that row has no rate at all.
  EXPECT_FALSE(O::PobierzStawki(Date::fromYmd(2024, 2, 29)));
  EXPECT_EQ(O::PobierzStawki(Date::fromYmd(2024, 3, 1))->at(2), n("0.77"));

  struct Przypadek {
    int miejsca;
    const char* wartosc;
  };
  // 12.3 km at 0.77 is 9.471, which becomes 9.47 with two decimal places and 9.00 with none. Log M
  // is used because its vehicle is of kind 3, the one STAWKA3 applies to.
  for (const Przypadek& c : {Przypadek{2, "9.47"}, Przypadek{0, "9.00"}}) {
    firma().eppIMPP = c.miejsca;
    auto e = edytor<O>("M");
    wpisz(*e, O::kData, "01.03.2024");
    wpisz(*e, O::kOdleglosc, "12,3");
    EXPECT_TRUE(e->Oblicz());
    EXPECT_EQ(liczba(*e, O::kWartosc).toString(2), c.wartosc) << "12.3 km at 0.77";
    e->Anuluj();
  }
}

// Each year numbers its logs afresh: a log of the year before under the same number, kept for another
// vehicle, gives a trip of this year neither its vehicle, nor its rate, nor its driver.
TEST_P(PrzejazdyTest, ATripTakesTheVehicleOfItsLogOfTheYearNotOfTheSameNumberTheYearBefore) {
  DopiszWiersz("PRZEJAZEW",
               {{ew::NR_EW, std::string("1")}, {ew::RODZAJ, 0}, {ew::NUMER_REJ, std::string("KR 1")}}, 2023);
  DopiszWiersz("PRZEJAZEW",
               {{ew::NR_EW, std::string("2")}, {ew::RODZAJ, 1}, {ew::NUMER_REJ, std::string("KR 1")}}, 2023);
  log("1", 0, "KR 3");
  log("2", 1, "KR 3", "100.00");
  auto ogolny = edytor<O>("1");
  EXPECT_EQ(platform::AllTrim(ogolny->cNumerRejestracyjny), "KR 3");
  wpisz(*ogolny, O::kData, "05.03.2024");
  wpisz(*ogolny, O::kOdleglosc, "100");
  EXPECT_TRUE(ogolny->Oblicz());
  // 100 km at 0.69 is 69.00. Had the 2023 log been taken, KR 1 of kind 2 would have given 1.15 a
  // kilometre and 115.00.
  EXPECT_EQ(liczba(*ogolny, O::kWartosc), n("69.00")) << "a motorcycle's rate, not a car's";
  ogolny->Anuluj();
  auto vat = edytor<V>("2");
  EXPECT_EQ(platform::AllTrim(vat->cNumerRejestracyjny), "KR 3");
  // KR 1 does have a driver, so a name here would show that the log of the year before was read.
  EXPECT_EQ(vat->Pole[V::kKierowca]->PobierzDana().toText(), "") << "KR 3 has no driver of its own";
}

TEST_P(PrzejazdyTest, AGeneralTripIsSavedWithItsRateAndARouteDistanceWhenItHasNoValue) {
  // The route's text matches the one typed below exactly, and the distance is never typed: 82.00
  // has to come from this row, and the value from 82.00 x 1.15 = 94.30.
  DopiszWiersz("TRASY", {{kolumny::TRASY::OPIS, "Kraków - Tarnów"}, {kolumny::TRASY::ODLEGLOSC, n("82.00")}});
  auto e = edytor<O>("G");
  wpisz(*e, O::kData, "05.03.2024");
  wpisz(*e, O::kCel, "Klient");
  wpisz(*e, O::kTrasa, "Kraków - Tarnów");
  ASSERT_TRUE(e->Ok());
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM PRZEJAZ WHERE ROK={1} AND NR_EW={2}", {2024, "G"}));
  EXPECT_EQ(platform::FieldN(p::ODLEGLOSC), n("82.00"));
  EXPECT_EQ(platform::FieldN(p::STAWKA), n("1.15")) << "a car above 900 cm³";
  EXPECT_EQ(platform::FieldN(p::WARTOSC), n("94.30"));
}

TEST_P(PrzejazdyTest, AVehicleKindOutsideOneToFourIsRefusedWithoutACrash) {
  auto e = edytor<O>("Z");
  wpisz(*e, O::kData, "05.03.2024");
  wpisz(*e, O::kOdleglosc, "10");
  {
    // Kind 7 has no place in a list of four rates, so the calculation has to refuse it before
    // indexing and return false.
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "nieprawidłowy rodzaj"}});
    d.strict();
    EXPECT_FALSE(e->Oblicz());
  }
  // With purpose and route filled in, the vehicle's kind is the reason left for refusing the save.
  wpisz(*e, O::kCel, "Klient");
  wpisz(*e, O::kTrasa, "Kraków");
  ScriptedDialogs d({{DialogKind::Niepowodzenie, "nieprawidłowy rodzaj"}});
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(ile(), 0);
}

TEST_P(PrzejazdyTest, TheEditorIsChosenByTheLogsKind) {
  // Rodzaj hands back a function that builds the editor, called here with no area and no record,
  // since only the class it makes matters.
  EXPECT_EQ(EdycjaPrzejazdu::Rodzaj(1)("Nowy przejazd", 0, 0, nullptr)->className(),
            "EdycjaPrzejazduDlaPotrzebVAT");
  for (int rodzaj : {0, 2})
    EXPECT_EQ(EdycjaPrzejazdu::Rodzaj(rodzaj)("Nowy przejazd", 0, 0, nullptr)->className(),
              "EdycjaPrzejazduOgolnego");
  EXPECT_EQ(EdycjaEwidencjiPrzejazdow::Rodzaj(1), "Ewidencja przebiegu pojazdu dla potrzeb VAT");
  // Kind 2 opens the general editor above and yet has no title of its own.
  for (int rodzaj : {2, -1}) EXPECT_EQ(EdycjaEwidencjiPrzejazdow::Rodzaj(rodzaj), "Nieokreślony");
}

TEST_P(PrzejazdyTest, ALogsNumberIsItsOwnAndStaysOnceItHasTrips) {
  using E = EdycjaEwidencjiPrzejazdow;
  auto nowa = std::make_shared<E>("Nowa ewidencja przejazdów");
  platform::GOkno().adopt(nowa).show();
  wpisz(*nowa, E::kNumer, "G");
  wpisz(*nowa, E::kPojazd, "KR 3");
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Ewidencja o numerze G już istnieje"}});
    d.strict();
    EXPECT_FALSE(nowa->Ok());
  }
  wpisz(*nowa, E::kNumer, "N");
  // The kind is set as a value and not typed, so the handler that follows a change of kind is
  // called by hand.
  nowa->Pole[E::kRodzaj]->UstawDana(Value(1));
  nowa->zmianaRodzajuEwidencji();
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Pole stanu licznika na dzień rozpoczęcia"}});
    d.strict();
    EXPECT_FALSE(nowa->Ok()) << "0 km counts as empty";
  }
  wpisz(*nowa, E::kLicznikS, "100");
  wpisz(*nowa, E::kDataS, "10.03.2024");
  nowa->Pole.get<platform::Field>(E::kZakonczona).enter("tak");
  // Closing on the day before the start is refused, while closing on the start day itself, tried
  // next, is allowed.
  wpisz(*nowa, E::kDataK, "09.03.2024");
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "nie może być wcześniejsza"}});
    d.strict();
    EXPECT_FALSE(nowa->Ok());
  }
  wpisz(*nowa, E::kDataK, "10.03.2024");
  ASSERT_TRUE(nowa->Ok());
  EXPECT_EQ(nowa->zapisanyNumer(), "N");

  przejazd("V", Date::fromYmd(2024, 3, 10), "10.00");
  platform::KontekstZbioru t;
  ASSERT_TRUE(t.zapytanie("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {2024, "V"}));
  // The record number is noted while the query stands on the row; the editor is then given the
  // plain table's area, so the query is closed and the table opened in its place.
  const long long rekord = platform::XqlRecNo();
  t.zamknij();
  ASSERT_TRUE(t.otworz("PRZEJAZEW"));
  auto v = std::make_shared<E>("Edycja ewidencji przejazdów", t.obszar(), rekord);
  platform::GOkno().adopt(v).show();
  // A trip exists, so the number, the kind and the start date are locked.
  EXPECT_FALSE(v->Pole[E::kNumer]->isEnabled());
  EXPECT_FALSE(v->Pole[E::kRodzaj]->isEnabled());
  EXPECT_FALSE(v->Pole[E::kDataS]->isEnabled());
  EXPECT_TRUE(v->Pole[E::kLicznikS]->isEnabled()) << "a VAT log's start reading stays editable";
  // The trip was stored with reading 0; saving the log's new start turns it into 600.00 + 10.00 =
  // 610.00.
  wpisz(*v, E::kLicznikS, "600");
  ASSERT_TRUE(v->Ok());
  EXPECT_EQ(odczyty("V"), (std::vector<std::string>{"2024-03-10 10.00 610.00"})) << "the save recomputes";
}

// A log's number is checked and written under one section on every station, so two saving one number
// at once cannot both pass the check: while another station holds it, the save says so and writes
// nothing; once it is free, the save goes through.
TEST_P(PrzejazdyTest, ALogsNumberIsCheckedAndWrittenUnderTheNumberingSection) {
  using E = EdycjaEwidencjiPrzejazdow;
  using platform::SekcjaSieciowa;
  // The shorter wait keeps the refused save quick. The destructor puts five seconds back even when
  // an ASSERT leaves the test early, so later tests are not affected.
  struct KrotkieCzekanie {
    KrotkieCzekanie() { SekcjaSieciowa::ustawCzasOczekiwania(std::chrono::milliseconds(200)); }
    ~KrotkieCzekanie() { SekcjaSieciowa::ustawCzasOczekiwania(std::chrono::seconds(5)); }
  } czekanie;
  // A separate process plays the other station. It reports ready only after entering the section,
  // so once waitReady returns the number is known to be held; exit code 1 would mean it never got
  // in.
  platform::testing::ChildProcess inny([](platform::testing::ChildLink& link) {
    if (!SekcjaSieciowa::wejdz(E::kSekcja, false)) return 1;
    link.ready();
    link.waitForParent();
    return 0;
  });
  ASSERT_TRUE(inny.waitReady());
  auto nowa = std::make_shared<E>("Nowa ewidencja przejazdów");
  platform::GOkno().adopt(nowa).show();
  wpisz(*nowa, E::kNumer, "N");
  wpisz(*nowa, E::kPojazd, "KR 3");
  {
    // Two messages are expected in this order: first that another user is busy with the section,
    // then that the number cannot be given now.
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "wykonuje teraz inny użytkownik"},
                       {DialogKind::Niepowodzenie, "Nie można teraz nadać numeru ewidencji przejazdów"}});
    d.strict();
    EXPECT_FALSE(nowa->Ok());
  }
  EXPECT_FALSE(nowa->isDestroyed()) << "the window keeps what was typed";
  EXPECT_FALSE(platform::XqlExists("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {2024, "N"}));

  inny.release();
  // Waiting for the child to end makes sure the section is free before the second attempt, which
  // uses the same window and the text already typed.
  EXPECT_EQ(inny.wait(), 0);
  ASSERT_TRUE(nowa->Ok());
  EXPECT_TRUE(platform::XqlExists("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {2024, "N"}));
}

KSIEGI_BOTH_BACKENDS(PrzejazdyTest);

}  // namespace
}  // namespace ksiegi::testy
