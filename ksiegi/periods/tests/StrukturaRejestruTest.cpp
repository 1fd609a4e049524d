// The sales structure of the VAT register: the worked month of purchases and sales, registers and
// accounts outside the structure, months without purchases, corrections with their signs, the
// gross-amount mode, blank VAT cells, VAT months 0 and 13, and the month and quarter strip.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FirmaOkresow.h"
#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/periods/StrukturaRejestru.h"
#include "ksiegi/periods/StrukturaRejestruObliczenia.h"
#include "ksiegi/ports/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/RAMKA.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;
using platform::host;
using platform::Value;
using platform::Window;
using platform::testing::DopiszWiersz;

using Kwoty = std::vector<platform::testing::Pole>;

// Expected fractions are written as text, so that they are compared as decimals with the cut cells
// rather than as binary floating-point numbers.
constexpr auto* d = &platform::testing::n;

// Fixture that feeds the structure from rows held in memory. A test queues rows with wiersz(), and
// the structure gets them through the registered class method when it opens the register. Nothing
// clears the queue, so a second computation in the same test reads the same rows again.
class StrukturaRejestruTest : public FirmaOkresow {
 protected:
  // A skip raised in the base SetUp() ends only that function, so it has to be tested here before
  // the chart of accounts is written to. Account 401 counts in the structure and 402 does not; 999
  // is deliberately left out for the test of a missing account.
  void SetUp() override {
    FirmaOkresow::SetUp();
    if (IsSkipped()) return;
    konto(401, true);
    konto(402, false);
  }
  void konto(int numer, bool struktura) {
    DopiszWiersz("KONTA", {{kolumny::KONTA::KONTO, numer}, {kolumny::KONTA::STRUKTURA, struktura}});
  }
  // A register row: its VAT month, register, account and amounts by column.
  void wiersz(int miesiacVat, int rejestr, int konto, Kwoty kwoty) {
    // Only queues the row. It reaches the work table when the structure opens the register, so
    // rows must be queued before oblicz() or before the window is shown.
    wiersze_.push_back({miesiacVat, rejestr, konto, std::move(kwoty)});
  }
  // The indexes are month, row and column, counted from 1. Rows 1 to 3 are the gross, net and VAT
  // of the purchases, row 4 is the share, rows 5 to 7 are the gross, net and VAT of the sales.
  // Column 1 is the label; among the amounts, 3 takes the columns ending in 22, 5 those ending in
  // 07, 7 the 0 % ones and 8 the exempt ones.
  const Value& komorka(const StrukturaRejestruObliczenia& s, int m, int w, int k) {
    return s.komorka(m, w, k);
  }
  static Decimal liczba(const Value& v) { return v.asNumber(); }
  // Cuts instead of rounding: 50 / 173 is 28.9017 %, so the expected text is 28.901 and not
  // 28.902. An expectation copied from a rounded printout would fail.
  static Decimal obciete(const Value& v) { return v.asNumber().truncated(3); }
  // Counts the openings of the register, which is how the window test tells a recomputation from a
  // mere change of the month on display.
  int wywolaniaEwidencji = 0;

 private:
  struct Wiersz {
    int miesiacVat, rejestr, konto;
    Kwoty kwoty;
  };
  // Read at the time of the call, not when the class method is registered, so rows queued after
  // SetUp() are still seen.
  std::vector<Wiersz> wiersze_;

  // The register builder as the structure calls it: a new EWIDVAT, current at its first row.
  int otworzEwidencje() {
    ++wywolaniaEwidencji;
    const int obszar = platform::OtworzZbior("EWIDVAT");  // a new empty work table at every open
    for (const Wiersz& w : wiersze_) {
      platform::testing::Pola pola{{kolumny::EWIDVAT::MIES_VAT, w.miesiacVat},
                                   {kolumny::EWIDVAT::REJESTR, w.rejestr},
                                   {kolumny::EWIDVAT::KONTO, w.konto}};
      // The amounts follow the three key columns in one field list, so a row sets just the amount
      // columns its test names.
      pola.insert(pola.end(), w.kwoty.begin(), w.kwoty.end());
      platform::testing::Dopisz(pola);
    }
    // The order is chosen before going to the top, so that the first row means the first in that
    // order and not the first one added.
    platform::UstawPorzadek(3);
    platform::GoTop();
    return obszar;
  }
  // Registers the fixture's own builder under the port's class and method names, so the structure
  // reaches it by name as it would the real one. Being a member, it is in place before SetUp()
  // runs, and it is declared after the rows its lambda reads.
  platform::ClassRegistrar ewidencjaVat_{
      platform::ClassDef(ports::EwidencjaVat::klasa)
          .classMethod(ports::EwidencjaVat::otworz, [this](auto&&...) { return otworzEwidencje(); })};
};

