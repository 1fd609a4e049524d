// Rate periods loaded from STVAT (the 2011 change with its transitional codes 81 to 84), the slot
// columns of a document row and its totals, on both backends.
#include <gtest/gtest.h>

#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/STVAT.h"
#include "platform/data/dictionary/WALUTA.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/common/KolumnyWykonania.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;
using platform::testing::DopiszWierszBiezacy;
using platform::testing::FirmaTestowa;

using platform::Date;
using platform::Decimal;

Date d(int y, int m, int day) { return Date::fromYmd(y, m, day); }
using platform::testing::n;

// A column the register builders' work tables add, declared in no dictionary file yet.
const platform::Column kVatNieodliczony{kolumnyWykonania::VAT_NIEODA};
ArgumentyStawek dnia(const Date& data) { return ArgumentyStawek::dnia(data); }

// Adds one period to STVAT; StawkiVAT sees it only after wczytaj(). The percentages go to columns
// A to E in order, and the tests show A read under code 22, B under 7 and D under 3.
void okres(const Date& od, bool przejsciowy, std::array<const char*, 5> procenty, const char* nazwaA = "") {
  DopiszWiersz("STVAT", {{kolumny::STVAT::DATA, od},
                         {kolumny::STVAT::OKRES_P, przejsciowy},
                         {kolumny::STVAT::PTU_A, n(procenty[0])},
                         {kolumny::STVAT::PTU_B, n(procenty[1])},
                         {kolumny::STVAT::PTU_C, n(procenty[2])},
                         {kolumny::STVAT::PTU_D, n(procenty[3])},
                         {kolumny::STVAT::PTU_E, n(procenty[4])},
                         {kolumny::STVAT::PTU_A_N, std::string(nazwaA)}});
}

// Keeps only the descriptions, in list order, so a sorted list can be compared as plain text.
std::vector<std::string> opisy(const std::vector<StawkaVAT>& stawki) {
  std::vector<std::string> wynik;
  wynik.reserve(stawki.size());
  for (const auto& s : stawki) wynik.push_back(s.opis);
  return wynik;
}

class StawkiVATTabelaTest : public FirmaTestowa {
 protected:
  // The loaded periods are held by StawkiVAT itself and outlive a test, so the rows are deleted
  // first and the load is repeated afterwards. The base TearDown comes last, while a skipped test
  // goes straight to it.
  void TearDown() override {
    // Later tests expect the built-in sets.
    if (!IsSkipped()) {
      platform::KontekstZbioru obszar;
      if (platform::OtworzZbior("STVAT") > 0) {
        // Deletes the first remaining row until none is left. The loop ends only because GoTop
        // does not stop on a deleted row.
        for (platform::GoTop(); !platform::Eof(); platform::GoTop()) platform::UsunRekord();
        platform::ZamknijZbior();
      }
      // With STVAT empty, this load brings the built-in sets back.
      StawkiVAT::wczytaj();
    }
    FirmaTestowa::TearDown();
  }
};

