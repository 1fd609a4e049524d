// The VAT-rate amounts field on its own: amounts by rate code and their totals, the register switching
// lines off and on without losing amounts (the euro rate staying out of the 0 % line), the whole net
// or gross at one rate, the scroll range by the number of lines, and the lines of an OSS document.
#include <gtest/gtest.h>

#include <vector>

#include "ksiegi/entry/vat/PoleStawekVAT.h"
#include "ksiegi/entry/vat/PozycjaPolaStawek.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/Window.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;
namespace k = kolumny::WPISY;

Decimal d(const char* tekst) { return Decimal::parse(tekst); }

class PoleStawekVATTest : public ::testing::Test {
 protected:
  PoleStawekVAT& pole(int wysokosc = 320) {
    auto& p = okno.drawingArea().add<PoleStawekVAT>(platform::Point{2, 2}, platform::Size{405, wysokosc});
    p.bData = [] { return Date::fromYmd(2024, 5, 10); };
    p.UtworzStawkiVAT();
    return p;
  }
  static Decimal netto(const PoleStawekVAT& p, const platform::Column& c) {
    return p.pole(c)->PobierzDana().toNumber();
  }
  platform::Window okno{nullptr, {800, 600}, "VAT"};
};

TEST_F(PoleStawekVATTest, AmountsGoToTheirRateCodesAndAddUp) {
  auto& p = pole();
  p.WlaczeniePol(2);
  p.WpiszKwoty({{22, d("100"), d("23")}, {7, d("50"), d("4")}, {12, d("1"), d("1")}, {12, d("2"), d("3")}});
  EXPECT_EQ(p.RazemNetto(), d("152"));
  EXPECT_EQ(p.RazemVat(), d("30"));
  EXPECT_EQ(p.RazemBrutto(), d("182"));
  EXPECT_EQ(netto(p, k::NETTO12), d("2")) << "the later row of a code stands";
  EXPECT_EQ(p.PobierzNetto(22), d("100"));
  EXPECT_EQ(p.PobierzBrutto(), d("182"));
  // Without deduction: its amount counts in the net, its VAT not in the VAT total.
  p.WpiszKwoty({{-99, d("12.30"), d("2.30")}});
  EXPECT_EQ(p.RazemNetto(), d("164.30"));
  EXPECT_EQ(p.RazemBrutto(), d("194.30"));
}

// The editor reads an amount by its column as it writes it: the currency conversion's placement is
// checked this way whichever compound field the form has.
TEST_F(PoleStawekVATTest, AnAmountIsReadByItsColumnAsItIsWritten) {
  auto& p = pole();
  p.WlaczeniePol(2);
  p.UstawDana(k::NETTO22, Value(d("100")));
  p.UstawDana(k::VAT22, Value(d("22.99")));
  EXPECT_EQ(p.PobierzDana(k::NETTO22).toNumber(), d("100"));
  EXPECT_EQ(p.PobierzDana(k::VAT22).toNumber(), d("22.99")) << "as written, not worked out again";
  EXPECT_EQ(p.PobierzDana(k::NETTO07).toNumber(), Decimal());
  ASSERT_EQ(p.pole(k::NETTO81), nullptr);
  EXPECT_TRUE(p.PobierzDana(k::NETTO81).isNil()) << "no line shows it now";
}

TEST_F(PoleStawekVATTest, TheRegisterSwitchesLinesOffAndOnWithoutLosingAmounts) {
  auto& p = pole();
  EXPECT_FALSE(p.isEnabled()) << "the first build leaves every line off";
  p.WpiszKwoty({{22, d("100"), d("23")}});
  EXPECT_EQ(p.RazemNetto(), Decimal()) << "lines that are off take nothing";
  p.WlaczeniePol(2);
  p.WpiszKwoty({{22, d("100"), d("23")}, {-2, d("5"), Decimal()}});
  p.WlaczeniePol(0);
  EXPECT_FALSE(p.isEnabled());
  EXPECT_EQ(netto(p, k::NETTO22), d("100")) << "kept while off";
  EXPECT_EQ(p.RazemBrutto(), d("128")) << "the totals stay";
  p.WlaczeniePol(1);
  EXPECT_TRUE(p.isEnabled());
  EXPECT_EQ(netto(p, k::NETTO22), d("100"));
  EXPECT_EQ(p.RazemBrutto(), d("128"));
}

