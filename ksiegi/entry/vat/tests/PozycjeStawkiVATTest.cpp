// The lines of the VAT-rate amounts field as the user and their owner drive them: VAT from the net and
// from the gross with the "!" marker, fixed rates and dates, lines without a VAT input, registers that
// disable them, amounts set from code, highlighting, and the document columns on both backends.
#include <gtest/gtest.h>

#include <memory>

#include "ksiegi/entry/vat/PozycjaStawkiVAT.h"
#include "ksiegi/entry/vat/PozycjaStawkiVATBezOdliczen.h"
#include "ksiegi/entry/vat/PozycjaStawkiVATBrakKoduKraju.h"
#include "ksiegi/entry/vat/PozycjaStawkiVATKurs.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/testing/DataTest.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/Window.h"

namespace ksiegi {
namespace {

namespace K = kolumny::DZIENNIK;

using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::testing::DopiszWierszBiezacy;

Decimal D(const char* tekst) { return Decimal::parse(tekst); }

// A window with one line and the owner's part: its summation refreshes the line's snapshot.
template <class Pozycja>
struct Linia {
  template <class... A>
  explicit Linia(A&&... argumenty)
      : p(window.drawingArea().add<Pozycja>(platform::Point{10, 10}, std::forward<A>(argumenty)...)) {
    p.bOblicz = [this] {
      p.Sumuj();
      p.aWprowadzoneKwoty = {p.Netto(), p.Vat(), p.Brutto()};
      ++sumowania;
    };
    p.bData = [this] { return data; };
    p.RodzajRejestru(Value(5));
  }
  std::vector<Decimal> kwoty() const { return {p.Netto(), p.Vat(), p.Brutto()}; }

