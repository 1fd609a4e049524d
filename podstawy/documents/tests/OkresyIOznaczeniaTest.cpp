// Closed and suspended periods (by the booking date and the VAT periods of the two sides), the VAT
// markings text and icon, the OSS and IOSS correction periods and the sales/purchase tests.
#include <gtest/gtest.h>

#include "ksiegi/ports/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Expression.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/FirmaTestowa.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/XqlDokumentKsiegowy.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWierszBiezacy;
using platform::testing::FirmaTestowa;

using platform::Date;
using platform::Decimal;
using platform::Value;
using F = FunkcjeKsiegowe;

// The VAT register builder's answers, as a stand-in: the side's own year and month when set.
int poleStrony(const std::optional<std::string>& strona, const char* zakup, const char* sprzedaz,
               const char* wlasne) {
  // An empty side compares unequal to both letters, and a side field of 0 counts as not set, so
  // both cases fall through to the row's own field. With ROK_VAT_O 0 and ROK_VAT 2024, side Z
  // answers 2024.
  if (strona == "Z" && platform::FieldN(zakup) != 0)
    return static_cast<int>(platform::FieldN(zakup).toLongLong());
  if (strona == "S" && platform::FieldN(sprzedaz) != 0) {
    return static_cast<int>(platform::FieldN(sprzedaz).toLongLong());
  }
  return static_cast<int>(platform::FieldN(wlasne).toLongLong());
}
// The first argument is ignored: the year comes from the row that is current at the time of the
// call.
int rokVat(std::optional<int>, const std::optional<std::string>& strona) {
  return poleStrony(strona, "ROK_VAT_O", "ROK_VAT_D", "ROK_VAT");
}
// Year and month fall back separately, so a row with ROK_VAT_O set but MIES_VAT_O 0 would pair the
// purchase year with the row's own month.
int miesiacVat(const std::optional<std::string>& strona) {
  return poleStrony(strona, "MIES_VAT_O", "MIES_VAT_D", "MIES_VAT");
}

// Lets a test steer the VAT periods through the fields of the current row: code that asks the
// registered class for a VAT year or month is answered from that row by rokVat and miesiacVat.
class Okresy : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // A skip raised in the base SetUp ends just that function, so it is checked here too, before
    // tables are added for a company that was not set up.
    if (IsSkipped()) return;
    zarejestrujTabeleTestowe();
    // Marks only: a table without BRUTTO and KAS_VAT.
    std::string znaczniki = "TABLE OZNTEST ROOT\nOZN_VAT C 10\nZLY_DLUG L\n";
    // Each mark becomes one line of the table definition, its name followed by the column type L.
    for (const char* k : {"SW", "EE", "WSTO_EE", "IED", "TP", "TT_WNT", "TT_D", "MR_T", "MR_UZ", "I_42",
                          "I_63", "B_SPV", "B_SPV_DOST", "B_MPV_PROW"}) {
      znaczniki += std::string(k) + " L\n";
    }
    // StrZero pads to two digits, so 1 gives GTU_01 and 13 gives GTU_13.
    for (int i = 1; i <= 13; ++i) znaczniki += "GTU_" + platform::StrZero(i, 2) + " L\n";
    platform::DataDictionary::global().addText(znaczniki + "END\n", "testy oznaczeń");
  }
  // Being a member, the registrar is built with the fixture, before SetUp runs, and lives until
  // the fixture is destroyed after TearDown.
  platform::ClassRegistrar ewidencjaVat_{
      platform::ClassDef(ksiegi::ports::EwidencjaVat::klasa)
          .classMethod(ksiegi::ports::EwidencjaVat::rokVat, &rokVat)
          .classMethod(ksiegi::ports::EwidencjaVat::miesiacVAT, &miesiacVat)};
};