TEST_P(StawkiVATTabelaTest, TransitionalPeriodOf2011) {
  // Rows out of date order: the load sorts them, or the transitional rows would copy the wrong period.
  okres(d(2011, 1, 1), true, {"23", "8", "4", "5", "0"});
  // The transitional codes of 2011 take their percentages from this earlier row: 81 from column A
  // (22), 82 from C (12), 83 from B (7) and 84 from D (3).
  okres(d(2010, 1, 1), false, {"22", "7", "12", "3", "0"});
  StawkiVAT::wczytaj();
  const auto marzec = StawkiVAT::Stawki(dnia(d(2011, 3, 1)));
  // Four transitional rates come first, followed by the seven ordinary ones.
  ASSERT_EQ(marzec.size(), 11u);
  std::vector<std::pair<int, std::string>> pierwsze;
  pierwsze.reserve(4);
  for (int i = 0; i < 4; ++i) pierwsze.push_back({marzec[i].kod, marzec[i].opis});
  EXPECT_EQ(pierwsze,
            (std::vector<std::pair<int, std::string>>{{81, "22%"}, {82, "12%"}, {83, "7%"}, {84, "3%"}}));
  EXPECT_EQ(marzec[0].litera, "A'");
  // The second and third checks show the search going by percentage: 22% survives only as
  // transitional code 81, while 23% has taken over the slot code 22.
  EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(22, dnia(d(2011, 3, 1))), 81);
  EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(23, dnia(d(2011, 3, 1))), 22);
  EXPECT_EQ(StawkiVAT::wartosc(81, dnia(d(2011, 3, 1))), 22);
  EXPECT_EQ(StawkiVAT::wartosc(84, dnia(d(2011, 3, 1))), 3);
  ArgumentyStawek bez = dnia(d(2011, 3, 1));
  // Leaves out codes 81 to 84, so 11 rates become 7.
  bez.przejsciowe = false;
  EXPECT_EQ(StawkiVAT::Stawki(bez).size(), 7u);
  EXPECT_EQ(StawkiVAT::Stawki(dnia(d(2010, 3, 1))).size(), 7u);
  // Sort orders by falling percentage and mixes transitional rates with ordinary ones; the two
  // entries without a percentage stay at the end.
  EXPECT_EQ(opisy(StawkiVAT::Sort(marzec)),
            (std::vector<std::string>{"23%", "22%", "12%", "8%", "7%", "5%", "4%", "3%", "0%", "Zwolnione",
                                      "Nie podlega"}));
  EXPECT_TRUE(StawkiVAT::okresPrzejsciowy(d(2011, 3, 1)));
  EXPECT_FALSE(StawkiVAT::okresPrzejsciowy(d(2010, 3, 1)));
  EXPECT_FALSE(StawkiVAT::okresPrzejsciowy(d(2005, 3, 1))) << "before every period: the first period's flag";
  // A code of 2010 on a date of 2011 maps to its transitional code, and back.
  EXPECT_EQ(StawkiVAT::wDacie(22, d(2010, 6, 1), d(2011, 3, 1)), 81);
  // The code cannot simply be kept: 7 means 7% in 2010 but 8% in 2011, where 7% is found under 83.
  EXPECT_EQ(StawkiVAT::wDacie(7, d(2010, 6, 1), d(2011, 3, 1)), 83);
  EXPECT_EQ(StawkiVAT::wDacie(81, d(2011, 3, 1), d(2010, 6, 1)), 22);
  // A code that is no rate of the first date comes back unchanged, and no dialog is scripted for
  // it.
  EXPECT_EQ(StawkiVAT::wDacie(-3, d(2010, 6, 1), d(2011, 3, 1)), -3);
  // The 2010 period has no 23%, so the conversion has to notify the user and return -2. The
  // scripted dialog supplies the expected text.
  platform::ScriptedDialogs dialog(
      {{platform::DialogKind::Powiadomienie,
        "Nie można było zamapować stawki VAT 23% z dnia 01.03.2011 na stawkę w dniu 01.06.2010. Stawka "
        "automatycznie zostanie zamieniona na \"Nie podlega\"."}});
  EXPECT_EQ(StawkiVAT::wDacie(22, d(2011, 3, 1), d(2010, 6, 1)), -2);
}

TEST_P(StawkiVATTabelaTest, RateNamesFromTheTable) {
  // The blanks around the name must be trimmed, and the name then follows the percentage in both
  // the long and the short description. Column B shows that a fraction such as 5.5 is kept.
  okres(d(2020, 1, 1), false, {"23", "5.5", "4", "5", "0"}, "  podstawowa ");
  StawkiVAT::wczytaj();
  EXPECT_EQ(StawkiVAT::opis(22, dnia(d(2021, 1, 1))), "23% podstawowa");
  EXPECT_EQ(StawkiVAT::opisKrotki(22, dnia(d(2021, 1, 1))), "23% podstawowa");
  EXPECT_EQ(StawkiVAT::opis(7, dnia(d(2021, 1, 1))), "5.5%");
  EXPECT_EQ(StawkiVAT::wartosc(22, dnia(d(2019, 1, 1))), 23) << "a date before every period: the first one";
}