// One month, all on structure accounts: a purchase of 100 net + 23 VAT at the first rate and 50 exempt,
// and sales of 369 gross.
TEST_P(StrukturaRejestruTest, WorkedMonthSplitsTheSalesInThePurchaseShares) {
  // Register 3 holds the purchases that give the shares, register 1 the sales to be split.
  wiersz(
      3, 3, 401,
      {{kolumny::EWIDVAT::NETTO22, 100}, {kolumny::EWIDVAT::VAT22, 23}, {kolumny::EWIDVAT::NETTOZWOL, 50}});
  wiersz(3, 1, 401, {{kolumny::EWIDVAT::NETTO22, 300}, {kolumny::EWIDVAT::VAT22, 69}});
  StrukturaRejestruObliczenia s;
  s.oblicz();
  // Gross purchases are 100 + 23 = 123 in the taxed column and 50 in the exempt one, 173 together.
  // That sum is the divisor of both shares.
  EXPECT_EQ(liczba(komorka(s, 3, 1, 3)), 123);
  EXPECT_EQ(liczba(komorka(s, 3, 1, 8)), 50);
  EXPECT_EQ(liczba(komorka(s, 3, 2, 3)), 100);
  EXPECT_EQ(liczba(komorka(s, 3, 3, 3)), 23);
  // 123 / 173 is 71.0982 % and 50 / 173 is 28.9017 %. Applied to sales of 300 + 69 = 369 gross,
  // they give 262.3526 and 106.6474.
  EXPECT_EQ(obciete(komorka(s, 3, 4, 3)), d("71.098"));
  EXPECT_EQ(obciete(komorka(s, 3, 4, 8)), d("28.901"));
  EXPECT_EQ(obciete(komorka(s, 3, 5, 3)), d("262.352"));
  EXPECT_EQ(obciete(komorka(s, 3, 5, 8)), d("106.647"));
  // The VAT is taken out of the gross share: 262.3526 / 1.23 = 213.2948 net, which leaves 49.0578
  // of VAT.
  EXPECT_EQ(obciete(komorka(s, 3, 7, 3)), d("49.057"));
  EXPECT_EQ(obciete(komorka(s, 3, 6, 3)), d("213.294"));
  // Compared without cutting, because the exempt net must be the very same value and not merely
  // one that agrees to three places.
  EXPECT_EQ(komorka(s, 3, 6, 8), komorka(s, 3, 5, 8)) << "exempt: the net is the gross";
  EXPECT_EQ(komorka(s, 3, 7, 8), Value("")) << "and its VAT cell is blank";
  // Wartosc() counts months from 0, unlike komorka(), so index 2 is March. Its three values are
  // the gross, net and VAT totals of the split sales; the net is 213.2948 + 106.6474 = 319.9422.
  const platform::Array& razem = s.Wartosc()[2].asArray();
  // Rounded because the two parts come from shares that do not divide evenly, so their sum may
  // miss 369 in the last digits.
  EXPECT_EQ(liczba(razem[0]).rounded(8), 369);
  EXPECT_EQ(obciete(razem[1]), d("319.942"));
  EXPECT_EQ(obciete(razem[2]), d("49.057"));
  EXPECT_EQ(komorka(s, 3, 1, 1), Value("            Brutto"));
  EXPECT_EQ(komorka(s, 3, 4, 1), Value("     Udział %"));
  EXPECT_EQ(komorka(s, 3, 7, 1), Value("strukturze     VAT"));
  EXPECT_TRUE(komorka(s, 3, 1, 2).isNil()) << "column 2 is never used";
  EXPECT_EQ(liczba(komorka(s, 4, 5, 3)), 0) << "other months have nothing";
}