// Lines built again (here for a one-stop-shop type and back) take the input the register allows them, as
// the lines they replace did: the line without deduction stays off in a sales document, and a document
// outside the registers gets no amounts through a list that began with the missing-country line.
TEST_F(PoleStawekVATTest, LinesBuiltAgainFollowTheRegister) {
  struct Przypadek {
    const char* nazwa;
    int rejestr;
    const char* kraj;  // the contractor's country while the document was an OSS one
    bool stawka;       // the 23 % line takes input
    bool bezOdliczen;
  };
  std::string kraj;  // outlives every field the cases place in the window
  int typ = 0;
  for (const Przypadek& c :
       {Przypadek{"sprzedaż", 1, "DE", true, false}, Przypadek{"zakup", 2, "DE", true, true},
        Przypadek{"sprzedaż, kraj nieznany", 1, "US", true, false},
        Przypadek{"poza rejestrami, kraj nieznany", 0, "US", false, false}}) {
    SCOPED_TRACE(c.nazwa);
    typ = 0;
    kraj = c.kraj;
    auto& p = pole();
    p.bTypTransakcji = [&typ] { return typ; };
    p.bKraj = [&kraj] { return kraj; };
    p.WlaczeniePol(c.rejestr);
    typ = 21;
    p.UtworzStawkiVAT();
    typ = 0;
    p.UtworzStawkiVAT();
    ASSERT_NE(p.pole(k::BEZODL), nullptr);
    EXPECT_EQ(p.pole(k::NETTO22)->isEnabled(), c.stawka);
    EXPECT_EQ(p.pole(k::BEZODL)->isEnabled(), c.bezOdliczen);
    EXPECT_EQ(p.isEnabled(), c.stawka);
  }
}

TEST_F(PoleStawekVATTest, TheEuroRateIsNoAmountOfTheZeroRateLine) {
  auto& p = pole();
  p.bTypTransakcji = [] { return 21; };
  p.bKraj = [] { return std::string("DE"); };
  p.bWaluta = [] { return Value("USD"); };
  p.UtworzStawkiVAT();
  ASSERT_NE(p.pole(k::KURS_EUR), nullptr);
  p.UstawDana(k::KURS_EUR, Value(d("4.30")));
  p.WlaczeniePol(1);
  p.WlaczeniePol(1);
  EXPECT_EQ(netto(p, k::NETTO0), Decimal()) << "the euro rate is not gathered as an amount";
  EXPECT_EQ(p.PobierzDana(k::KURS_EUR).toNumber(), d("4.30"));
  EXPECT_TRUE(p.Wypelnione()) << "a euro rate counts as filled";
  // Another currency: the euro-rate line is built again and keeps the rate typed.
  p.bWaluta = [] { return Value("GBP"); };
  p.UtworzStawkiVAT();
  EXPECT_EQ(p.pozycje().back()->Opis(), "Kurs EUR/GBP");
  EXPECT_EQ(p.PobierzDana(k::KURS_EUR).toNumber(), d("4.30"));
}

TEST_F(PoleStawekVATTest, TheWholeNetOrGrossAtOneRate) {
  auto& p = pole();
  p.WlaczeniePol(2);
  p.WpiszKwoty({{7, d("50"), d("4")}});
  p.UstawNetto(22, d("100"));
  EXPECT_EQ(netto(p, k::VAT22), d("23"));
  EXPECT_EQ(netto(p, k::NETTO07), Decimal()) << "every other line's net is 0";
  p.UstawBrutto(22, d("123.45"));
  EXPECT_EQ(netto(p, k::NETTO22), d("100.37"));
  EXPECT_EQ(netto(p, k::VAT22), d("23.08"));
  EXPECT_EQ(p.RazemBrutto(), d("123.45"));
}

TEST_F(PoleStawekVATTest, TheScrollBarShowsOnceTheLinesDoNotFit) {
  struct Przypadek {
    int wysokosc;
    bool widoczny;
    int zakres;
  };
  // Eight domestic lines: an area of 30 x 8 + 81 = 321 units.
  for (const Przypadek& c : {Przypadek{320, false, 1}, Przypadek{250, true, 71}}) {
    SCOPED_TRACE(c.wysokosc);
    auto& p = pole(c.wysokosc);
    ASSERT_EQ(p.pozycje().size(), 8u);
    EXPECT_EQ(p.scroll(), 321);
    EXPECT_EQ(p.lScrollWidoczny, c.widoczny);
    EXPECT_EQ(p.nScrollMax, c.zakres);
  }
  auto& p = pole(250);
  p.ensureVisible(*p.pozycje().back());
  EXPECT_EQ(p.nScroll, 71) << "the last line rests on the bottom of the viewport";
  p.ensureVisible(*p.pozycje().front());
  EXPECT_EQ(p.nScroll, 1) << "the first line back at the top";
}

TEST_F(PoleStawekVATTest, AnOssDocumentOfAnUnknownCountryHasTheMessageAndTheEuroRateOnly) {
  auto& p = pole();
  p.bTypTransakcji = [] { return 22; };
  p.bKraj = [] { return std::string("US"); };
  p.bWaluta = [] { return Value("EUR"); };
  p.UtworzStawkiVAT();
  ASSERT_EQ(p.pozycje().size(), 1u) << "in euro there is no euro-rate line";
  EXPECT_EQ(p.pozycje()[0]->Opis(), "Nierozpoznany kraj dla wybranej transakcji US");
  EXPECT_TRUE(p.Wypelnione());
  p.WpiszKwoty({{0, d("10"), Decimal()}});
  EXPECT_EQ(p.RazemBrutto(), Decimal());
}

}  // namespace
}  // namespace ksiegi