TEST_P(StawkiVATTabelaTest, EmptyTableKeepsTheBuiltInSets) {
  // Loading from a table without rows must not clear the periods: code 22 still means 22% in 2010
  // and 23% in 2012.
  StawkiVAT::wczytaj();
  EXPECT_EQ(StawkiVAT::wartosc(22, dnia(d(2010, 6, 15))), 22);
  EXPECT_EQ(StawkiVAT::wartosc(22, dnia(d(2012, 6, 15))), 23);
}

// A document row of a VAT register: WPISY, or the register work table with VAT_NIEODA.
class KolumnyTest : public FirmaTestowa {
 protected:
  // The currency cache is static, so it is emptied before each test as well as after it. Fresh
  // company settings leave REJVBRT unset, which the gross totals depend on.
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    // The table has columns for the transitional slots 81 to 84 but no VAT0, which the check of
    // the 0% slot relies on.
    AddTables(
        "TABLE EWIDSTAW YEAR\nREJESTR N 2\nTYP_FAKT N 2\nWALUTA C 3\nKURS N 12 4\nKURS_EUR N 12 4\n"
        "BRUTTO N 15 2\nNETTO22 N 15 2\nVAT22 N 15 2\nNETTO12 N 15 2\nVAT12 N 15 2\nNETTO07 N 15 2\n"
        "VAT07 N 15 2\nNETTO03 N 15 2\nVAT03 N 15 2\nNETTO81 N 15 2\nVAT81 N 15 2\nNETTO82 N 15 2\n"
        "VAT82 N 15 2\nNETTO83 N 15 2\nVAT83 N 15 2\nNETTO84 N 15 2\nVAT84 N 15 2\nNETTO0 N 15 2\n"
        "NETTOZWOL N 15 2\nNETTO_NP N 15 2\nBEZODL N 15 2\nVAT_NIEODA N 15 2\nEND\n");
    Waluta::resetCache();
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  }
  // DopiszWierszBiezacy leaves its table open on the new row, because the Field methods read the
  // current record. Whatever is still selected is closed here, before the base class cleans up.
  void TearDown() override {
    if (!IsSkipped() && platform::Wybrany() != 0) platform::ZamknijZbior();
    Waluta::resetCache();
    FirmaTestowa::TearDown();
  }
};

