// The rate lookup against the central bank's and the ECB's services of a test server: JSON, XML and
// table-file answers, the step back over days without a table, factors 1, 100 and 10000, failures,
// cancel, and what is kept in KURS.
#include <gtest/gtest.h>

#include <chrono>

#include "SerwerKursow.h"
#include "platform/core/Clock.h"
#include "platform/data/dictionary/KURS.h"
#include "platform/services/Diagnostyka.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestUser.h"
#include "platform/ui/Button.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/KursyEBC.h"
#include "podstawy/rates/KursyNBP.h"
#include "podstawy/rates/Waluta.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;
using platform::testing::FirmaTestowa;

using namespace std::chrono_literals;
using platform::Date;
using platform::Decimal;

Date d(int y, int m, int day) { return Date::fromYmd(y, m, day); }
using platform::testing::n;

// Today is Wednesday 10 January 2024, 12:00 in Warsaw, unless a test moves the clock.
void ustawZegar(std::chrono::hours godzinaUTC) {
  const auto chwila = std::chrono::sys_days{std::chrono::year{2024} / 1 / 10} + godzinaUTC;
  platform::Clock::set([chwila] { return chwila; });
}

struct Wiersz {
  std::string waluta;
  Date data;
  Decimal kurs;
  std::string tabela;
  bool operator==(const Wiersz&) const = default;
};

std::vector<Wiersz> wierszeKurs() {
  platform::KontekstZbioru obszar;
  std::vector<Wiersz> wiersze;
  if (platform::OtworzZbior("KURS") <= 0) return wiersze;
  for (platform::GoTop(); !platform::Eof(); platform::Skip())
    wiersze.push_back({platform::RTrim(platform::FieldC(kolumny::KURS::WALUTA)),
                       platform::FieldD(kolumny::KURS::DATA), platform::FieldN(kolumny::KURS::KURS),
                       platform::RTrim(platform::FieldC(kolumny::KURS::TABELA))});
  platform::ZamknijZbior();
  return wiersze;
}

void dodajKurs(const std::string& waluta, const Date& data, const char* kurs, const std::string& tabela) {
  DopiszWiersz("KURS", {{kolumny::KURS::WALUTA, waluta},
                        {kolumny::KURS::DATA, data},
                        {kolumny::KURS::KURS, n(kurs)},
                        {kolumny::KURS::TABELA, tabela}});
}

class KursyTest : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    ustawZegar(11h);
    serwer_.ustawienia(serwer_.api());
    Waluta::resetCache();
    KursyEBC::wyczyscPamiec();
    for (const char* kod : {"JPY", "HUF", "IDR", "USD", "AED", "CHF", "GBP"}) Waluta::musiIstniec(kod);
  }
  void TearDown() override {
    platform::Clock::reset();
    Waluta::resetCache();
    FirmaTestowa::TearDown();
  }
  WynikKursu nbp(const char* waluta, const Date& dzien, int proby = 30) {
    return Kursy::pobierz(waluta, dzien, nullptr, proby, zrodlo_);
  }

  SerwerKursow serwer_;
  std::shared_ptr<KursyNBP> zrodlo_ = std::make_shared<KursyNBP>();
};

TEST_P(KursyTest, JsonRateIsKeptInKursOnce) {
  EXPECT_EQ(nbp("USD", d(2024, 1, 5)), (WynikKursu{n("3.985"), "004/A/NBP/2024", d(2024, 1, 5)}));
  EXPECT_EQ(nbp("USD", d(2024, 1, 5)), (WynikKursu{n("3.985"), "004/A/NBP/2024", d(2024, 1, 5)}));
  EXPECT_EQ(serwer_.zapytania(), (std::vector<std::string>(2, "/api/exchangerates/rates/a/usd/2024-01-05")))
      << "the interface is asked at every lookup";
  EXPECT_EQ(wierszeKurs(), (std::vector<Wiersz>{{"USD", d(2024, 1, 5), n("3.985"), "004/A/NBP/2024"}}));
}

