// The trip window's editable items on both backends (the rates' conversion units are the company's):
// the value in PLN and its deductible part, the rate cell of the home currency, the trip's rate taken
// by a row typed in the trip's currency, Delete and Insert; the country field's codes and the person
// chooser's names.
#include <gtest/gtest.h>

#include <string>

#include "ksiegi/trips/POLEKRAJU.h"
#include "ksiegi/trips/PrzegladarkaPodrozySluzbowej.h"
#include "platform/data/dictionary/WALUTA.h"
#include "platform/services/Firma.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Field.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWSPOLNIKADOWYBORU.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

using platform::Array;
using platform::Decimal;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::n;
using P = PrzegladarkaPodrozySluzbowej;

class PrzegladarkaPodrozyTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    DopiszWiersz("WALUTA", {{kolumny::WALUTA::WALUTA, "EUR"}, {kolumny::WALUTA::PRZELICZ, 1}});
    DopiszWiersz("WALUTA", {{kolumny::WALUTA::WALUTA, "HUF"}, {kolumny::WALUTA::PRZELICZ, 100}});
  }
  static Value wiersz(const char* opis, const char* wartosc, const char* waluta, const char* kurs,
                      const char* procent) {
    return Value(Array{Value(opis), Value(n(wartosc)), Value(waluta), Value(n(kurs)), Value(n(procent))});
  }
};

TEST_P(PrzegladarkaPodrozyTest, AnItemsValueInPlnAndItsDeductiblePart) {
  platform::Window okno(nullptr, {800, 300}, "Podróż");
  auto& b = okno.drawingArea().add<P>(platform::Point{10, 10}, platform::Size{760, 200});
  b.aArray = {wiersz("Nocleg", "100", "EUR", "4.3215", "80"),
              wiersz("Bilet", "55.555", "PLN", "0", "100"),
              wiersz("Kawa", "10", "", "0", "50"),
              wiersz("Obiad", "1000", "HUF", "1.2345", "100"),
              wiersz("Taxi", "20", "EUR", "0", "100"),
              P::pustyWiersz()};
  b.refreshAll();
  struct Przypadek {
    int wiersz;
    const char* pln;
    const char* kup;
  };
  for (const auto& c :
       {Przypadek{1, "432.15", "345.72"}, Przypadek{2, "55.56", "55.56"}, Przypadek{3, "10.00", "5.00"},
        Przypadek{4, "12.35", "12.35"}, Przypadek{5, "0.00", "0.00"}}) {
    SCOPED_TRACE(c.wiersz);
    EXPECT_EQ(b.wartoscWPln(c.wiersz), n(c.pln));
    EXPECT_EQ(b.wartoscWPlnKup(c.wiersz), n(c.kup));
  }
  const auto komorki = b.cells();
  EXPECT_EQ(komorki[1][4], Value("")) << "no rate shown for the home currency";
  EXPECT_EQ(komorki[0][5], Value("432.15"));
  EXPECT_EQ(komorki[0][6], Value("80.00%"));
  EXPECT_EQ(komorki[5][1], Value("")) << "the blank row shows nothing";
  // The home currency's rate cell shows 1 and takes nothing.
  b.idzDoPozycji(2);
  b.colPos = P::Kurs;
  ASSERT_TRUE(b.oznacz());
  EXPECT_FALSE(b.komorka()->isEnabled());
  EXPECT_EQ(b.komorka()->PobierzDana().toNumber(), Decimal(1));
  b.colPos = 8;
  EXPECT_FALSE(b.oznacz()) << "no such column";
}

