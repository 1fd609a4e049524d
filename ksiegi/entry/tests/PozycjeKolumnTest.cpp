// The rows of the book-column fields: the column of each lump-sum rate code, a stored code with a
// fraction told by the document it sits in, rows without an amount, the owner's summation on leaving
// or Enter, and the amounts loaded (from the columns, or the book value of an unsplit document) and
// written on both backends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ksiegi/entry/PozycjaKolumnyPKPiR.h"
#include "ksiegi/entry/PozycjaKolumnyRyczaltu.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/Window.h"

namespace ksiegi {
namespace {

namespace K = kolumny::DZIENNIK;

using platform::Decimal;
using platform::Value;

Decimal D(const char* tekst) { return Decimal::parse(tekst); }

// The order of the members matters: area is a reference taken from window, and members are
// initialised in the order they are declared, so window has to come first.
struct Okno {
  platform::Window window{nullptr, {500, 300}, "Kolumny"};
  platform::DrawingArea& area = window.drawingArea();
};

// The codes do not run in step with the columns: 5 and 12 share K_16, and 4 goes to K_10 while 9
// goes to K_14. Addresses are compared, so the lookup must return the dictionary's own column
// object and not an equal copy. Zero and a negative code are answered with null, unlike a
// fraction, which throws.
TEST(PozycjaKolumnyRyczaltuTest, EachRateCodeHasItsColumn) {
  struct {
    const char* kod;
    const platform::Column* kolumna;
  } przypadki[] = {{"1", &K::K_7},   {"2", &K::K_8},  {"4", &K::K_10},  {"6", &K::K_11}, {"9", &K::K_14},
                   {"10", &K::K_15}, {"5", &K::K_16}, {"12", &K::K_16}, {"0", nullptr},  {"-1", nullptr}};
  for (const auto& p : przypadki) EXPECT_EQ(PozycjaKolumnyRyczaltu::kolumna(D(p.kod)), p.kolumna) << p.kod;
}

// A code with a fraction names no rate: the row is refused with an error the caller can tell the user,
// naming the document, instead of failing somewhere later.
TEST(PozycjaKolumnyRyczaltuTest, AStoredCodeWithAFractionIsAMessageNamingTheDocument) {
  Okno o;
  // Cutting off the fraction would hide each of these: 2.5 would pass for code 2 and use K_8, 10.5
  // for code 10 and use K_15, and 0.5 for code 0, the placeholder without a column.
  for (const char* kod : {"2.5", "10.5", "0.5"}) {
    try {
      o.area.add<PozycjaKolumnyRyczaltu>(platform::Point{0, 0}, D(kod), "Stawka");
      ADD_FAILURE() << kod;
    } catch (const BladStawkiRyczaltu& e) {
      // The exception carries the code as it was stored, fraction included, because the message
      // for the user is later built from it.
      EXPECT_EQ(e.kod(), D(kod));
      EXPECT_NE(std::string(e.what()).find("Nieprawidłowa stawka ryczałtu"), std::string::npos);
    }
  }
  try {
    // The static lookup refuses the code by itself, with no row built. It knows no document, so
    // the caller passes the number to komunikat(), which writes the code with a decimal comma: 2.5
    // becomes "2,5".
    PozycjaKolumnyRyczaltu::kolumna(D("2.5"));
    ADD_FAILURE();
  } catch (const BladStawkiRyczaltu& e) {
    EXPECT_EQ(e.komunikat("FA/7/2024"),
              "Dokument FA/7/2024 ma zapisaną nieprawidłową stawkę ryczałtu (kod 2,5). Wybierz w nim stawkę "
              "ryczałtu ponownie.");
  }
}

TEST(PozycjaKolumnyRyczaltuTest, ThePlaceholderShowsItsLabelAlone) {
  Okno o;
  // Code 0 has no column, so Field() is null and there is never a change to save. The value field
  // still exists here and is only hidden, whereas a tax-book row without a column has a null
  // oWartosc.
  auto& p = o.area.add<PozycjaKolumnyRyczaltu>(platform::Point{0, 0}, Decimal(0), "Wybierz stawkę", false);
  EXPECT_FALSE(p.oWartosc->isVisible());
  EXPECT_EQ(p.Field(), nullptr);
  EXPECT_FALSE(p.SaZmiany());
  EXPECT_FALSE(p.Drukuj());
}

TEST(PozycjaKolumnyTest, LeavingOrEnterSumsTheOwningField) {
  Okno o;
  auto& r = o.area.add<PozycjaKolumnyRyczaltu>(platform::Point{0, 0}, Decimal(3), "Stawka 3");
  auto& k = o.area.add<PozycjaKolumnyPKPiR>(platform::Point{0, 30}, 13);
  // Both rows add to one counter, so a sum triggered by either is seen, as is one triggered twice
  // for a single action.
  int sumy = 0;
  r.bOblicz = [&] { ++sumy; };
  k.bOblicz = [&] { ++sumy; };
  r.oWartosc->enter("10");
  EXPECT_EQ(sumy, 1);
  // Enter sums at once and takes the count from 1 to 2; the Tab key (9) after it adds nothing by
  // itself. The focus is still in r, which is why the next key sent to k brings two sums.
  r.oWartosc->klawisz(13);
  r.oWartosc->klawisz(9);
  EXPECT_EQ(sumy, 2);
  k.oWartosc->klawisz(13);  // r loses the focus (one sum), then Enter in k (another)
  EXPECT_EQ(sumy, 4);
  k.oWartosc->enter("5");
  EXPECT_EQ(sumy, 5);
  EXPECT_EQ(r.PobierzDana(), Value(D("10")));
  EXPECT_TRUE(r.Wypelnione());
}

TEST(PozycjaKolumnyPKPiRTest, ARowWithoutColumnHasOnlyItsLabel) {
  Okno o;
  auto& w = o.area.add<PozycjaKolumnyPKPiR>(platform::Point{0, 0}, 0, std::string("Wspólnik"), false);
  // With column 0 no field is created at all, so each method of the row has to cope with a null
  // oWartosc: reading gives a zero Decimal, setting is ignored, and Enable and Disable return
  // false because there is nothing to switch.
  EXPECT_EQ(w.oWartosc, nullptr);
  EXPECT_EQ(w.PobierzDana(), Value(Decimal(0)));
  EXPECT_FALSE(w.Enable() || w.Disable() || w.isEnabled() || w.SaZmiany() || w.Wypelnione());
  w.UstawDana(Value(D("5")));
  EXPECT_EQ(w.PobierzDana(), Value(Decimal(0)));
  auto& k = o.area.add<PozycjaKolumnyPKPiR>(platform::Point{0, 30}, 13);
  // No label was passed, so the row makes one from its column number.
  EXPECT_EQ(k.Opis(), "Kolumna 13");
  EXPECT_TRUE(k.isEnabled());
  EXPECT_TRUE(k.Disable());
  EXPECT_FALSE(k.isEnabled());
}

class PozycjeKolumnDataTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A skip requested in the base SetUp ends only that function, so it has to be checked here
    // before going on.
    if (IsSkipped()) return;
    // A new company for each test keeps the ryczalt flag set by one test from reaching the next.
    platform::host().oFirma = std::make_shared<platform::Firma>();
  }
  // The row stays current in the table left open, as the field reads it.
  void dokument(const platform::testing::Pola& kolumny) {
    ASSERT_GT(platform::OtworzZbior("DZIENNIK"), 0);
    platform::testing::Dopisz(kolumny);
    platform::GoTop();
  }
};

