// Currency codes, conversion factors of the company's WALUTA rows, conversions and the memo text.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/data/dictionary/KONTAB.h"
#include "platform/data/dictionary/WALUTA.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/MiejscaCen.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;
using platform::testing::FirmaTestowa;

using platform::Date;
using platform::Decimal;

using platform::testing::n;

// Writes the row directly, past Waluta, so a factor already remembered for the code is not
// refreshed. Add rows before the first lookup of their code.
void dodajWalute(const std::string& kod, int przelicznik) {
  DopiszWiersz("WALUTA", {{kolumny::WALUTA::WALUTA, kod}, {kolumny::WALUTA::PRZELICZ, przelicznik}});
}

// Counts the rows instead of testing for one, so that a duplicate shows up as 2. A query that
// cannot be opened counts as 0.
int wierszeWaluty(const std::string& kod) {
  platform::KontekstZbioru obszar;
  int ile = 0;
  platform::KontekstZbioru zapytanie;
  if (zapytanie.zapytanie("FROM WALUTA WHERE WALUTA={1}", {kod})) {
    while (zapytanie.nastepny()) ++ile;
    zapytanie.zamknij();
  }
  return ile;
}

TEST(Waluta, HomeCurrency) {
  // Blanks around the code and letter case don't matter, also for the non-ASCII letter of "zł",
  // and an empty code means the home currency.
  for (const char* kod : {"PLN", " pln ", "", "zł", "ZŁ", "Zł"}) EXPECT_TRUE(Waluta::krajowa(kod)) << kod;
  // The whole code must match; a shorter or longer one that shares its letters is foreign.
  for (const char* kod : {"EUR", "PL", "PLNX"}) EXPECT_FALSE(Waluta::krajowa(kod)) << kod;
  EXPECT_TRUE(Waluta::obca("EUR"));
  EXPECT_EQ(Waluta::faktycznaWaluta(""), "PLN");
  // Only the home currency is normalised; a foreign code comes back with its case unchanged, and
  // taSama below therefore tells "EUR" from "eur".
  EXPECT_EQ(Waluta::faktycznaWaluta("eur"), "eur");
  EXPECT_TRUE(Waluta::taSama("PLN", ""));
  EXPECT_TRUE(Waluta::taSama("EUR", "EUR"));
  EXPECT_FALSE(Waluta::taSama("EUR", "eur"));
  EXPECT_TRUE(Waluta::krajowa()) << "no work area selected: the empty code";
}

TEST(Waluta, RequiredFactors) {
  // These factors follow from the code alone: the test has no company and no WALUTA rows.
  EXPECT_EQ(Waluta::wymaganyPrzelicznik("JPY"), 100);
  EXPECT_EQ(Waluta::wymaganyPrzelicznik("HUF"), 100);
  EXPECT_EQ(Waluta::wymaganyPrzelicznik("IDR"), 10000);
  EXPECT_EQ(Waluta::wymaganyPrzelicznik("VND"), 10000);
  EXPECT_EQ(Waluta::wymaganyPrzelicznik("EUR"), 1);
  EXPECT_EQ(Waluta::wymaganyPrzelicznik(""), 1);
}

TEST(Kursy, ConversionsOfTheHomeCurrencyIgnoreTheRate) {
  for (const char* kod : {"PLN", "", "zł"}) {
    EXPECT_EQ(Kursy::przelicz(100, n("4.5"), kod), 100) << kod;
    // The rate is ignored but the rounding is not: 1.2345 still becomes 1.23.
    EXPECT_EQ(Kursy::przeliczCene(n("1.2345"), n("4.5"), kod), n("1.23")) << kod;
  }
  EXPECT_EQ(Kursy::przeliczOdwrotnie(450, 0, "EUR"), 450) << "an empty rate divides nothing";
}

// The factors Waluta remembers are static and outlive a test, so they are cleared on both sides:
// one test must neither see the factors of an earlier one nor leave its own behind.
class WalutaTest : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    Waluta::resetCache();
  }
  void TearDown() override {
    Waluta::resetCache();
    FirmaTestowa::TearDown();
  }

  platform::testing::MiejscaCen miejscaCen_;
};

TEST_P(WalutaTest, FactorsOfTheCurrencyTable) {
  dodajWalute("EUR", 1);
  dodajWalute("JPY", 100);
  dodajWalute("IDR", 10000);
  dodajWalute("XXX", 0);
  EXPECT_EQ(Waluta::przelicznik("PLN"), 1);
  EXPECT_EQ(Waluta::przelicznik("EUR"), 1);
  EXPECT_EQ(Waluta::przelicznik("JPY"), 100);
  EXPECT_EQ(Waluta::przelicznik("IDR"), 10000);
  EXPECT_EQ(Waluta::przelicznik("XXX"), 1) << "a factor below 1 counts as 1";
  EXPECT_EQ(Waluta::przelicznik("USD"), 1) << "no row";
  struct Przypadek {
    const char* kwota;
    const char* kurs;
    const char* waluta;
    const char* wynik;
    const char* odwrotnie;  // the result converted back
  };
  // The result is amount * rate / factor, rounded to 2 places: 1000000 * 2.56 / 10000 = 256.00 for
  // IDR. The way back multiplies by the factor and divides by the rate.
  const Przypadek przypadki[] = {
      {"100", "4.5", "EUR", "450.00", "100.00"},
      {"1000", "2.5", "JPY", "25.00", "1000.00"},
      {"1000000", "2.56", "IDR", "256.00", "1000000.00"},
      {"33.33", "3", "EUR", "99.99", "33.33"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.kwota) + " " + p.waluta);
    const Decimal wynik = Kursy::przelicz(n(p.kwota), n(p.kurs), p.waluta);
    EXPECT_EQ(wynik, n(p.wynik));
    EXPECT_EQ(Kursy::przeliczOdwrotnie(wynik, n(p.kurs), p.waluta), n(p.odwrotnie));
  }
  // Compared with the full quotient, since 33.33 would hide a rounding step; the next line expects
  // exactly that rounding.
  EXPECT_EQ(Kursy::przeliczOdwrotnieBezZaokraglenia(100, 3, "EUR"), Decimal(100) / 3);
  EXPECT_EQ(Kursy::przeliczOdwrotnie(100, 3, "EUR"), n("33.33"));
  // From here prices keep 4 places: 1.23456 * 2.7345 / 100 = 0.03376 gives 0.0338, and 1 * 100 /
  // 2.7345 gives 36.5698.
  miejscaCen_.ustaw(4);
  EXPECT_EQ(Kursy::przeliczCene(n("1.23456"), n("2.7345"), "JPY"), n("0.0338"));
  EXPECT_EQ(Kursy::przeliczOdwrotnieCene(n("1"), n("2.7345"), "JPY"), n("36.5698"));
}