// The diagnostic log tells which date closed the period: the booking date, the input VAT period or
// the output VAT period. A bare true would not show that the right check answered.
TEST_P(Okresy, OkresZamknietyPoDacieKsiegowaniaIVat) {
  DopiszWierszBiezacy(
      "WPISY", {{kolumny::WPISY::MIES_KS, 3}, {kolumny::WPISY::DZIEN, 31}, {kolumny::WPISY::REJESTR, 0}});
  EXPECT_FALSE(F::dotyczyOkresuZamknietego());  // no closing date

  // The closing date itself belongs to the closed time: a row booked on 31 March is closed by a
  // date of 31 March.
  ustawienia().ustaw(platform::ustawienia::ZAMK_DATA, Date::fromYmd(2024, 3, 31));
  platform::Diagnostyka::wlaczona = true;
  // The log is emptied first, so the entry read below cannot be left over from earlier work.
  platform::Diagnostyka::wyczyscWpisy();
  EXPECT_TRUE(F::dotyczyOkresuZamknietego());
  EXPECT_EQ(platform::Diagnostyka::ostatnieWpisy().back(), "Data księgowania 31.03.2024");

  // 1 April lies after the closing date, and in register 0 the March period in MIES_VAT_O has no
  // say.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::MIES_KS, 4},
                                {kolumny::WPISY::DZIEN, 1},
                                {kolumny::WPISY::REJESTR, 0},
                                {kolumny::WPISY::ROK_VAT_O, 2024},
                                {kolumny::WPISY::MIES_VAT_O, 3}});
  EXPECT_FALSE(F::dotyczyOkresuZamknietego());  // decided by the booking date alone

  // A purchase booked in April whose input VAT falls in March.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::MIES_KS, 4},
                                {kolumny::WPISY::DZIEN, 1},
                                {kolumny::WPISY::REJESTR, 2},
                                {kolumny::WPISY::ROK_VAT_O, 2024},
                                {kolumny::WPISY::MIES_VAT_O, 3},
                                {kolumny::WPISY::ROK_VAT, 2024},
                                {kolumny::WPISY::MIES_VAT, 4}});
  // A VAT period has no day and is logged as the first of its month: 2024 and 3 give 01.03.2024,
  // before the closing date. The row's own period is April, so the result depends on the purchase
  // side's fields being used.
  EXPECT_TRUE(F::dotyczyOkresuZamknietego());
  EXPECT_EQ(platform::Diagnostyka::ostatnieWpisy().back(), "Data VAT naliczony 01.03.2024");
  // The mirror case for a sale in register 1: ROK_VAT_D and MIES_VAT_D put the output VAT in
  // March, while the booking date and the row's own VAT period lie in April.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::MIES_KS, 4},
                                {kolumny::WPISY::DZIEN, 1},
                                {kolumny::WPISY::REJESTR, 1},
                                {kolumny::WPISY::ROK_VAT, 2024},
                                {kolumny::WPISY::MIES_VAT, 4},
                                {kolumny::WPISY::ROK_VAT_D, 2024},
                                {kolumny::WPISY::MIES_VAT_D, 3}});
  EXPECT_TRUE(F::dotyczyOkresuZamknietego());
  EXPECT_EQ(platform::Diagnostyka::ostatnieWpisy().back(), "Data VAT należny 01.03.2024");
  // The switch outlives this test. A failed EXPECT does not leave the function, so this line is
  // still reached and later tests start with the log off.
  platform::Diagnostyka::wlaczona = false;
}