TEST_P(KursyTest, WeekendStepsBackToFriday) {
  EXPECT_EQ(nbp("USD", d(2024, 1, 7)), (WynikKursu{n("3.985"), "004/A/NBP/2024", d(2024, 1, 5)}));
  EXPECT_EQ(serwer_.zapytania(), (std::vector<std::string>{"/api/exchangerates/rates/a/usd/2024-01-07",
                                                           "/api/exchangerates/rates/a/usd/2024-01-06",
                                                           "/api/exchangerates/rates/a/usd/2024-01-05"}));
  EXPECT_EQ(wierszeKurs(), (std::vector<Wiersz>{{"USD", d(2024, 1, 5), n("3.985"), "004/A/NBP/2024"}}));
}

TEST_P(KursyTest, TableBIsPublishedWeekly) {
  EXPECT_EQ(nbp("aed", d(2024, 1, 5)), (WynikKursu{n("1.0776"), "001/B/NBP/2024", d(2024, 1, 3)}));
  EXPECT_EQ(serwer_.zapytania().back(), "/api/exchangerates/rates/b/aed/2024-01-03");
}

TEST_P(KursyTest, RatesCarryTheConversionFactor) {
  // The interface gives the rate of one unit; KURS keeps the rate of 100 JPY and of 10000 IDR.
  EXPECT_EQ(nbp("JPY", d(2024, 1, 5)).kurs, n("2.7345"));
  EXPECT_EQ(nbp("IDR", d(2024, 1, 5)).kurs, n("2.56"));
  // Its XML answer is read alike (it was once taken without the factor).
  EXPECT_EQ(nbp("HUF", d(2024, 1, 5)), (WynikKursu{n("1.1418"), "004/A/NBP/2024", d(2024, 1, 5)}));
  EXPECT_EQ(Kursy::przelicz(1000, n("2.7345"), "JPY"), n("27.35"));
  EXPECT_EQ(Kursy::przelicz(1000000, n("2.56"), "IDR"), n("256.00"));
}

TEST_P(KursyTest, TableFilesServeEveryCurrencyOfTheDay) {
  serwer_.ustawienia(serwer_.pliki());
  EXPECT_EQ(nbp("USD", d(2024, 1, 5)), (WynikKursu{n("3.985"), "004/A/NBP/2024", d(2024, 1, 5)}));
  // A table file gives 100 HUF and 100 JPY, as KURS keeps them.
  EXPECT_EQ(nbp("HUF", d(2024, 1, 5)).kurs, n("1.1418"));
  EXPECT_EQ(nbp("jpy", d(2024, 1, 5)).kurs, n("2.7345"));
  EXPECT_EQ(serwer_.zapytania(),
            (std::vector<std::string>{"/dane/kursy/xml/dir.txt", "/dane/kursy/xml/a004z240105.xml"}));
  // Saturday, after the last day listed, within the same hour: the list is not fetched again.
  EXPECT_EQ(nbp("USD", d(2024, 1, 6)).data, d(2024, 1, 5));
  EXPECT_EQ(serwer_.zapytania().size(), 2u);
  // An hour later the list is fetched again.
  ustawZegar(12h);
  platform::Diagnostyka::wlaczona = true;
  platform::Diagnostyka::wyczyscWpisy();
  EXPECT_EQ(nbp("USD", d(2024, 1, 6)).data, d(2024, 1, 5));
  platform::Diagnostyka::wlaczona = false;
  EXPECT_EQ(serwer_.zapytania().size(), 3u);
  EXPECT_EQ(serwer_.zapytania().back(), "/dane/kursy/xml/dir.txt");
  bool odrzucony = false;
  for (const auto& wpis : platform::Diagnostyka::ostatnieWpisy())
    odrzucony |= wpis.find("Odrzuca plik cache") != std::string::npos;
  EXPECT_TRUE(odrzucony);
}

TEST_P(KursyTest, TheYearsFirstTableFileIsFoundBehindTheListsByteOrderMark) {
  serwer_.ustawienia(serwer_.pliki());
  // Before, its name was not read and the step back took the rate of 29 December.
  EXPECT_EQ(nbp("USD", d(2024, 1, 2)), (WynikKursu{n("3.9432"), "001/A/NBP/2024", d(2024, 1, 2)}));
  EXPECT_EQ(serwer_.zapytania(),
            (std::vector<std::string>{"/dane/kursy/xml/dir.txt", "/dane/kursy/xml/a001z240102.xml"}));
}