// Each stray row carries amounts big enough to show in a cell if it were let in. Register 8 alone
// would raise the first column from 123 to 738.
TEST_P(StrukturaRejestruTest, RowsOutsideTheStructureAddNothing) {
  wiersz(3, 3, 401, {{kolumny::EWIDVAT::NETTO22, 100}, {kolumny::EWIDVAT::VAT22, 23}});
  wiersz(3, 8, 401,
         {{kolumny::EWIDVAT::NETTO22, 500},
          {kolumny::EWIDVAT::VAT22, 115}});  // a register outside the structure
  wiersz(3, 2, 402,
         {{kolumny::EWIDVAT::NETTO07, 500}, {kolumny::EWIDVAT::VAT07, 40}});  // an account whose flag is off
  wiersz(3, 2, 999,
         {{kolumny::EWIDVAT::NETTO03, 500},
          {kolumny::EWIDVAT::VAT03, 25}});  // an account missing from the chart
  // The account's flag counts for sales as well as for purchases: this row's 1230 must not be
  // split.
  wiersz(3, 1, 402, {{kolumny::EWIDVAT::NETTO22, 1000}, {kolumny::EWIDVAT::VAT22, 230}});
  wiersz(3, 1, 401, {{kolumny::EWIDVAT::NETTO22, 100}, {kolumny::EWIDVAT::VAT22, 23}});
  StrukturaRejestruObliczenia s;
  s.oblicz();
  EXPECT_EQ(liczba(komorka(s, 3, 1, 3)), 123);
  // Columns 5 and 6 would hold the purchases of accounts 402 and 999 had they been accepted.
  for (int k : {5, 6}) EXPECT_EQ(liczba(komorka(s, 3, 1, k)), 0) << k;
  EXPECT_EQ(liczba(komorka(s, 3, 4, 3)), 100);
  // The total is the sale on account 401 alone; with account 402 it would be 1353.
  EXPECT_EQ(liczba(s.Wartosc()[2].asArray()[0]), 123);
}

// With no purchases the divisor of the shares is 0. The month must come out as zeros, and its
// sales of 123 stay unsplit, since there is no share to split them by.
TEST_P(StrukturaRejestruTest, MonthWithSalesButNoStructuredPurchasesStaysZero) {
  wiersz(5, 1, 401, {{kolumny::EWIDVAT::NETTO22, 100}, {kolumny::EWIDVAT::VAT22, 23}});
  StrukturaRejestruObliczenia s;
  s.oblicz();
  for (int w = 4; w <= 7; ++w) {
    for (int k : {3, 4, 9}) EXPECT_EQ(liczba(komorka(s, 5, w, k)), 0) << w << "/" << k;
  }
  // Index 4 is May, as the months are counted from 0 here. The totals stay 0 too, although the
  // register does hold sales for the month.
  for (const Value& v : s.Wartosc()[4].asArray()) EXPECT_EQ(liczba(v), 0);
}

TEST_P(StrukturaRejestruTest, CorrectionsEnterWithTheirSigns) {
  wiersz(6, 2, 401, {{kolumny::EWIDVAT::NETTO22, 100}, {kolumny::EWIDVAT::VAT22, 23}});
  wiersz(6, 2, 401,
         {{kolumny::EWIDVAT::NETTO07, -50},
          {kolumny::EWIDVAT::VAT07, -4}});  // a correction: the slot nets out below zero
  // The purchases come to 123 - 54 = 69, and the sales are set to the same 69, so the amounts
  // split out should repeat the purchases with their signs.
  wiersz(6, 1, 401, {{kolumny::EWIDVAT::NETTO22, 69}});
  StrukturaRejestruObliczenia s;
  s.oblicz();
  // -54 / 69 is -78.2608 %, and cutting goes toward zero. The two shares still add up to 100 %,
  // because both are divided by the net sum of 69 and not by the sum of absolute amounts.
  EXPECT_EQ(obciete(komorka(s, 6, 4, 5)), d("-78.260")) << "-54 / 69";
  EXPECT_EQ(obciete(komorka(s, 6, 4, 3)), d("178.260")) << "123 / 69: above 100 %";
  // Rounded since 54 / 69 has no finite decimal form, and multiplying back by 69 may leave a tiny
  // remainder.
  EXPECT_EQ(liczba(komorka(s, 6, 5, 5)).rounded(8), -54);
}