TEST_P(Okresy, OkresZawieszonyTylkoWRokuKsiegowym) {
  DopiszWierszBiezacy(
      "WPISY", {{kolumny::WPISY::MIES_KS, 5}, {kolumny::WPISY::DZIEN, 3}, {kolumny::WPISY::REJESTR, 0}});
  EXPECT_FALSE(F::dotyczyOkresuZawieszonego());
  // The array counts months from 0, so index 4 answers for MIES_KS 5 of the row above.
  firma().zawieszona[4] = true;  // May
  EXPECT_TRUE(F::dotyczyOkresuZawieszonego());
  // The same day and month, but the row carries its own ROK_KS of 2023: the suspended months
  // belong to the company's accounting year, so May of another year is not affected.
  DopiszWierszBiezacy("EWIDTEST", {{kolumny::ROK::ROK_KS, 2023},
                                   {kolumny::DZIENNIK::MIES_KS, 5},
                                   {kolumny::DZIENNIK::DZIEN, 3},
                                   {kolumny::DZIENNIK::REJESTR, 0}});
  EXPECT_FALSE(F::dotyczyOkresuZawieszonego());
  // Booked in June, which is not suspended, but with a VAT period of May 2024. No side fields are
  // set, so the period comes from ROK_VAT and MIES_VAT.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::MIES_KS, 6},
                                {kolumny::WPISY::DZIEN, 3},
                                {kolumny::WPISY::REJESTR, 3},
                                {kolumny::WPISY::ROK_VAT, 2024},
                                {kolumny::WPISY::MIES_VAT, 5}});
  EXPECT_TRUE(F::dotyczyOkresuZawieszonego());
}

TEST_P(Okresy, TekstOznaczenVat) {
  DopiszWierszBiezacy("WPISY", {});
  EXPECT_EQ(F::ov(), "");
  // The text of OZN_VAT is trimmed and comes first; the underscore of GTU_01 becomes a dash.
  DopiszWierszBiezacy(
      "WPISY",
      {{kolumny::WPISY::OZN_VAT, " FP "}, {kolumny::WPISY::GTU_01, true}, {kolumny::WPISY::TP, true}});
  EXPECT_EQ(F::ov(), "FP, GTU-01, TP");
  // The text keeps an order of its own, not that of the fields here: GTU-02 before GTU-13, then SW
  // and B_MPV_PROW, then the bad-debt correction, and KAS_VAT last. The gross amount of -100
  // selects ust.1.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::GTU_13, true},
                                {kolumny::WPISY::GTU_02, true},
                                {kolumny::WPISY::B_MPV_PROW, true},
                                {kolumny::WPISY::SW, true},
                                {kolumny::WPISY::ZLY_DLUG, true},
                                {kolumny::WPISY::BRUTTO, Decimal(-100)},
                                {kolumny::WPISY::KAS_VAT, true}});
  EXPECT_EQ(F::ov(), "GTU-02, GTU-13, SW, B_MPV_PROW, korekta art. 89a ust.1, KAS_VAT");
  // A gross amount of 0 is not negative, so the correction is named as ust.4.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::ZLY_DLUG, true}, {kolumny::WPISY::BRUTTO, Decimal(0)}});
  EXPECT_EQ(F::ov(), "korekta art. 89a ust.4");
  // Without a gross column there is no sign to choose by, so the text names both paragraphs as
  // ust.1/4. The absent KAS_VAT column must be passed over too.
  DopiszWierszBiezacy("OZNTEST", {{kolumny::DZIENNIK::ZLY_DLUG, true}, {kolumny::DZIENNIK::EE, true}});
  EXPECT_EQ(F::ov(), "EE, korekta art. 89a ust.1/4");
}

TEST_P(Okresy, Ikona) {
  // The type OFF gives the offline icon with or without a reference. BFK suppresses the Dorv icon
  // even though a reference is set, which leaves the attachment to decide between the clip and no
  // icon.
  const struct {
    const char* ref;
    const char* typ;
    bool zalacznik;
    IkonaDokumentu ikona;
    const char* slownie;  // the list windows' icon column
  } przypadki[] = {
      {"X1", "", false, IkonaDokumentu::Dorv, "Dorv"},
      {"X1", "OFF", false, IkonaDokumentu::DorvOffline, "Dorv offline"},
      {"X1", "BFK", true, IkonaDokumentu::Spinacz, "Załącznik"},
      {"X1", "BFK", false, IkonaDokumentu::Brak, ""},
      {"", "", true, IkonaDokumentu::Spinacz, "Załącznik"},
      {"", "OFF", false, IkonaDokumentu::DorvOffline, "Dorv offline"}};
  for (const auto& p : przypadki) {
    DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::DORV_REF, p.ref},
                                  {kolumny::WPISY::DORV_TYP, p.typ},
                                  {kolumny::WPISY::ZALACZNIK, p.zalacznik}});
    EXPECT_EQ(F::ikona(), p.ikona) << p.ref << "/" << p.typ;
    EXPECT_EQ(F::ikonaSlownie(), p.slownie) << p.ref << "/" << p.typ;
  }
}