TEST_P(KursyTest, TableFilesOfAnEarlierYearAndOfTheSite) {
  serwer_.ustawienia(serwer_.strona());
  // A table file without its number gives the rate alone.
  EXPECT_EQ(nbp("USD", d(2023, 12, 31)), (WynikKursu{n("3.935"), "", d(2023, 12, 29)}));
  EXPECT_EQ(serwer_.zapytania(), (std::vector<std::string>{"/strona/dane/kursy/xml/dir2023.txt",
                                                           "/strona/dane/kursy/xml/a250z231229.xml"}));
}

TEST_P(KursyTest, DownloadsOffReadKursAndStepBack) {
  serwer_.ustawienia(serwer_.api(), "Nie");
  EXPECT_FALSE(Kursy::AktualizujZInternetu());
  dodajKurs("USD", d(2024, 1, 3), "3.9", "002/A/NBP/2024");
  EXPECT_EQ(nbp("USD", d(2024, 1, 5)), (WynikKursu{n("3.9"), "002/A/NBP/2024", d(2024, 1, 3)}));
  EXPECT_EQ(nbp("USD", d(2024, 1, 20)), (WynikKursu{0, "", d(2024, 1, 12)})) << "seven days back at most";
  EXPECT_TRUE(serwer_.zapytania().empty());
}

TEST_P(KursyTest, ACodeInSmallLettersIsKeptAndFoundInCapitals) {
  EXPECT_EQ(nbp("usd ", d(2024, 1, 5)), (WynikKursu{n("3.985"), "004/A/NBP/2024", d(2024, 1, 5)}));
  EXPECT_EQ(wierszeKurs(), (std::vector<Wiersz>{{"USD", d(2024, 1, 5), n("3.985"), "004/A/NBP/2024"}}));
  serwer_.ustawienia(serwer_.api(), "Nie");
  dodajKurs("AED", d(2024, 1, 3), "1.0776", "001/B/NBP/2024");
  EXPECT_EQ(nbp("aed", d(2024, 1, 3)).kurs, n("1.0776")) << "the stored row serves the downloads off";
  EXPECT_EQ(Kursy::pobierz("eur", d(2024, 1, 5), nullptr, 1, std::make_shared<KursyEBC>()).kurs, 1)
      << "the euro of the ECB";
}

TEST_P(KursyTest, SettingAllowsDownloadsUnlessNie) {
  serwer_.ustawienia(serwer_.api(), "");
  EXPECT_TRUE(Kursy::AktualizujZInternetu());
  serwer_.ustawienia(serwer_.api(), "Tak");
  EXPECT_TRUE(Kursy::AktualizujZInternetu());
}

TEST_P(KursyTest, AFutureDayIsNotAsked) {
  EXPECT_EQ(nbp("USD", d(2024, 1, 11)), (WynikKursu{n("3.991"), "007/A/NBP/2024", d(2024, 1, 10)}));
  EXPECT_EQ(serwer_.zapytania(), (std::vector<std::string>{"/api/exchangerates/rates/a/usd/2024-01-10"}));
}

TEST_P(KursyTest, HomeCurrencyAndEmptyCode) {
  EXPECT_EQ(nbp("PLN", d(2024, 1, 5)), (WynikKursu{1, "", d(2024, 1, 5)}));
  EXPECT_EQ(nbp("", d(2024, 1, 5)), (WynikKursu{0, "", d(2024, 1, 5)}));
  EXPECT_TRUE(serwer_.zapytania().empty());
}

TEST_P(KursyTest, OneTryDoesNotStepFurther) {
  EXPECT_EQ(nbp("USD", d(2024, 1, 6), 1), (WynikKursu{0, "", d(2024, 1, 5)}));
  EXPECT_EQ(serwer_.zapytania().size(), 1u);
}

TEST_P(KursyTest, ABadRateOrTableNumberIsRefusedAsABadAnswer) {
  // a negative rate, a zero one, a table number longer than KURS keeps
  for (const char* waluta : {"THB", "SEK", "NOK"}) {
    Waluta::musiIstniec(waluta);
    WynikKursu wynik;
    EXPECT_NO_THROW(wynik = nbp(waluta, d(2024, 1, 5), 1)) << waluta;
    EXPECT_EQ(wynik, (WynikKursu{0, "", d(2024, 1, 4)}))
        << waluta << ": the day counts as one without a rate";
  }
  EXPECT_TRUE(wierszeKurs().empty()) << "nothing of them is stored";
}