TEST_P(PrzegladarkaPodrozyTest, ARowTypedInTheTripsCurrencyTakesTheTripsRateAndTheKeysMoveRows) {
  platform::Window okno(nullptr, {800, 300}, "Podróż");
  auto& waluta = okno.drawingArea().add<platform::POLETEKSTOWE>(platform::Point{10, 250});
  auto& kurs = okno.drawingArea().add<platform::POLELICZBY>(platform::Point{100, 250});
  auto& b = okno.drawingArea().add<P>(platform::Point{10, 10}, platform::Size{760, 200});
  waluta.UstawDana(Value("EUR"));
  kurs.ustaw(2, 4, true);
  kurs.UstawDana(Value(n("4.5")));
  b.oWaluta = &waluta;
  b.oKurs = &kurs;
  int zmiany = 0;
  b.poZmianie = [&zmiany] { ++zmiany; };
  b.aArray = {wiersz("Nocleg", "100", "   ", "0", "100"), wiersz("Bilet", "10", "   ", "3.9", "100"),
              wiersz("Parking", "5", "PLN", "0", "100"), P::pustyWiersz()};
  b.refreshAll();
  for (const int w : {1, 2}) {
    b.idzDoPozycji(w);
    b.colPos = P::Waluta;
    ASSERT_TRUE(b.oznacz());
    b.komorka()->setInputFocus();
    static_cast<platform::Field*>(b.komorka())->enter("EUR");
  }
  EXPECT_EQ(b.aArray[0].asArray()[P::eKurs].toNumber(), n("4.5")) << "a row without a rate takes the trip's";
  EXPECT_EQ(b.aArray[1].asArray()[P::eKurs].toNumber(), n("3.9")) << "a row with a rate keeps it";
  EXPECT_EQ(zmiany, 2);
  b.idzDoPozycji(4);
  b.key(P::kUsun);
  EXPECT_EQ(b.aArray.size(), 4U) << "the last row stays";
  b.idzDoPozycji(2);
  b.key(P::kUsun);
  ASSERT_EQ(b.aArray.size(), 3U);
  EXPECT_EQ(P::opis(b.aArray[1]), "Parking");
  b.idzDoPozycji(1);
  b.key(P::kWstaw);
  EXPECT_EQ(b.nPos, 3);
  EXPECT_EQ(b.colPos, P::Opis);
}

TEST_P(PrzegladarkaPodrozyTest, TheCountryFieldGivesTheCodeAndThePersonChooserTheNames) {
  platform::Window okno(nullptr, {400, 300}, "Podróż");
  auto& kraj = okno.drawingArea().add<POLEKRAJU>(platform::Point{10, 10});
  kraj.create();
  EXPECT_EQ(kraj.cKod(), "PL") << "none chosen: at home";
  kraj.UstawDana(Value("Polska"));
  EXPECT_EQ(kraj.cKod(), "PL");
  kraj.UstawDana(Value("Niemcy"));
  EXPECT_EQ(kraj.cKod(), "DE");
  kraj.UstawDana(Value("Atlantyda"));
  EXPECT_EQ(kraj.PobierzDana(), Value("Atlantyda")) << "a stored name kept";
  EXPECT_EQ(kraj.cKod(), "**") << "an unknown country takes the others' rates, never Poland's";

  firma().aWspolnik = {{"80010100001", "Kowalski", "Jan"}, {"80010100002", "Nowak", "Anna"}};
  auto& osoba = okno.drawingArea().add<platform::POLEWSPOLNIKADOWYBORU>(platform::Point{10, 40});
  osoba.create();
  osoba.ustawOsobe("Nowak ", " Anna");
  EXPECT_EQ(osoba.PobierzDana(), Value("Nowak Anna"));
  EXPECT_EQ(osoba.cNazwisko(), "Nowak");
  EXPECT_EQ(osoba.cImie(), "Anna");
  osoba.ustawOsobe("Wiśniewski", "Piotr");
  EXPECT_EQ(osoba.PobierzDana(), Value("Wiśniewski Piotr")) << "a person who is no partner now, kept";
  osoba.enter("Kowalski Jan");
  EXPECT_EQ(osoba.cNazwisko(), "Kowalski");
  EXPECT_EQ(osoba.cImie(), "Jan");
  osoba.ustawOsobe("", "");
  EXPECT_EQ(osoba.PobierzDana(), Value(""));
}

KSIEGI_BOTH_BACKENDS(PrzegladarkaPodrozyTest);

}  // namespace
}  // namespace ksiegi::testy