TEST_P(WalutaTest, MemoTextNamesTheRateApplied) {
  dodajWalute("JPY", 100);
  // EUR has no row, so the factor shown is 1. The rate is padded to 4 places, and with no table
  // number or date the bracketed part is left out.
  EXPECT_EQ(Kursy::zastosowanoKurs(n("4.3"), "EUR", "", Date()), "Zastosowano kurs 1 EUR = 4.3000 PLN");
  // The 100 in the text is the factor from the JPY row, and the blanks around the code and the
  // table number are trimmed.
  EXPECT_EQ(Kursy::zastosowanoKurs(n("2.7345"), "JPY ", " 004/A/NBP/2024 ", Date::fromYmd(2024, 1, 5)),
            "Zastosowano kurs 100 JPY = 2.7345 PLN (Tabela 004/A/NBP/2024 z dnia 05.01.2024)");
}

TEST_P(WalutaTest, MustExistAppendsOnceAndRefreshesTheFactor) {
  EXPECT_EQ(Waluta::przelicznik("JPY"), 1) << "no row yet: 1, and remembered";
  // The new row gets the required factor 100, and the 1 remembered a moment ago must give way to
  // it.
  Waluta::musiIstniec("JPY");
  EXPECT_EQ(wierszeWaluty("JPY"), 1);
  // The factor remembered before the row existed used to stay 1.
  EXPECT_EQ(Waluta::przelicznik("JPY"), 100);
  // Called once with the code remembered and once after the cache is cleared, when only the table
  // can tell that the row exists. Neither call may add a second row.
  Waluta::musiIstniec("JPY");
  Waluta::resetCache();
  Waluta::musiIstniec("JPY");
  EXPECT_EQ(wierszeWaluty("JPY"), 1);
  // The home currency needs no row and gets none.
  Waluta::musiIstniec("PLN");
  EXPECT_EQ(wierszeWaluty("PLN"), 0);
  Waluta::musiIstniec("USD");
  EXPECT_EQ(Waluta::przelicznik("USD"), 1);
}

TEST_P(WalutaTest, FactorsBelongToTheirCompany) {
  dodajWalute("JPY", 100);
  EXPECT_EQ(Waluta::przelicznik("JPY"), 100);
  const std::string inna = otherCompany();
  // Switches the company without resetCache, so the 100 remembered for the first one must not
  // answer for the second.
  platform::host().KatalogKorzenia = inna;
  platform::host().KatalogDanych = inna + "2024/";
  EXPECT_EQ(Waluta::przelicznik("JPY"), 1) << "another company without the row";
}

TEST_P(WalutaTest, DefaultAccountOfACurrency) {
  auto konto = [](const char* numer, const char* waluta, bool domyslne) {
    DopiszWiersz("KONTAB", {{kolumny::KONTAB::KONTO, numer},
                            {kolumny::WALUTA::WALUTA, waluta},
                            {kolumny::KONTAB::DOMWALUTA, domyslne}});
  };
  konto("PL11 1111", "EUR", true);
  konto("PL22 2222", "USD", true);
  // Not marked as default, so it must not be chosen although its currency fits.
  konto("PL33 3333", "EUR", false);
  konto("PL44 4444", "EUR", true);
  EXPECT_EQ(Waluta::domyslneKonto("EUR"), "PL44 4444") << "the later default wins";
  EXPECT_EQ(Waluta::domyslneKonto("GBP"), std::nullopt);
  platform::OknoModalne okno({400, 200}, "Faktura");
  auto& pole = okno.drawingArea().add<platform::POLETEKSTOWE>(platform::Point{10, 10});
  // A preset account makes "left as it was" distinguishable from "cleared".
  pole.UstawDana("PL99 9999");
  Waluta::ustawDomysleKontoWedlugWaluty(pole, "GBP");
  EXPECT_EQ(pole.PobierzDana(), platform::Value("PL99 9999")) << "no default: the field is left as it was";
  // When a default exists it replaces an account already in the field.
  Waluta::ustawDomysleKontoWedlugWaluty(pole, "EUR");
  EXPECT_EQ(pole.PobierzDana(), platform::Value("PL44 4444"));
}

// TEST_P bodies run only once their suite is instantiated, so the tests of this fixture depend on
// this line.
KSIEGI_BOTH_BACKENDS(WalutaTest);

}  // namespace
}  // namespace podstawy::testy