TEST_P(Okresy, OkresyKorektVIUDOIVIIDO) {
  // VIIDO compares months and VIUDO compares quarters. A delivery on 10.02.2024 with VAT in March
  // is a correction for VIIDO only, since both months lie in the first quarter. December 2023
  // against December 2024 is a correction for both, so the year counts as well. An empty delivery
  // date also yields two corrections, with year 0, month 0 and quarter 1.
  const struct {
    Date dostawa;
    int miesiac, rok;
    bool viido, viudo;
    int rokKorekty, miesiacKorekty, kwartal;
  } przypadki[] = {
      {Date::fromYmd(2024, 3, 15), 3, 2024, false, false, 2024, 3, 1},
      {Date::fromYmd(2024, 3, 15), 5, 2024, true, true, 2024, 3, 1},
      {Date::fromYmd(2024, 2, 10), 3, 2024, true, false, 2024, 2, 1},
      {Date::fromYmd(2023, 12, 20), 12, 2024, true, true, 2023, 12, 4},
      {Date(), 3, 2024, true, true, 0, 0, 1},
  };
  for (const auto& p : przypadki) {
    DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::DATA_DOST, p.dostawa},
                                  {kolumny::WPISY::MIES_VAT_D, p.miesiac},
                                  {kolumny::WPISY::ROK_VAT_D, p.rok}});
    EXPECT_EQ(F::korektaVIIDO(), p.viido) << p.dostawa.toIso();
    EXPECT_EQ(F::korektaVIUDO(), p.viudo) << p.dostawa.toIso();
    // The period being corrected is that of the delivery, not of the VAT: 15.03.2024 with VAT in
    // May gives 2024, month 3 and quarter 1.
    EXPECT_EQ(F::korektaVIIDOrok(), p.rokKorekty);
    EXPECT_EQ(F::korektaVIIDOmiesiac(), p.miesiacKorekty);
    EXPECT_EQ(F::korektaVIUDOkwartal(), p.kwartal);
  }
}

TEST_P(Okresy, DokumentySprzedazyIZakupu) {
  firma().rodzajPKPiR = 1;  // the book's first layout, whose column 16 holds no cost
  firma().wVatWogole = true;
  // For a company with VAT the register decides about a sale: register 1 makes this row one
  // although column 13 is a cost column.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::REJESTR, 1}, {kolumny::WPISY::KSIEGA, 13}});
  EXPECT_TRUE(F::dokumentSprzedazowy());
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::REJESTR, 8}, {kolumny::WPISY::KSIEGA, 13}});
  EXPECT_TRUE(F::dokumentZakupowy());
  // Register 8 alone is not enough for a purchase: with column 16 in this layout the row drops
  // out.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::REJESTR, 8}, {kolumny::WPISY::KSIEGA, 16}});
  EXPECT_FALSE(F::dokumentZakupowy());

  // Without VAT the register no longer matters. The rows below all keep register 1, and the column
  // alone makes 7 a sale, 13 a purchase, and 9 and 16 neither.
  firma().wVatWogole = false;
  const struct {
    int ksiega;
    bool sprzedaz, zakup;
  } ksiazka[] = {{7, true, false}, {13, false, true}, {9, false, false}, {16, false, false}};
  for (const auto& k : ksiazka) {
    DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::REJESTR, 1}, {kolumny::WPISY::KSIEGA, k.ksiega}});
    EXPECT_EQ(F::dokumentSprzedazowy(), k.sprzedaz) << k.ksiega;
    EXPECT_EQ(F::dokumentZakupowy(), k.zakup) << k.ksiega;
  }
  // Under the lump sum KSIEGA holds a rate position instead of a book column, so 3 means revenue
  // here, and 0, no rate, is not a sale.
  firma().ryczalt = true;
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::REJESTR, 0}, {kolumny::WPISY::KSIEGA, 3}});
  EXPECT_TRUE(F::dokumentSprzedazowy());
  EXPECT_FALSE(F::dokumentZakupowy());
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::REJESTR, 0}, {kolumny::WPISY::KSIEGA, 0}});
  EXPECT_FALSE(F::dokumentSprzedazowy());
}