TEST_P(KursyTest, AnAnswerOfAnotherDayCurrencyOrTableIsRefused) {
  struct Przypadek {
    const char* waluta;
    Date dzien;
    int proby;
    WynikKursu wynik;
  };
  const Przypadek przypadki[] = {
      // Monday answered with Friday's table: the step back asks Friday for it.
      {"USD", d(2024, 1, 8), 30, {n("3.985"), "004/A/NBP/2024", d(2024, 1, 5)}},
      {"HUF", d(2024, 1, 8), 30, {n("1.1418"), "004/A/NBP/2024", d(2024, 1, 5)}},  // XML
      {"CAD", d(2024, 1, 5), 1, {0, "", d(2024, 1, 4)}},                           // the dollar's rate
      {"CZK", d(2024, 1, 5), 1, {0, "", d(2024, 1, 4)}},  // a table B answer to table A
  };
  for (const Przypadek& p : przypadki) {
    Waluta::musiIstniec(p.waluta);
    EXPECT_EQ(nbp(p.waluta, p.dzien, p.proby), p.wynik) << p.waluta;
  }
  EXPECT_EQ(wierszeKurs(), (std::vector<Wiersz>{{"USD", d(2024, 1, 5), n("3.985"), "004/A/NBP/2024"},
                                                {"HUF", d(2024, 1, 5), n("1.1418"), "004/A/NBP/2024"}}));
}

TEST_P(KursyTest, FailedDownloadTellsTheUserUnlessKursHasTheDay) {
  {
    platform::ScriptedDialogs dialog(
        {{platform::DialogKind::Niepowodzenie, "Nie można pobrać kursu walut CHF z dnia 05.01.2024"}});
    EXPECT_EQ(nbp("CHF", d(2024, 1, 5)), (WynikKursu{0, "", d(2024, 1, 5)}));
  }
  EXPECT_EQ(serwer_.zapytania().size(), 1u) << "no step back after a failure";
  // The day's stored rate is still the day's rate (it used to answer 0).
  dodajKurs("CHF", d(2024, 1, 5), "4.6", "004/A/NBP/2024");
  platform::ScriptedDialogs cisza;
  cisza.strict();
  EXPECT_EQ(nbp("CHF", d(2024, 1, 5)), (WynikKursu{n("4.6"), "004/A/NBP/2024", d(2024, 1, 5)}));
}

// The user of a wait window: presses its "Anuluj" while the download runs, as soon as the service has
// the request (which it never answers), once for each request.
class Uzytkownik {
 public:
  explicit Uzytkownik(const SerwerKursow& serwer) {
    uzytkownik_.whileWaiting = [this, &serwer] {
      if (serwer.zapytania().size() <= nacisniecia_) return;
      ++nacisniecia_;
      pompyPrzyNacisnieciu_ = uzytkownik_.pumps();
      platform::GOkno().active()->button("Anuluj").press();
    };
  }
  size_t nacisniecia() const { return nacisniecia_; }
  // The wait ended on the press: no events were handled after it.
  bool czekanieSkonczoneNaNacisniecie() const { return uzytkownik_.pumps() == pompyPrzyNacisnieciu_; }

 private:
  platform::TestUser uzytkownik_;
  size_t nacisniecia_ = 0;
  int pompyPrzyNacisnieciu_ = 0;
};