TEST_P(StrukturaRejestruTest, GrossAmountSplitsInEveryMonthByItsShares) {
  wiersz(
      3, 3, 401,
      {{kolumny::EWIDVAT::NETTO22, 100}, {kolumny::EWIDVAT::VAT22, 23}, {kolumny::EWIDVAT::NETTOZWOL, 50}});
  // April has purchases but no sales. In the gross-amount mode it still gets a split, because the
  // amount given replaces the sales of the register.
  wiersz(4, 3, 401, {{kolumny::EWIDVAT::NETTO0, 10}});
  wiersz(3, 1, 401, {{kolumny::EWIDVAT::NETTO22, 300}, {kolumny::EWIDVAT::VAT22, 69}});
  StrukturaRejestruObliczenia s;
  s.oblicz(1000);
  // 1000 * 123 / 173 = 710.9826. The 369 of March's own sales plays no part.
  EXPECT_EQ(obciete(komorka(s, 3, 5, 3)), d("710.982"));
  EXPECT_EQ(obciete(komorka(s, 3, 6, 3)), d("578.034")) << "divided by the multiplier 1.23";
  // 710.9826 - 578.0346 = 132.9479, so the net and the VAT add back up to the gross share.
  EXPECT_EQ(obciete(komorka(s, 3, 7, 3)), d("132.947"));
  EXPECT_EQ(komorka(s, 3, 6, 8), komorka(s, 3, 5, 8));
  EXPECT_EQ(liczba(komorka(s, 4, 5, 7)), 1000) << "April's one slot takes the whole amount";
  EXPECT_EQ(liczba(komorka(s, 4, 6, 7)), 1000);
  // The 0 % column has a blank VAT cell just as the exempt one does, so code that adds up row 7
  // has to expect text among the numbers.
  EXPECT_EQ(komorka(s, 4, 7, 7), Value(""));
  EXPECT_EQ(liczba(s.Wartosc()[4].asArray()[0]), 0) << "a month without purchases stays 0";
  EXPECT_EQ(liczba(s.Wartosc()[3].asArray()[2]), 0) << "the VAT of 0 % is 0, not blank, in the totals";

  // The same object is computed again, which also shows that nothing of the 1000 is carried over
  // into the next result.
  s.oblicz(0);
  EXPECT_EQ(obciete(komorka(s, 3, 5, 3)), d("262.352")) << "0 is the register mode";
}

TEST_P(StrukturaRejestruTest, VatMonthsOutsideTheYearAndQuarters) {
  // Month 0 is counted in January and month 13 in December. The three amounts differ, so a row put
  // in the wrong month shows up by its value.
  wiersz(0, 2, 401, {{kolumny::EWIDVAT::NETTO22, 10}});
  wiersz(13, 2, 401, {{kolumny::EWIDVAT::NETTO22, 20}});
  wiersz(5, 2, 401, {{kolumny::EWIDVAT::NETTO22, 40}});
  StrukturaRejestruObliczenia miesieczna;
  miesieczna.oblicz();
  EXPECT_EQ(liczba(miesieczna.komorka(1, 1, 3)), 10);
  EXPECT_EQ(liczba(miesieczna.komorka(12, 1, 3)), 20);
  EXPECT_EQ(liczba(miesieczna.komorka(5, 1, 3)), 40);

  // One flag per quarter: here the second and fourth are settled quarterly. They are set before
  // the computation, which has to know where to gather the rows.
  host().Vat_KW = {false, true, false, true};
  StrukturaRejestruObliczenia kwartalna;
  kwartalna.oblicz();
  // Month 13 is first brought to 12, and then falls into the fourth quarter, whose table is kept
  // under its first month, 10.
  EXPECT_EQ(liczba(kwartalna.komorka(10, 1, 3)), 20) << "month 13 in the fourth quarter";
  EXPECT_EQ(liczba(kwartalna.komorka(4, 1, 3)), 40) << "month 5 in the second quarter's table";
  // The amount moves to the quarter's first month and is not copied: month 5 itself stays at 0.
  EXPECT_EQ(liczba(kwartalna.komorka(5, 1, 3)), 0);
}