// The methods without SBD take a percentage and those with SBD take a code. On this date 22
// therefore finds nothing as a percentage, but as a code it is the 23% slot.
TEST_P(KolumnyTest, SlotColumnsOfADate) {
  const Date data = d(2024, 5, 1);
  EXPECT_EQ(StawkiVAT::FieldNettoNazwa(23, data), "NETTO22");
  EXPECT_EQ(StawkiVAT::FieldNettoNazwa(8, data), "NETTO07");
  EXPECT_EQ(StawkiVAT::FieldNettoNazwa(0, data), "NETTO0");
  // The name is built even though the table has no such column; reading it further down gives 0.
  EXPECT_EQ(StawkiVAT::FieldVATNazwa(0, data), "VAT0");
  EXPECT_EQ(StawkiVAT::FieldNettoNazwa(22, data), "");
  EXPECT_EQ(StawkiVAT::FieldVATNazwa(5, data), "VAT03");
  DopiszWierszBiezacy("EWIDSTAW", {{kolumny::DZIENNIK::NETTO22, n("100")},
                                   {kolumny::DZIENNIK::VAT22, n("23")},
                                   {kolumny::DZIENNIK::NETTO07, n("50")},
                                   {kolumny::DZIENNIK::VAT07, n("4")},
                                   {kolumny::DZIENNIK::NETTO0, n("10")},
                                   {kolumny::DZIENNIK::NETTOZWOL, n("7")},
                                   {kolumny::DZIENNIK::NETTO_NP, n("3")}});
  EXPECT_EQ(StawkiVAT::FieldNetto(23, data), 100);
  EXPECT_EQ(StawkiVAT::FieldVAT(8, data), 4);
  EXPECT_EQ(StawkiVAT::FieldVAT(0, data), 0) << "the 0% slot has no VAT column";
  EXPECT_EQ(StawkiVAT::FieldNetto(22, data), 0);
  EXPECT_EQ(StawkiVAT::FieldNettoSBD(-1, data), Decimal(7));
  EXPECT_EQ(StawkiVAT::FieldNettoSBD(-2, data), Decimal(3));
  // An empty optional means that the code has no column, which differs from a column holding zero.
  EXPECT_EQ(StawkiVAT::FieldNettoSBD(-3, data), std::nullopt);
  EXPECT_EQ(StawkiVAT::FieldVATSBD(-1, data), std::nullopt);
  EXPECT_EQ(StawkiVAT::FieldVATSBD(-2, data, Decimal(5)), Decimal(5)) << "given back, written nowhere";
  // The next call writes to the row, so the record is locked first. Code 7 leads to NETTO07, whose
  // 50 becomes 100.
  ASSERT_TRUE(platform::RecLock());
  EXPECT_EQ(StawkiVAT::FieldNettoSBD(7, data, Decimal(100)), Decimal(100));
  platform::RecUnlock();
  EXPECT_EQ(platform::FieldN(kolumny::DZIENNIK::NETTO07), 100);
  EXPECT_EQ(StawkiVAT::FieldVATSBD(22, data), Decimal(23));
  // The table does have NETTO81, but 2024 is no transitional period, so the column is not read.
  EXPECT_EQ(StawkiVAT::FieldNettoSBD(81, data), std::nullopt) << "not a rate of the date";
}

// The amounts are chosen so that each sum shows which columns went into it. The full net total is
// 100 + 10 + 1 + 2 + 4 + 8 - 0.5 = 124.5, with VAT_NIEODA subtracted.
TEST_P(KolumnyTest, TotalsOfARegisterRow) {
  DopiszWierszBiezacy("EWIDSTAW", {{kolumny::DZIENNIK::REJESTR, 1},
                                   {kolumny::DZIENNIK::BRUTTO, n("999")},
                                   {kolumny::DZIENNIK::NETTO22, n("100")},
                                   {kolumny::DZIENNIK::VAT22, n("23")},
                                   {kolumny::DZIENNIK::NETTO81, n("10")},
                                   {kolumny::DZIENNIK::VAT81, n("2.2")},
                                   {kolumny::DZIENNIK::NETTO0, n("1")},
                                   {kolumny::DZIENNIK::NETTOZWOL, n("2")},
                                   {kolumny::DZIENNIK::NETTO_NP, n("4")},
                                   {kolumny::DZIENNIK::BEZODL, n("8")},
                                   {kVatNieodliczony, n("0.5")}});
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(), n("124.5"));
  // Only the rate slots remain: 100 + 10 + 1. The first flag leaves out BEZODL together with
  // VAT_NIEODA, the second NETTO_NP and the third NETTOZWOL, as the next three checks show by
  // clearing one flag at a time.
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(true, true, true), 111);
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(false, true, true), n("118.5"));
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(true, false, true), 115);
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(true, true, false), 113);
  EXPECT_EQ(StawkiVAT::FieldTotalVat(), n("25.2"));
  EXPECT_EQ(StawkiVAT::FieldTotal(), n("124.5"));
  EXPECT_EQ(StawkiVAT::FieldTotalBrutto(), 999) << "REJVBRT not set";
  // With the setting on, gross is worked out as net plus VAT, 124.5 + 25.2, instead of being read
  // from BRUTTO.
  platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::REJVBRT, 1);
  EXPECT_EQ(StawkiVAT::FieldTotalBrutto(), n("149.7"));
  platform::host().oUstawieniaFirmy.reset();
  EXPECT_EQ(StawkiVAT::FieldTotalBrutto(), 999) << "no company settings";
  platform::ZamknijZbior();
  // With REJESTR 0, FieldTotal takes BRUTTO (50) and not the net amount (40), unlike the register
  // row above.
  DopiszWierszBiezacy("EWIDSTAW", {{kolumny::DZIENNIK::REJESTR, 0},
                                   {kolumny::DZIENNIK::BRUTTO, n("50")},
                                   {kolumny::DZIENNIK::NETTO22, n("40")}});
  EXPECT_EQ(StawkiVAT::FieldTotal(), 50);
  EXPECT_EQ(StawkiVAT::FieldTotalBrutto(), 50);
}