TEST_P(KursyTest, CancelledDownloadIsNotADayWithoutTable) {
  platform::OknoOczekiwania okno("Pobieranie");
  platform::ScriptedDialogs cisza;
  cisza.strict();
  {
    Uzytkownik uzytkownik(serwer_);
    okno.show();
    // Before, a cancel read as "no table that day" and the rate of an earlier day was taken silently.
    EXPECT_EQ(Kursy::pobierz("GBP", d(2024, 1, 5), &okno, 30, zrodlo_), (WynikKursu{0, "", d(2024, 1, 5)}));
    EXPECT_EQ(uzytkownik.nacisniecia(), 1u);
    EXPECT_TRUE(uzytkownik.czekanieSkonczoneNaNacisniecie());
    EXPECT_EQ(serwer_.zapytania(), (std::vector<std::string>{"/api/exchangerates/rates/a/gbp/2024-01-05"}));
    dodajKurs("GBP", d(2024, 1, 5), "5.05", "004/A/NBP/2024");
    EXPECT_EQ(Kursy::pobierz("GBP", d(2024, 1, 5), &okno, 30, zrodlo_),
              (WynikKursu{n("5.05"), "004/A/NBP/2024", d(2024, 1, 5)}));
    EXPECT_EQ(uzytkownik.nacisniecia(), 2u);
  }
  // The window the caller passed stays open for the caller.
  EXPECT_FALSE(okno.isDestroyed());
  EXPECT_NE(okno.opis().find("Trwa pobieranie tabeli kursów średnich NBP na dzień 05.01.2024"),
            std::string::npos);
  // The next download of the same source gets its own answer, not a late one of the cancelled.
  EXPECT_EQ(nbp("USD", d(2024, 1, 5)).kurs, n("3.985"));
  okno.destroy();
}

TEST_P(KursyTest, CancelWithTheLookupsOwnWaitWindow) {
  std::vector<std::string> widziane;
  {
    platform::TestUser uzytkownik;
    uzytkownik.whileWaiting = [&widziane] {
      auto& okno = dynamic_cast<platform::OknoOczekiwania&>(*platform::GOkno().active());
      widziane.push_back(okno.opis());
      okno.button("Anuluj").press();  // at once: the lookup's own window is gone when the lookup returns
    };
    EXPECT_EQ(nbp("GBP", d(2024, 1, 7)), (WynikKursu{0, "", d(2024, 1, 7)})) << "no step back to Friday";
  }
  EXPECT_TRUE(platform::GOkno().windows().empty());
  EXPECT_LE(serwer_.zapytania().size(), 1u);
  EXPECT_EQ(widziane,
            std::vector<std::string>{"Trwa pobieranie tabeli kursów średnich NBP na dzień 07.01.2024"});
}

TEST_P(KursyTest, EcbRateOfTheFollowingDayIsKeptInMemoryOnly) {
  auto ebc = std::make_shared<KursyEBC>();
  EXPECT_EQ(Kursy::pobierz("usd", d(2024, 1, 6), nullptr, 1, ebc),
            (WynikKursu{n("1.0946"), "", d(2024, 1, 6)}));
  EXPECT_EQ(serwer_.zapytania(),
            (std::vector<std::string>{
                "/service/data/EXR/D.USD.EUR.SP00.A?startPeriod=2024-01-01&endPeriod=2024-01-10"}));
  EXPECT_EQ(Kursy::pobierz("USD", d(2024, 1, 6), nullptr, 1, std::make_shared<KursyEBC>()).kurs, n("1.0946"));
  EXPECT_EQ(serwer_.zapytania().size(), 1u) << "every instance shares the rates found";
  EXPECT_EQ(Kursy::pobierz("EUR", d(2024, 1, 6), nullptr, 1, ebc), (WynikKursu{1, "", d(2024, 1, 6)}));
  // The złoty's euro rate is asked as PLN.
  EXPECT_EQ(Kursy::pobierz("", d(2024, 1, 3), nullptr, 1, ebc).kurs, n("4.3654"));
  EXPECT_EQ(serwer_.zapytania().back(),
            "/service/data/EXR/D.PLN.EUR.SP00.A?startPeriod=2024-01-01&endPeriod=2024-01-10");
  EXPECT_TRUE(wierszeKurs().empty());
  // Today has no reference rate yet: the step back takes yesterday's.
  EXPECT_EQ(Kursy::pobierz("USD", d(2024, 1, 10), nullptr, 30, ebc),
            (WynikKursu{n("1.094"), "", d(2024, 1, 9)}));
  serwer_.ustawienia(serwer_.api(), "Nie");
  EXPECT_EQ(Kursy::pobierz("USD", d(2024, 1, 4), nullptr, 1, ebc).kurs, 0) << "ECB rates are never stored";
}

KSIEGI_BOTH_BACKENDS(KursyTest);

}  // namespace
}  // namespace podstawy::testy