TEST_P(StrukturaRejestruTest, MonthStripOfMonthsAndQuarters) {
  struct Przypadek {
    std::array<bool, 4> kwartaly;
    std::vector<std::string> przyciski;
    // The width follows the number of buttons, 62 for each plus 14: twelve give 758, ten give 634
    // and four give 262. The x centres the strip in a width of 790, as in (790 - 634) / 2 = 78.
    int szerokosc, x;
  };
  const Przypadek przypadki[] = {
      {{},
       {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
        "Październik", "Listopad", "Grudzień"},
       758,
       16},
      {{true, true, true, true}, {"Kwartał I", "Kwartał II", "Kwartał III", "Kwartał IV"}, 262, 264},
      {{false, true, false, false},
       {"Styczeń", "Luty", "Marzec", "Kwartał II", "Lipiec", "Sierpień", "Wrzesień", "Październik",
        "Listopad", "Grudzień"},
       634,
       78},
  };
  for (const auto& p : przypadki) {
    // Set before the window is constructed, as the strip is read right after construction without
    // showing the window.
    host().Vat_KW = p.kwartaly;
    StrukturaRejestru okno;
    std::vector<std::string> podpisy;
    for (const auto& c : okno.Ramka().children()) podpisy.push_back(c->caption());
    // The captions are compared in order, so a quarter must also stand where its months would have
    // been.
    EXPECT_EQ(podpisy, p.przyciski);
    EXPECT_EQ(okno.Ramka().currentSize(), (platform::Size{p.szerokosc, 40}));
    EXPECT_EQ(okno.Ramka().position(), (platform::Point{p.x, 280}));
  }
  host().Vat_KW = {false, true, false, false};
  StrukturaRejestru okno;
  // The buttons are indexed by month from 0, so a quarter's button sits at its first month, here
  // April at 3. The slot of May is null, and code that walks the buttons has to check for that.
  EXPECT_EQ(okno.Przycisk()[3]->caption(), "Kwartał II");
  EXPECT_EQ(okno.Przycisk()[4], nullptr);
}

TEST_P(StrukturaRejestruTest, WindowShowsTheMonthOrQuarterAndKeepsItOnRecomputing) {
  host().Vat_KW = {false, true, false, false};
  wiersz(5, 2, 401, {{kolumny::EWIDVAT::NETTO22, 100}, {kolumny::EWIDVAT::VAT22, 23}});
  wiersz(5, 1, 401, {{kolumny::EWIDVAT::NETTO22, 100}, {kolumny::EWIDVAT::VAT22, 23}});
  wiersz(7, 2, 401, {{kolumny::EWIDVAT::NETTOZWOL, 10}});
  wiersz(7, 1, 401, {{kolumny::EWIDVAT::NETTOZWOL, 30}});
  // The steps are queued now and run inside okno.show() below, which returns only after the window
  // has closed. The checks on the open window therefore have to be made in here.
  okna().then("", [&](Window& w) {
    auto& okno = dynamic_cast<StrukturaRejestru&>(w);
    EXPECT_EQ(w.title(), "Struktura rejestru na miesiąc styczeń");
    EXPECT_EQ(wywolaniaEwidencji, 1) << "computed once when shown";
    w.button("Kwartał II").press();
    EXPECT_EQ(w.title(), "Struktura rejestru na drugi kwartał");
    EXPECT_EQ(okno.Miesiac(), 4);
    // One rate takes the whole 123 of sales. Field 0 shows the gross total and field 2 the VAT.
    EXPECT_EQ(okno.Pole()[0]->PobierzDana(), Value(Decimal(123)));
    EXPECT_EQ(okno.Pole()[2]->PobierzDana(), Value(Decimal(23)));
    w.button("Lipiec").press();
    EXPECT_EQ(w.title(), "Struktura rejestru na miesiąc lipiec");
    // The table on screen counts rows from 0 and leaves out the unused column 2. Row 5, column 8
    // of the computation is therefore row 4, column 6 here.
    const auto komorki = okno.Przegladarka().cells();
    ASSERT_EQ(komorki.size(), 7u);
    EXPECT_EQ(komorki[4][0], Value(" Dostawa    Brutto"));
    EXPECT_EQ(komorki[4][6], Value(Decimal(30))) << "the exempt column of the sales";
    EXPECT_EQ(komorki[6][6], Value("")) << "its VAT cell blank";
    w.key(platform::KlawiszF(7));
    EXPECT_EQ(wywolaniaEwidencji, 2);
    EXPECT_EQ(okno.Miesiac(), 7) << "the month on display stays";
    EXPECT_EQ(w.title(), "Struktura rejestru na miesiąc lipiec");

    // The answer to the dialog must be queued before the button is pressed, because press()
    // returns only after the dialog has closed.
    okna().then("Wprowadź kwotę brutto", [](Window& dialog) {
      dialog.field("Kwota brutto").enter("1000");
      dialog.button("OK").press();
    });
    w.button("Struktura według kwoty brutto").press();
    EXPECT_EQ(okno.Pole()[0]->PobierzDana(), Value(Decimal(1000)));
    okna().then("Wprowadź kwotę brutto", [](Window& dialog) {
      dialog.field("Kwota brutto").enter("5");
      dialog.button("Anuluj").press();
    });
    w.button("Struktura według kwoty brutto").press();
    EXPECT_EQ(okno.Pole()[0]->PobierzDana(), Value(Decimal(1000))) << "Anuluj changes nothing";
    // The three openings are the first display, F7 and the accepted gross amount. The cancelled
    // dialog adds none, and neither did changing the month.
    EXPECT_EQ(wywolaniaEwidencji, 3);
    w.key(27);  // Esc is OK, which closes
  });
  StrukturaRejestru okno;
  const auto& kolumny = okno.Przegladarka().columns();
  ASSERT_EQ(kolumny.size(), 11u);
  // The heading comes from the rate valid on a day of the accounting period, March 2024, so it
  // must not be taken from the name of the amount column.
  EXPECT_EQ(
      kolumny[1]->heading(),
      podstawy::StawkiVAT::opis(22, podstawy::ArgumentyStawek::dnia(platform::Date::fromYmd(2024, 3, 1))));
  EXPECT_EQ(kolumny[5]->heading(), "0%");
  EXPECT_EQ(kolumny[6]->heading(), "Zwolnione");
  okno.show();
  EXPECT_TRUE(okno.isDestroyed());
  // Fails if a scripted window or dialog never appeared, in which case the checks inside its step
  // would have been passed over silently.
  EXPECT_TRUE(okna().finished());
}