  platform::Window window{nullptr, {500, 100}, "Stawki VAT"};
  Date data = Date::fromYmd(2024, 5, 10);
  Pozycja& p;
  int sumowania = 0;
};

PozycjaStawkiVAT::Ustawienia Stawka(int kod) {
  PozycjaStawkiVAT::Ustawienia u;
  u.nVAT = kod;
  u.dData = Date::fromYmd(2024, 5, 10);
  return u;
}

TEST(PozycjaStawkiVATTest, TheVatOfTheNetAndAVatTypedByHand) {
  Linia<PozycjaStawkiVAT> l(Stawka(22));
  EXPECT_EQ(l.p.Opis(), "Stawka 23%");
  EXPECT_EQ(l.p.FieldNetto(), &K::NETTO22);
  l.p.oNetto->enter("100.00");
  EXPECT_EQ(l.kwoty(), (std::vector<Decimal>{D("100"), D("23"), D("123")}));
  EXPECT_FALSE(l.p.Ostrzezenie());
  l.p.oVAT->enter("22.00");
  EXPECT_EQ(l.kwoty(), (std::vector<Decimal>{D("100"), D("22"), D("122")}));
  EXPECT_TRUE(l.p.Ostrzezenie());
  l.p.oNetto->type("100.00");  // left unchanged: the typed VAT stays
  l.p.oNetto->leave();
  EXPECT_EQ(l.p.Vat(), D("22"));
  l.p.oNetto->klawisz(13);  // Enter recomputes
  EXPECT_EQ(l.p.Vat(), D("23"));
  EXPECT_FALSE(l.p.Ostrzezenie());
}

TEST(PozycjaStawkiVATTest, NetAndVatFromTheGrossAndTheRoundingMarker) {
  struct {
    int kod;
    const char* wpisane;
    bool brutto;  // typed into the gross input, else the net
    const char *netto, *vat;
    bool ostrzezenie;
  } przypadki[] = {
      {22, "33.33", false, "33.33", "7.67", false},   // 33.33 × 0.23 = 7.6659
      {22, "123.45", true, "100.37", "23.08", true},  // 100.37 × 0.23 rounds to 23.09
      {22, "1000.00", true, "813.01", "186.99", false},
      {7, "108.00", true, "100", "8", false},
      {3, "10.50", true, "10", "0.5", false},
      {0, "50", true, "50", "0", false},  // the 0% rate: no VAT
  };
  for (const auto& c : przypadki) {
    Linia<PozycjaStawkiVAT> l(Stawka(c.kod));
    (c.brutto ? l.p.oBrutto : l.p.oNetto)->enter(c.wpisane);
    EXPECT_EQ(l.p.Netto(), D(c.netto)) << c.wpisane;
    EXPECT_EQ(l.p.Vat(), D(c.vat)) << c.wpisane;
    EXPECT_EQ(l.p.Netto() + l.p.Vat(), c.brutto ? D(c.wpisane) : l.p.Brutto());
    EXPECT_EQ(l.p.Ostrzezenie(), c.ostrzezenie) << c.wpisane;
  }
}

TEST(PozycjaStawkiVATTest, EnterInTheGrossRecomputesEvenUnchanged) {
  Linia<PozycjaStawkiVAT> l(Stawka(22));
  l.p.oBrutto->enter("123.00");
  l.p.oVAT->enter("20.00");
  EXPECT_EQ(l.p.Brutto(), D("120"));
  l.p.oBrutto->enter("120.00");  // unchanged since the summation: nothing recomputed
  EXPECT_EQ(l.p.Vat(), D("20"));
  l.p.oBrutto->klawisz(13);
  EXPECT_EQ(l.kwoty(), (std::vector<Decimal>{D("97.56"), D("22.44"), D("120")}));
}

TEST(PozycjaStawkiVATTest, TheRateComesFromAFixedValueElseTheDocumentDateElseToday) {
  auto staly = Stawka(22);
  staly.nWartoscVAT = D("0.19");
  Linia<PozycjaStawkiVAT> l(staly);
  l.p.oNetto->enter("100");
  EXPECT_EQ(l.p.Vat(), D("19"));

  Linia<PozycjaStawkiVAT> dawna(Stawka(22));
  dawna.data = Date::fromYmd(2010, 12, 31);  // 22% until 2010
  dawna.p.oNetto->enter("100");
  EXPECT_EQ(dawna.p.Vat(), D("22"));

  Linia<PozycjaStawkiVAT> bezDaty(Stawka(7));
  bezDaty.data = Date();
  bezDaty.p.oNetto->enter("100");
  EXPECT_EQ(bezDaty.p.Vat(), D("8"));
}

TEST(PozycjaStawkiVATTest, ALineWithoutVatInputHasItsNetForGross) {
  auto zw = Stawka(-1);
  zw.lFieldVat = false;
  zw.cFieldNetto = &K::NETTOZWOL;
  zw.cOpis = "Zwolnione";
  Linia<PozycjaStawkiVAT> l(zw);
  EXPECT_EQ(l.p.oVAT, nullptr);
  EXPECT_EQ(l.p.oBrutto, nullptr);
  EXPECT_EQ(l.p.FieldVat(), nullptr);
  l.p.oNetto->enter("40");
  EXPECT_EQ(l.p.PobierzDana(), Value(platform::Array{D("40"), D("0"), D("40")}));
  EXPECT_FALSE(l.p.Ostrzezenie());
  l.p.Brutto(Value(D("41")));
  EXPECT_EQ(l.p.Netto(), D("41"));
}

TEST(PozycjaStawkiVATTest, RegisterZeroDisablesTheLineAndHidesTheMarker) {
  Linia<PozycjaStawkiVAT> l(Stawka(22));
  l.p.oNetto->enter("10");
  l.p.oVAT->enter("5");
  ASSERT_TRUE(l.p.Ostrzezenie());
  l.p.RodzajRejestru(Value(0));
  EXPECT_FALSE(l.p.isEnabled());
  EXPECT_FALSE(l.p.oVAT->isEnabled() || l.p.oBrutto->isEnabled());
  EXPECT_FALSE(l.p.Ostrzezenie());
  l.p.RodzajRejestru(Value("1"));  // not a number: nothing
  EXPECT_EQ(l.p.RodzajRejestru(), 0);
  l.p.RodzajRejestru(Value(1));
  EXPECT_TRUE(l.p.isEnabled() && l.p.oVAT->isEnabled() && l.p.oBrutto->isEnabled());
}

TEST(PozycjaStawkiVATTest, AmountsSetFromCodeComputeNothing) {
  Linia<PozycjaStawkiVAT> l(Stawka(22));
  l.p.UstawDana(Value(D("50")));
  EXPECT_EQ(l.kwoty(), (std::vector<Decimal>{D("50"), D("0"), D("0")}));
  l.p.UstawDana(Value(platform::Array{D("10"), D("1"), D("99")}));
  EXPECT_EQ(l.kwoty(), (std::vector<Decimal>{D("10"), D("1"), D("99")}));
  EXPECT_FALSE(l.p.Ostrzezenie());
  l.p.Vat(Value("x"));
  EXPECT_EQ(l.p.Vat(), D("1"));
  l.p.Oblicz(1);  // the VAT input left: neither amount changes; the warning and the sum refresh
  EXPECT_EQ(l.kwoty(), (std::vector<Decimal>{D("10"), D("1"), D("11")}));
  EXPECT_TRUE(l.p.Ostrzezenie());
  EXPECT_EQ(l.sumowania, 1);
}

TEST(PozycjaStawkiVATTest, HighlightingColoursAnInputAndGivesItsReasons) {
  platform::HostScope host;
  Linia<PozycjaStawkiVAT> l(Stawka(22));
  l.p.lighten("Netto", "K_19: podstawa");
  l.p.darken("Vat");
  l.p.lighten("Cokolwiek", "x");
  EXPECT_EQ(l.p.oNetto->kolorTekstu(), Value(1));
  EXPECT_EQ(l.p.oNetto->helpLink(), "K_19: podstawa");
  EXPECT_EQ(l.p.oVAT->kolorTekstu(), Value(8));
  EXPECT_EQ(l.p.oVAT->helpLink(), "");
  EXPECT_TRUE(l.p.oBrutto->kolorTekstu().isNil());
  auto ciemne = std::make_shared<platform::Opcje>();
  ciemne->darkMode = true;
  platform::host().opcje = ciemne;
  l.p.lighten("Brutto", "b");
  l.p.darken("Netto");
  EXPECT_EQ(l.p.oBrutto->kolorTekstu(), l.p.oNetto->kolorTekstu());
  EXPECT_EQ(l.p.oNetto->kolorTekstu(), Value(255 + 256 * 255 + 65536 * 255 + 16777216));
}

TEST(PozycjaStawkiVATBezOdliczenTest, HoldsTheAmountAndItsVatAsGivenAndMarksAVatAboveIt) {
  Linia<PozycjaStawkiVATBezOdliczen> l;
  EXPECT_EQ(l.p.StawkaVAT(), -99);
  EXPECT_FALSE(l.p.SumujVAT());
  EXPECT_EQ(l.p.FieldNetto(), &K::BEZODL);
  EXPECT_EQ(l.p.FieldVat(), nullptr);
  l.p.oNetto->enter("100.00");
  l.p.oVAT->enter("23.00");
  EXPECT_EQ(l.p.PobierzDana(), Value(platform::Array{D("100"), D("23"), D("100")}));
  EXPECT_FALSE(l.p.Ostrzezenie());
  l.p.oNetto->enter("20");
  l.p.oVAT->enter("30");
  EXPECT_TRUE(l.p.Ostrzezenie());
  l.p.oVAT->enter("20");
  EXPECT_FALSE(l.p.Ostrzezenie());  // equal is no fault
  const Value przed = l.p.PobierzDana();
  l.p.UstawDana(Value(D("50")));
  EXPECT_EQ(l.p.PobierzDana(), Value(platform::Array{D("50"), D("20"), D("50")}));
  l.p.UstawDana(przed);
  EXPECT_EQ(l.p.PobierzDana(), przed);
  l.p.lighten("Netto", "x");
  EXPECT_TRUE(l.p.oNetto->kolorTekstu().isNil());
}

// Regression: every correction (negative amounts) was marked, and one whose VAT was beyond its amount
// was not.
TEST(PozycjaStawkiVATBezOdliczenTest, ACorrectionIsMarkedOnlyForAVatBeyondItsAmount) {
  struct Przypadek {
    const char* netto;
    const char* vat;
    bool ostrzezenie;
  };
  for (const Przypadek& c : {Przypadek{"-100", "-23", false}, Przypadek{"-20", "-20", false},
                             Przypadek{"-20", "-30", true}, Przypadek{"-100", "0", false}}) {
    Linia<PozycjaStawkiVATBezOdliczen> l;
    l.p.oNetto->enter(c.netto);
    l.p.oVAT->enter(c.vat);
    EXPECT_EQ(l.p.Ostrzezenie(), c.ostrzezenie) << c.netto << " " << c.vat;
  }
}

TEST(PozycjaStawkiVATBezOdliczenTest, TheSalesRegisterAndNoRegisterDisableIt) {
  Linia<PozycjaStawkiVATBezOdliczen> l;
  l.p.oNetto->enter("1");
  l.p.oVAT->enter("2");
  ASSERT_TRUE(l.p.Ostrzezenie());
  for (int rejestr : {1, 0}) {
    l.p.RodzajRejestru(Value(rejestr));
    EXPECT_FALSE(l.p.isEnabled() || l.p.oVAT->isEnabled()) << rejestr;
    EXPECT_FALSE(l.p.Ostrzezenie());
  }
  l.p.RodzajRejestru(Value(2));
  EXPECT_TRUE(l.p.isEnabled() && l.p.oVAT->isEnabled() && l.p.oVAT->isVisible());
}

TEST(PozycjaStawkiVATBrakKoduKrajuTest, ShowsItsTextAndAnswersNothing) {
  Linia<PozycjaStawkiVATBrakKoduKraju> domyslny;
  EXPECT_EQ(domyslny.p.Opis(), "Brak kodu kraju lub nierozpoznany kraj");
  Linia<PozycjaStawkiVATBrakKoduKraju> l(std::string("Nierozpoznany kraj dla wybranej transakcji Atlantyda"));
  EXPECT_EQ(l.p.Opis(), "Nierozpoznany kraj dla wybranej transakcji Atlantyda");
  l.p.UstawDana(Value(platform::Array{D("5"), D("1"), D("6")}));
  l.p.Netto(Value(D("5")));
  l.p.Ostrzezenie(Value(true));
  EXPECT_EQ(l.p.PobierzDana(), Value(platform::Array{D("0"), D("0"), D("0")}));
  EXPECT_EQ(l.p.RodzajRejestru(), 0);  // the register assigned by the line's owner is ignored
  EXPECT_EQ(l.p.StawkaVAT(), 0);
  EXPECT_FALSE(l.p.Ostrzezenie() || l.p.SumujVAT() || l.p.SaZmiany());
  EXPECT_TRUE(l.p.Wypelnione() && l.p.isEnabled());
  EXPECT_EQ(l.p.FieldNetto(), nullptr);
  EXPECT_EQ(l.p.FieldVat(), nullptr);
  l.p.Oblicz();
  EXPECT_EQ(l.sumowania, 0);
}

TEST(PozycjaStawkiVATKursTest, HoldsTheEuroRateAndNoAmounts) {
  Linia<PozycjaStawkiVATKurs> l(std::string("Kurs EUR/USD"));
  EXPECT_EQ(l.p.Opis(), "Kurs EUR/USD");
  EXPECT_FALSE(l.p.Wypelnione());
  l.p.oKurs->enter("1.0823");
  EXPECT_EQ(l.p.Kurs(), D("1.0823"));
  EXPECT_TRUE(l.p.Wypelnione());
  EXPECT_EQ(l.p.pobierz(K::KURS_EUR), Value(D("1.0823")));
  EXPECT_FALSE(l.p.pobierz(K::KURS));
  EXPECT_EQ(l.p.PobierzDana(), Value(D("1.0823")));
  l.p.UstawDana(Value("x"));
  EXPECT_EQ(l.p.Kurs(), D("1.0823"));
  l.p.RodzajRejestru(Value(0));  // the rate stays enabled when the rate lines are switched off
  EXPECT_TRUE(l.p.isEnabled());
  EXPECT_EQ(l.p.Netto() + l.p.Vat() + l.p.Brutto(), D("0"));
  EXPECT_FALSE(l.p.SumujVAT());
  EXPECT_EQ(l.p.StawkaVAT(), 0);
}

class PozycjeStawkiVATDataTest : public platform::testing::DataTest {};

TEST_P(PozycjeStawkiVATDataTest, TheEuroRateLineShowsTheRowsRateAtOnceAndWritesItBack) {
  DopiszWierszBiezacy("WPISY", {{K::KURS_EUR, D("4.3215")}});
  Linia<PozycjaStawkiVATKurs> l(std::string("Kurs EUR/PLN"));
  EXPECT_EQ(l.p.Kurs(), D("4.3215"));
  EXPECT_FALSE(l.p.SaZmiany());
  l.p.oKurs->enter("4.3");
  EXPECT_TRUE(l.p.SaZmiany());
  ASSERT_TRUE(platform::RecLock());
  l.p.ZapiszZmiany();
  platform::RecUnlock();
  EXPECT_EQ(platform::FieldN(K::KURS_EUR), D("4.3"));
  EXPECT_FALSE(l.p.SaZmiany());
  platform::ZamknijZbior();
}

TEST_P(PozycjeStawkiVATDataTest, TheLinesLoadCompareAndWriteTheirColumns) {
  DopiszWierszBiezacy("WPISY", {{K::NETTO22, D("100")},
                                {K::VAT22, D("23")},
                                {K::NETTOZWOL, D("7")},
                                {K::BEZODL, D("61.50")},
                                {K::VAT_BEZODL, D("11.50")}});

  Linia<PozycjaStawkiVAT> l22(Stawka(22));
  auto zw = Stawka(-1);
  zw.lFieldVat = false;
  zw.cFieldNetto = &K::NETTOZWOL;
  Linia<PozycjaStawkiVAT> lzw(zw);
  Linia<PozycjaStawkiVATBezOdliczen> lbez;
  l22.p.WypelnijPola();
  lzw.p.WypelnijPola();
  lbez.p.WypelnijPola();
  EXPECT_EQ(l22.kwoty(), (std::vector<Decimal>{D("100"), D("23"), D("123")}));
  EXPECT_EQ(lzw.p.PobierzDana(), Value(platform::Array{D("7"), D("0"), D("7")}));
  EXPECT_EQ(lbez.p.PobierzDana(), Value(platform::Array{D("61.5"), D("11.5"), D("61.5")}));
  EXPECT_FALSE(l22.p.SaZmiany() || lzw.p.SaZmiany() || lbez.p.SaZmiany());

  l22.p.oNetto->enter("200");
  lzw.p.oNetto->enter("8");
  lbez.p.oVAT->enter("11");
  EXPECT_TRUE(l22.p.SaZmiany() && lzw.p.SaZmiany() && lbez.p.SaZmiany());
  l22.p.RodzajRejestru(Value(0));  // a disabled line writes its amounts all the same
  ASSERT_TRUE(platform::RecLock());
  l22.p.ZapiszZmiany();
  lzw.p.ZapiszZmiany();
  lbez.p.ZapiszZmiany();
  platform::RecUnlock();
  platform::ZamknijZbior();

  ASSERT_GT(platform::OtworzZbior("WPISY"), 0);
  platform::GoTop();
  EXPECT_EQ(platform::FieldN(K::NETTO22), D("200"));
  EXPECT_EQ(platform::FieldN(K::VAT22), D("46"));
  EXPECT_EQ(platform::FieldN(K::NETTOZWOL), D("8"));
  EXPECT_EQ(platform::FieldN(K::BEZODL), D("61.5"));
  EXPECT_EQ(platform::FieldN(K::VAT_BEZODL), D("11"));
  EXPECT_FALSE(l22.p.SaZmiany() || lzw.p.SaZmiany() || lbez.p.SaZmiany());
  platform::ZamknijZbior();
}

KSIEGI_BOTH_BACKENDS(PozycjeStawkiVATDataTest);

}  // namespace
}  // namespace ksiegi
