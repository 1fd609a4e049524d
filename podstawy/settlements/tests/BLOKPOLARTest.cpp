// The settlement columns of list windows on the browsed row: amounts, the amount to pay, delay and days
// left by the due date, the "_S" forms on the last record, names that only look like them.
#include <gtest/gtest.h>

#include <string>

#include "FirmaRozliczen.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/Expression.h"
#include "podstawy/common/KolumnyWykonania.h"
#include "podstawy/settlements/BLOKPOLAR.h"

namespace podstawy::testy {
namespace {

// The settlement lists' work-table column of the days a payment came late, declared in no dictionary
// file yet.
const platform::Column kOpoznienie{kolumnyWykonania::OPOZNIENIE};

using platform::Date;
using platform::Decimal;
using platform::Value;

class KolumnyRozliczen : public FirmaRozliczen {
 protected:
  void SetUp() override {
    FirmaRozliczen::SetUp();
    if (IsSkipped()) return;
    // A work table of the journal's columns with the delay a register computed.
    AddTables("TABLE TERMTEST ROOT\nOPOZNIENIE N 4\n" + kolumnyDokumentu() + "END\n");
  }
  // A row of TERMTEST, left current (today is 15.03.2024).
  void wiersz(int zaplacono, Date termin, int opoznienie = 0) {
    DopiszWierszBiezacy("TERMTEST", {{kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                     {kolumny::DZIENNIK::NUMER_DOK, "FV 1"},
                                     {kolumny::DZIENNIK::DATA, kData},
                                     {kolumny::DZIENNIK::ROZL_TYP, 1},
                                     {kolumny::DZIENNIK::BRUTTO, 100},
                                     {kolumny::DZIENNIK::WARTOSC_Z, zaplacono},
                                     {kolumny::DZIENNIK::TERMIN_P, termin},
                                     {kOpoznienie, opoznienie}});
  }
  static Value kolumna(const char* nazwa, const char* typ = "") { return BLOKPOLAR(nazwa, typ)(); }
};

TEST_P(KolumnyRozliczen, AmountsAndTheAmountToPay) {
  DopiszWierszBiezacy("TERMTEST", {{kolumny::DZIENNIK::REJESTR, 2},
                                   {kolumny::DZIENNIK::TYP_FAKT, 1},
                                   {kolumny::DZIENNIK::NETTO22, 1000},
                                   {kolumny::DZIENNIK::VAT22, 230},
                                   {kolumny::DZIENNIK::BRUTTO, 1230},
                                   {kolumny::DZIENNIK::WARTOSC_Z, 400},
                                   {kolumny::DZIENNIK::ROZL_TYP, 2},
                                   {kolumny::DZIENNIK::DATA, kData}});
  EXPECT_EQ(kolumna("BRUTTO", "N"), Value(Decimal(1000))) << "the acquisition's VAT is left out";
  EXPECT_EQ(kolumna("VAT", "N"), Value(Decimal(0)));
  EXPECT_EQ(kolumna("WARTOSC_Z", "N"), Value(Decimal(400)));
  EXPECT_EQ(kolumna("DO_ZAPLATY"), Value(Decimal(600)));
  EXPECT_EQ(kolumna("ROZLICZONY", "L"), Value(false));
  EXPECT_EQ(kolumna("brutto", "N"), Value(Decimal(1230))) << "another letter case is the field itself";
  EXPECT_EQ(kolumna("BRUTTO ", "N"), Value(Decimal(1230))) << "so is a trailing blank";

  wiersz(100, {});
  EXPECT_TRUE(kolumna("DO_ZAPLATY").isNil()) << "settled: an empty cell";
  EXPECT_EQ(kolumna("ROZLICZONY", "L"), Value(true));
  wiersz(130, {});
  EXPECT_EQ(kolumna("DO_ZAPLATY"), Value(Decimal(-30))) << "overpaid";
  EXPECT_EQ(kolumna("ROZLICZONY", "L"), Value(true));
  platform::GoBottom();
  platform::Skip(1);
  ASSERT_TRUE(platform::Eof());
  EXPECT_TRUE(kolumna("DO_ZAPLATY").isNil()) << "at the end";
  EXPECT_EQ(kolumna("ZWLOKA"), Value(""));
  EXPECT_EQ(kolumna("OPOZNIENIE"), Value(""));
}

TEST_P(KolumnyRozliczen, DelayAndDaysLeftByTheDueDate) {
  const struct {
    int zaplacono;
    Date termin;
    const char* zwloka;
    const char* czas;
  } przypadki[] = {
      {0, Date::fromYmd(2024, 3, 10), "5", ""},    // underpaid, five days late
      {100, Date::fromYmd(2024, 3, 10), "", ""},   // paid
      {0, Date::fromYmd(2024, 3, 20), "", "5"},    // five days left
      {0, Date::fromYmd(2024, 3, 15), "", "0"},    // due today
      {130, Date::fromYmd(2024, 3, 10), "", ""},   // overpaid and past due: neither
      {130, Date::fromYmd(2024, 3, 20), "", "5"},  // overpaid, not yet due: days left
      {0, Date(), "", ""},                         // no due date: no delay, no days left
  };
  for (const auto& p : przypadki) {
    wiersz(p.zaplacono, p.termin);
    EXPECT_EQ(kolumna("ZWLOKA"), Value(p.zwloka)) << p.zaplacono << " " << p.termin;
    EXPECT_EQ(kolumna("CZAS_DO_Z"), Value(p.czas)) << p.zaplacono << " " << p.termin;
  }
}

TEST_P(KolumnyRozliczen, TheSFormsAreEmptyOnTheLastRecord) {
  wiersz(0, Date::fromYmd(2024, 3, 10), 12);
  wiersz(0, Date::fromYmd(2024, 3, 20), 7);
  platform::GoTop();
  EXPECT_EQ(kolumna("OPOZNIENIE"), Value("12"));
  EXPECT_EQ(kolumna("OPOZNIENIE_S"), Value("12"));
  EXPECT_EQ(kolumna("ZWLOKA_S"), Value("5"));
  EXPECT_EQ(kolumna("CZAS_DO_Z_S"), Value(""));
  platform::Skip(1);
  EXPECT_EQ(kolumna("OPOZNIENIE"), Value("7"));
  for (const char* s : {"OPOZNIENIE_S", "ZWLOKA_S", "CZAS_DO_Z_S"}) EXPECT_EQ(kolumna(s), Value("")) << s;
  EXPECT_EQ(kolumna("CZAS_DO_Z"), Value("5"));
}

TEST_P(KolumnyRozliczen, ReachedByNameAsABlock) {
  wiersz(40, {});
  EXPECT_EQ(platform::EvaluateText("BLOKPOLAR('DO_ZAPLATY'):eval()"), Value(Decimal(60)));
  EXPECT_EQ(platform::EvaluateText("BLOKPOLAR('NUMER_DOK', 'C'):eval()"),
            Value(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)));
}

KSIEGI_BOTH_BACKENDS(KolumnyRozliczen);

}  // namespace
}  // namespace podstawy::testy