TEST_P(Okresy, WyrazeniaSiegajaPoNazwie) {
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::OZN_VAT, "FP"},
                                {kolumny::WPISY::TP, true},
                                {kolumny::WPISY::MIES_KS, 2},
                                {kolumny::WPISY::DZIEN, 3}});
  EXPECT_EQ(platform::EvaluateText("FunkcjeKsiegowe():ov()"), Value("FP, TP"));
  EXPECT_EQ(platform::EvaluateText("FunkcjeKsiegowe():dataKsiegowania()"), Value(Date::fromYmd(2024, 2, 3)));
  // A missing date has to reach the expression as NIL, which is what it is compared with here.
  EXPECT_TRUE(platform::EvaluateText("FunkcjeKsiegowe():dataOtrzymaniaDlaEwidencjiSprzedazyVAT() == NIL")
                  .asLogical());

  // FV 1 is put in both tables with different descriptions, D and W, so the description read back
  // shows which table answered. FV 2 is put in WPISY alone.
  DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                   {kolumny::DZIENNIK::NUMER_DOK, "FV 1"},
                                   {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 2, 1)},
                                   {kolumny::DZIENNIK::OPIS, "D"}});
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::NAZWA_SKR, "ABC"},
                                {kolumny::WPISY::NUMER_DOK, "FV 1"},
                                {kolumny::WPISY::DATA, Date::fromYmd(2024, 2, 1)},
                                {kolumny::WPISY::OPIS, "W"}});
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::NAZWA_SKR, "ABC"},
                                {kolumny::WPISY::NUMER_DOK, "FV 2"},
                                {kolumny::WPISY::DATA, Date::fromYmd(2024, 2, 5)},
                                {kolumny::WPISY::OPIS, "W2"}});
  // The selected work area is remembered because the lookup must leave it as it was, both after a
  // hit whose query has been closed and after a miss.
  const int obszar = platform::Wybrany();
  {
    platform::KontekstZbioru zapytanie;  // the function leaves its query open for its caller
    ASSERT_TRUE(XQLDOKUMENTKSIEGOWY(2024, "ABC", "FV 1"));
    ASSERT_TRUE(zapytanie.przejmij());
    EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::OPIS)), "D");  // the journal first
    // The optional date narrows the search. It matches the row of 5 February here, while 6
    // February below finds nothing.
    ASSERT_TRUE(XQLDOKUMENTKSIEGOWY(2024, "ABC", "FV 2", Date::fromYmd(2024, 2, 5)));
    ASSERT_TRUE(zapytanie.przejmij());
    EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::OPIS)), "W2");
  }
  EXPECT_EQ(platform::Wybrany(), obszar);
  EXPECT_FALSE(XQLDOKUMENTKSIEGOWY(2024, "ABC", "FV 2", Date::fromYmd(2024, 2, 6)));
  EXPECT_EQ(platform::Wybrany(), obszar);
  // Declared before the call so that it can take over the query the expression leaves open; the
  // one in the block above is already gone.
  platform::KontekstZbioru zapytanie;
  EXPECT_TRUE(platform::EvaluateText("XQLDOKUMENTKSIEGOWY(2024, 'ABC', 'FV 2')").asLogical());
  EXPECT_TRUE(zapytanie.przejmij());
}

// TEST_P only defines the test bodies; they run once the suite is instantiated with its
// parameters.
KSIEGI_BOTH_BACKENDS(Okresy);

}  // namespace
}  // namespace podstawy::testy