TEST_P(PozycjeKolumnDataTest, LumpSumRowsLoadTheirColumnsOrTheWholeValueAndWriteTheirOwn) {
  platform::host().oFirma->ryczalt = true;
  Okno o;
  auto& r1 = o.area.add<PozycjaKolumnyRyczaltu>(platform::Point{0, 0}, Decimal(1), "17%");
  auto& r2 = o.area.add<PozycjaKolumnyRyczaltu>(platform::Point{0, 30}, Decimal(2), "15%");
  auto& pusta = o.area.add<PozycjaKolumnyRyczaltu>(platform::Point{0, 60}, Decimal(0), "Wybierz", false);
  // KSIEGA holds the rate code of the whole document and no K_ column is filled in. The row whose
  // code equals KSIEGA, here 2, therefore takes all of BRUTTO, 300, and the other row shows 0.
  dokument({{kolumny::DZIENNIK::KSIEGA, 2},
            {kolumny::DZIENNIK::REJESTR, 0},
            {kolumny::DZIENNIK::BRUTTO, D("300")}});
  r1.WypelnijPola();
  r2.WypelnijPola();
  EXPECT_EQ(r1.PobierzDana(), Value(Decimal(0)));
  EXPECT_EQ(r2.PobierzDana(), Value(D("300")));  // an unsplit document: its whole value
  // The 300 came from BRUTTO and is not yet in K_8, so the row counts as changed although nobody
  // has typed anything.
  EXPECT_TRUE(r2.SaZmiany());
  r1.UstawDana(Value(D("100")));
  r2.UstawDana(Value(D("200")));
  // The record is locked once around all the writes, and the rows write to the current record
  // without locking it themselves.
  ASSERT_TRUE(platform::RecLock());
  r1.ZapiszZmiany();
  r2.ZapiszZmiany();
  // The placeholder has no column to write to, so saving it along with the others must do nothing.
  pusta.ZapiszZmiany();
  platform::RecUnlock();
  // Closing and reopening the table makes the checks below read what was stored, and the new rows
  // in a second window start with nothing left from the first.
  platform::ZamknijZbior();

  ASSERT_GT(platform::OtworzZbior("DZIENNIK"), 0);
  platform::GoTop();
  EXPECT_EQ(platform::FieldN("K_7"), D("100"));
  EXPECT_EQ(platform::FieldN("K_8"), D("200"));
  Okno znowu;
  auto& z1 = znowu.area.add<PozycjaKolumnyRyczaltu>(platform::Point{0, 0}, Decimal(1), "17%");
  auto& z2 = znowu.area.add<PozycjaKolumnyRyczaltu>(platform::Point{0, 30}, Decimal(2), "15%");
  z1.WypelnijPola();
  z2.WypelnijPola();
  EXPECT_EQ(z1.PobierzDana(), Value(D("100")));  // a split document: each from its own column
  EXPECT_EQ(z2.PobierzDana(), Value(D("200")));
  EXPECT_FALSE(z1.SaZmiany() || z2.SaZmiany());
  platform::ZamknijZbior();
}

