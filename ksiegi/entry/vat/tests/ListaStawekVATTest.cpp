// The lines of the VAT-rate amounts field for a document: the domestic list by falling rate with the
// separate lines, the OSS and IOSS list of the contractor's country with the euro rate, the missing or
// unknown country, the keyboard shortcuts by place, and the line each row makes.
#include <gtest/gtest.h>

#include "ksiegi/entry/vat/ListaStawekVAT.h"
#include "ksiegi/entry/vat/PozycjaStawkiVAT.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/Window.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {
namespace {

namespace K = kolumny::DZIENNIK;

using platform::Date;
using platform::Decimal;

// The tests build a ListaStawekVAT from a transaction type, currency, country and date, then check
// its rows in order. Kody reduces a list to its codes, so one comparison covers both which rows
// exist and their sequence. The last test hands rows to utworz and checks the class, label and
// columns of the line that comes out. All share one fixed date in 2024, because the rates depend
// on the date.
const Date k2024 = Date::fromYmd(2024, 5, 10);

std::vector<int> Kody(const ListaStawekVAT& l) {
  std::vector<int> kody;
  for (const auto& w : l.wiersze) kody.push_back(w.kod);
  return kody;
}

TEST(ListaStawekVATTest, TheDomesticListByFallingRateThenTheSeparateLines) {
  auto l = ListaStawekVAT::zbuduj(0, "PLN", "PL", k2024, true);
  // The order follows the percentage, not the code: code 3 stands for 5 % and code 12 for 4 %, so
  // 3 comes before 12. With the 2010 date below, code 12 carries 12 % and moves up to second
  // place.
  EXPECT_EQ(Kody(l), (std::vector<int>{22, 7, 3, 12, 0, -1, -99, -2}));  // 23, 8, 5 and 4 %
  EXPECT_FALSE(l.okresPrzejsciowy);
  EXPECT_EQ(l.wiersze[0].procent, Decimal(23));
  // A domestic rate row leaves its description empty; the line that utworz makes from it still
  // reads "Stawka 23%", as the last test checks.
  EXPECT_EQ(l.wiersze[0].opis, "");
  EXPECT_EQ(l.wiersze[4].opis, "Stawka 0%");
  EXPECT_EQ(l.wiersze[4].kolumnaNetto, &K::NETTO0);
  EXPECT_FALSE(l.wiersze[4].maVat);
  EXPECT_EQ(l.wiersze[6].kolumnaNetto, &K::BEZODL);
  EXPECT_EQ(l.wiersze[7].opis, "Nie podlega");
  auto dawna = ListaStawekVAT::zbuduj(0, "PLN", "PL", Date::fromYmd(2010, 6, 1), true);
  EXPECT_EQ(Kody(dawna), (std::vector<int>{22, 12, 7, 3, 0, -1, -99, -2}));  // 22, 12, 7 and 3 %
  // A purchase type that is no OSS keeps the domestic list.
  EXPECT_EQ(Kody(ListaStawekVAT::zbuduj(1, "EUR", "DE", k2024, false)), Kody(l));
}

TEST(ListaStawekVATTest, AnOssSaleTakesTheCountrysRatesAndTheEuroRate) {
  auto de = ListaStawekVAT::zbuduj(21, "PLN", "DE", k2024, false);
  // Codes 22 and 7 are reused as slots for the country's first and second rate, here 19 % and 7 %.
  // Row -97 is there because the document is not in EUR; the same list in EUR, below, ends at -1.
  ASSERT_EQ(Kody(de), (std::vector<int>{22, 7, 0, -1, -97}));
  EXPECT_EQ(de.wiersze[0], (WierszStawki{22, Decimal(19), "Stawka 19%", &K::NETTO22, &K::VAT22, true,
                                         Decimal::parse("0.19")}));
  EXPECT_EQ(de.wiersze[1],
            (WierszStawki{7, Decimal(7), "Stawka 7%", &K::NETTO07, &K::VAT07, true, Decimal::parse("0.07")}));
  EXPECT_EQ(de.wiersze[4].opis, "Kurs EUR/PLN");
  EXPECT_EQ(de.wiersze[4].kolumnaNetto, &K::KURS_EUR);
  EXPECT_FALSE(de.okresPrzejsciowy);
  EXPECT_EQ(Kody(ListaStawekVAT::zbuduj(23, "EUR", "DE", k2024, false)), (std::vector<int>{22, 7, 0, -1}));
  EXPECT_EQ(ListaStawekVAT::zbuduj(22, "USD", "DE", k2024, false).wiersze.back().opis, "Kurs EUR/USD");
}

TEST(ListaStawekVATTest, ACountryWithoutRatesIsOneLineSayingSo) {
  // The country code is given with spaces around it, while the expected message shows it trimmed.
  auto us = ListaStawekVAT::zbuduj(21, "USD", " US ", k2024, false);
  ASSERT_EQ(Kody(us), (std::vector<int>{-98, -97}));
  EXPECT_EQ(us.wiersze[0].opis, "Nierozpoznany kraj dla wybranej transakcji US");
  // An empty country takes what the rate table gives for an empty code.
  auto pusty = ListaStawekVAT::zbuduj(21, "EUR", "", k2024, false);
  // In EUR there is no euro rate row, so the two extra rows are 0 and -1, as in the German list:
  // two rates plus two make four.
  EXPECT_EQ(pusty.wiersze.size(), podstawy::StawkiVAT::DlaKraju("", k2024).size() + 2);
}

TEST(ListaStawekVATTest, ShortcutsByPlace) {
  // The index is the place counted from 1, so place 0 has no shortcut. Places 4 to 9 take
  // consecutive values from 589876 to 589881, and from place 10 on the result is 0 again.
  const int oczekiwane[] = {0, 17, 23, 5, 589876, 589877, 589878, 589879, 589880, 589881, 0, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(ListaStawekVAT::skrotKlawiszowy(i), oczekiwane[i]) << i;
}

TEST(ListaStawekVATTest, EachRowMakesTheLineOfItsCode) {
  platform::Window okno{nullptr, {500, 400}, "VAT"};
  auto de = ListaStawekVAT::zbuduj(21, "PLN", "DE", k2024, false);
  std::vector<PozycjaPolaStawek*> linie;
  for (size_t i = 0; i < de.wiersze.size(); ++i) {
    // The first row gets the highest y: with five rows, i = 0 gives 120 and i = 4 gives 0. The
    // place passed on is i + 1, which matches the counting of skrotKlawiszowy.
    linie.push_back(&ListaStawekVAT::utworz(okno.drawingArea(),
                                            {5, static_cast<int>(30 * (de.wiersze.size() - i - 1))},
                                            de.wiersze[i], static_cast<int>(i) + 1, k2024));
  }
  EXPECT_EQ(linie[0]->className(), "PozycjaStawkiVAT");
  EXPECT_EQ(linie[0]->Opis(), "Stawka 19%");
  // The net field is reached through the derived class. A cast to a reference throws if utworz
  // made another class, so a wrong type fails the test here instead of going on with a null
  // pointer.
  auto& pierwsza = dynamic_cast<PozycjaStawkiVAT&>(*linie[0]);
  pierwsza.oNetto->enter("100");
  EXPECT_EQ(pierwsza.Vat(), Decimal(19));  // the country's rate, not the domestic slot's
  EXPECT_EQ(pierwsza.oNetto->hotKey(), 17);
  EXPECT_EQ(linie[2]->FieldNetto(), &K::NETTO0);
  EXPECT_EQ(linie[2]->FieldVat(), nullptr);
  EXPECT_EQ(linie[3]->FieldNetto(), &K::NETTOZWOL);
  EXPECT_EQ(linie[4]->className(), "PozycjaStawkiVATKurs");
  EXPECT_EQ(linie[4]->Opis(), "Kurs EUR/PLN");

  platform::Window drugie{nullptr, {500, 400}, "VAT"};
  auto krajowa = ListaStawekVAT::zbuduj(0, "PLN", "", k2024, false);
  EXPECT_EQ(ListaStawekVAT::utworz(drugie.drawingArea(), {5, 0}, krajowa.wiersze[0], 1, k2024).Opis(),
            "Stawka 23%");
  // Row 6 of the domestic list has code -99, the seventh place, and gets a class of its own
  // instead of the ordinary rate line.
  EXPECT_EQ(ListaStawekVAT::utworz(drugie.drawingArea(), {5, 0}, krajowa.wiersze[6], 7, k2024).className(),
            "PozycjaStawkiVATBezOdliczen");
  EXPECT_EQ(ListaStawekVAT::utworz(drugie.drawingArea(), {5, 0},
                                   ListaStawekVAT::zbuduj(21, "EUR", "US", k2024, false).wiersze[0], 1, k2024)
                .className(),
            "PozycjaStawkiVATBrakKoduKraju");
}

}  // namespace
}  // namespace ksiegi