TEST_P(StrukturaRejestruTest, PrintsTheMonthOnDisplay) {
  wiersz(
      3, 3, 401,
      {{kolumny::EWIDVAT::NETTO22, 100}, {kolumny::EWIDVAT::VAT22, 23}, {kolumny::EWIDVAT::NETTOZWOL, 50}});
  wiersz(3, 1, 401, {{kolumny::EWIDVAT::NETTO22, 300}, {kolumny::EWIDVAT::VAT22, 69}});
  // Printing ends with a notice to the user, which has to be answered here for the window's step
  // to go on.
  platform::ScriptedDialogs dialogi({{platform::DialogKind::Powiadomienie, "Wydruk zapisano w pliku"}});
  okna().then("", [](Window& w) {
    w.button("Marzec").press();
    w.key(platform::KlawiszF(5));
    w.close();
  });
  StrukturaRejestru okno;
  okno.show();
  dialogi.finish();
  std::vector<std::filesystem::path> pliki;
  for (const auto& p : std::filesystem::directory_iterator(root() + "Wydruki")) pliki.push_back(p.path());
  // Exactly one file proves that one key press prints once, and it makes the choice of file below
  // unambiguous.
  ASSERT_EQ(pliki.size(), 1u);
  std::string tekst;
  // The layout option keeps the table's columns together, and the error stream is joined in so
  // that a failing converter explains itself in the message of the check below.
  FILE* pdf = ::popen(("pdftotext -layout -enc UTF-8 '" + pliki[0].string() + "' - 2>&1").c_str(), "r");
  ASSERT_NE(pdf, nullptr);
  char bufor[4096];
  // Reading in items of one byte makes n the exact length of the last, partly filled block; 0 ends
  // the loop at the end of the output.
  for (size_t n; (n = std::fread(bufor, 1, sizeof bufor, pdf)) > 0;) tekst.append(bufor, n);
  ::pclose(pdf);
  // The printout rounds to two places and uses a decimal comma: 106.6474 becomes 106,65 and
  // 49.0578 becomes 49,06, where cutting would give 106,64 and 49,05.
  for (const char* czesc : {"Struktura rejestru na miesiąc marzec", "Zwolnione", "Udział %", "262,35",
                            "106,65", "Razem brutto", "369,00", "Razem VAT", "49,06"}) {
    EXPECT_NE(tekst.find(czesc), std::string::npos) << czesc << "\n" << tekst;
  }
}

KSIEGI_BOTH_BACKENDS(StrukturaRejestruTest);

}  // namespace
}  // namespace ksiegi::testy