TEST_P(KolumnyTest, OneStopShopRowsAreKeptInTheirCurrency) {
  // Supplies the factor 100 that the forint rate is divided by. It is added before the first
  // amount is converted, as Waluta keeps a cache.
  DopiszWiersz("WALUTA", {{kolumny::WALUTA::WALUTA, "HUF"}, {kolumny::WALUTA::PRZELICZ, 100}});
  // BRUTTO is set to 1 on purpose: the gross total must come from the converted net and VAT, 430 +
  // 81.70, and not from this column.
  DopiszWierszBiezacy("EWIDSTAW", {{kolumny::DZIENNIK::REJESTR, 0},
                                   {kolumny::DZIENNIK::TYP_FAKT, 21},
                                   {kolumny::DZIENNIK::WALUTA, "EUR"},
                                   {kolumny::DZIENNIK::KURS, n("4.3")},
                                   {kolumny::DZIENNIK::KURS_EUR, n("1")},
                                   {kolumny::DZIENNIK::BRUTTO, n("1")},
                                   {kolumny::DZIENNIK::NETTO22, n("100")},
                                   {kolumny::DZIENNIK::VAT22, n("19")}});
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(false, false, false, "EUR"), 100) << "euro stays as it is";
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(), 430);
  EXPECT_EQ(StawkiVAT::FieldTotalVat(), n("81.70"));
  EXPECT_EQ(StawkiVAT::FieldTotalBrutto(), n("511.70")) << "even outside the registers";
  platform::ZamknijZbior();
  // 10000 forints at 1.1418 per 100 HUF; the euro worth 391.5 forints.
  DopiszWierszBiezacy("EWIDSTAW", {{kolumny::DZIENNIK::REJESTR, 1},
                                   {kolumny::DZIENNIK::TYP_FAKT, 23},
                                   {kolumny::DZIENNIK::WALUTA, "HUF"},
                                   {kolumny::DZIENNIK::KURS, n("1.1418")},
                                   {kolumny::DZIENNIK::KURS_EUR, n("391.5")},
                                   {kolumny::DZIENNIK::NETTO22, n("10000")},
                                   {kolumny::DZIENNIK::VAT22, n("2700")}});
  // The złoty amount is 10000 * 1.1418 / 100 = 114.18.
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(), n("114.18"));
  // The euro amount divides by KURS_EUR without the factor 100: 10000 / 391.5 rounds to 25.54, and
  // the VAT of 2700 / 391.5 rounds to 6.90.
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(false, false, false, "EUR"), n("25.54"));
  EXPECT_EQ(StawkiVAT::FieldTotalVat("EUR"), n("6.90"));
}

// A TEST_P suite runs only once it is instantiated, so each fixture needs its own line here.
KSIEGI_BOTH_BACKENDS(StawkiVATTabelaTest);
KSIEGI_BOTH_BACKENDS(KolumnyTest);

}  // namespace
}  // namespace podstawy::testy