TEST_P(PozycjeKolumnDataTest, TaxBookRowsLoadTheirColumnsOrTheWholeValueAndWriteTheirOwn) {
  Okno o;
  auto& k10 = o.area.add<PozycjaKolumnyPKPiR>(platform::Point{0, 0}, 10);
  auto& k13 = o.area.add<PozycjaKolumnyPKPiR>(platform::Point{0, 30}, 13);
  // In the tax book KSIEGA is the column number itself, so 13 gives the whole 200 to the row of
  // column 13.
  dokument({{kolumny::DZIENNIK::KSIEGA, 13},
            {kolumny::DZIENNIK::REJESTR, 0},
            {kolumny::DZIENNIK::BRUTTO, D("200")}});
  k10.WypelnijPola();
  k13.WypelnijPola();
  EXPECT_EQ(k10.PobierzDana(), Value(Decimal(0)));
  EXPECT_EQ(k13.PobierzDana(), Value(D("200")));
  k10.UstawDana(Value(D("20")));
  k13.UstawDana(Value(D("180")));
  ASSERT_TRUE(platform::RecLock());
  k10.ZapiszZmiany();
  k13.ZapiszZmiany();
  platform::RecUnlock();
  EXPECT_EQ(platform::FieldN("K_10"), D("20"));
  EXPECT_EQ(platform::FieldN("K_13"), D("180"));
  // Loading again now gives 180 from K_13 and not 200 from BRUTTO, because the document has become
  // a split one. Row k10 is not reloaded, yet it reports no change either: writing alone is enough
  // to settle a row.
  k13.WypelnijPola();
  EXPECT_EQ(k13.PobierzDana(), Value(D("180")));
  EXPECT_FALSE(k10.SaZmiany() || k13.SaZmiany());
  platform::ZamknijZbior();
}

KSIEGI_BOTH_BACKENDS(PozycjeKolumnDataTest);

}  // namespace
}  // namespace ksiegi
