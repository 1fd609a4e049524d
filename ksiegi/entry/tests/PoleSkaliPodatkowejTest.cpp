// The tax-scale field as its window drives it: the formulas of the brackets, the "Kwota wolna" boxes
// as a prefix, the refilled tax-reducing amount, the brackets shown by their count, the checks before
// saving, the year's published defaults, and a ROK row loaded, changed and saved on both backends.
#include <gtest/gtest.h>

#include "ksiegi/entry/PoleSkaliPodatkowej.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Field.h"
#include "platform/ui/POLEOBROTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/Window.h"

namespace ksiegi {
namespace {

using platform::Decimal;
using platform::DialogKind;
using platform::Value;

// Drives a PoleSkaliPodatkowej placed in a window, reaching its parts by slot number. Slots run in
// steps of five: for bracket k the upper bound is 5k-2, the rate 5k-1, the box 5k and the formula
// 5k+1, so bracket 2 uses 8, 9, 10 and 11. Values typed with enter or ticked with check set off
// the field's recalculation, and the tests then read formulas, amounts and visibility back. The
// later tests add a ROK row, which must be current whenever the field loads, compares or saves.
class Skala {
 public:
  Skala() { pole.create(); }
  // The slot must hold a platform::Field, because the result of the cast is dereferenced at once.
  // The same goes for box, with k from 1 to 4.
  platform::Field& f(int slot) { return *dynamic_cast<platform::Field*>(pole.Pole[slot]); }
  platform::POLEZAZNACZENIA& box(int k) {
    return *dynamic_cast<platform::POLEZAZNACZENIA*>(pole.Pole[5 * static_cast<std::size_t>(k)]);
  }
  std::string wzor(int k) { return pole.Pole[5 * k + 1]->PobierzDana().toText(); }
  Decimal liczba(int slot) { return pole.Pole[slot]->PobierzDana().toNumber(); }
  // Gathers the four ticks in bracket order so that one comparison covers the whole prefix.
  std::vector<bool> boxes() {
    return {box(1).checked(), box(2).checked(), box(3).checked(), box(4).checked()};
  }
  bool widoczny(int slot) { return pole.Pole[slot]->isVisible(); }

  // Declared before the reference below, because members are initialised in this order and the
  // field is added to this window's drawing area.
  platform::Window window{nullptr, {700, 300}, "Skala podatkowa"};
  PoleSkaliPodatkowej& pole =
      window.drawingArea().add<PoleSkaliPodatkowej>(platform::Point{10, 10}, platform::Size{600, 220});
};

class PoleSkaliPodatkowejTest : public ::testing::Test {
 protected:
  // Stands before the scale so that the host context exists while the field is being built. SetUp
  // fills in the year afterwards, once both members are there.
  platform::HostScope host_;
  Skala s;
  void SetUp() override { platform::host().RokKsiegowy = 2020; }
  // The scale of the example: one bound of 85528, rates 17 and 32, two brackets.
  void dwaProgi(const char* kwotaZmniejszajaca) {
    // Setting the count from code is followed by an explicit zmianaIlosciStawek. The spin control
    // used further down needs no such call.
    s.pole.Pole[PoleSkaliPodatkowej::LiczbaProgow]->UstawDana(2);
    s.pole.zmianaIlosciStawek();
    s.f(PoleSkaliPodatkowej::KwotaZmniejszajaca).enter(kwotaZmniejszajaca);
    s.f(3).enter("85528");
    s.f(4).enter("17");
    s.f(9).enter("32");
  }
};

TEST_F(PoleSkaliPodatkowejTest, TheFormulasOfTheBrackets) {
  dwaProgi("525.12");
  s.box(1).check(true);
  s.box(2).check(true);
  EXPECT_EQ(s.wzor(1), "17 % - 525,12 zł");
  // 17% of 85 528 is 14 539,76, and less the reduction of 525,12 it is 14 014,64. Unticking box 2
  // takes the reduction out of that bracket's base and leaves bracket 1 as it was.
  EXPECT_EQ(s.wzor(2), "14 014,64 zł + 32% ponad 85 528,00 zł");
  EXPECT_EQ(s.liczba(7), Decimal(85528));  // the lower bound of bracket 2
  s.box(2).check(false);
  EXPECT_EQ(s.wzor(2), "14 539,76 zł + 32% ponad 85 528,00 zł");
  EXPECT_EQ(s.wzor(1), "17 % - 525,12 zł");
  s.box(2).check(true);
  // Clearing the first box clears the second as well, so both formulas lose the reduction, while
  // the amount itself stays in its field.
  s.box(1).check(false);  // no reduction anywhere, whatever the amount holds
  EXPECT_EQ(s.wzor(1), "17 %");
  EXPECT_EQ(s.wzor(2), "14 539,76 zł + 32% ponad 85 528,00 zł");
  EXPECT_EQ(s.liczba(PoleSkaliPodatkowej::KwotaZmniejszajaca), Decimal::parse("525.12"));
}

TEST_F(PoleSkaliPodatkowejTest, TheBoxesAlwaysTickTheFirstBrackets) {
  s.pole.Pole[PoleSkaliPodatkowej::LiczbaProgow]->UstawDana(4);
  s.pole.zmianaIlosciStawek();
  // Ticking a box ticks those before it, and unticking one clears it and those after it. So 3
  // gives the first three, and with all four ticked, clearing 2 leaves the first alone.
  s.box(3).check(true);
  EXPECT_EQ(s.boxes(), (std::vector<bool>{true, true, true, false}));
  s.box(4).check(true);
  s.box(2).check(false);
  EXPECT_EQ(s.boxes(), (std::vector<bool>{true, false, false, false}));
  s.box(4).check(true);
  s.box(1).check(false);
  EXPECT_EQ(s.boxes(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(PoleSkaliPodatkowejTest, AnEmptyTaxReducingAmountIsComputedForTheYear) {
  struct {
    int rok;
    const char *wolna, *stawka, *kwota;
  } przypadki[] = {
      {2020, "8000", "17", "525.12"}, {2024, "30000", "12", "3600"}, {2019, "3091", "18", "556.02"}};
  for (const auto& p : przypadki) {
    // A new scale for each case, because an amount computed in the case before would count as
    // given and stay.
    Skala skala;
    skala.pole.bRok = [&] { return p.rok; };
    skala.f(PoleSkaliPodatkowej::KwotaWolna).enter(p.wolna);
    skala.f(4).enter(p.stawka);
    // Entering zero is what asks for the computation, so the tax-free amount and the rate have to
    // be in place first.
    skala.f(PoleSkaliPodatkowej::KwotaZmniejszajaca).enter("0");
    EXPECT_EQ(skala.liczba(PoleSkaliPodatkowej::KwotaZmniejszajaca), Decimal::parse(p.kwota)) << p.rok;
    skala.f(PoleSkaliPodatkowej::KwotaWolna).enter("1");  // a given amount is not computed again
    EXPECT_EQ(skala.liczba(PoleSkaliPodatkowej::KwotaZmniejszajaca), Decimal::parse(p.kwota)) << p.rok;
  }
}

TEST_F(PoleSkaliPodatkowejTest, TheCountOfBracketsShowsTheirRowsAndKeepsTheHiddenValues) {
  dwaProgi("525.12");
  EXPECT_TRUE(s.widoczny(3));
  EXPECT_FALSE(s.widoczny(8));  // the last bracket in use has no upper bound
  EXPECT_TRUE(s.widoczny(9));
  EXPECT_FALSE(s.widoczny(14));
  auto& progi = *dynamic_cast<platform::POLEOBROTOWE*>(s.pole.Pole[PoleSkaliPodatkowej::LiczbaProgow]);
  // Written while bracket 3 is hidden, to show that the value is there unchanged once the bracket
  // appears.
  s.f(14).UstawDana(Decimal(40));
  progi.spin(1);
  EXPECT_EQ(s.pole.iloscStawek(), 3);
  EXPECT_TRUE(s.widoczny(8));
  EXPECT_TRUE(s.widoczny(14));
  EXPECT_EQ(s.liczba(14), Decimal(40));
  progi.spin(-2);
  EXPECT_EQ(s.pole.iloscStawek(), 1);
  EXPECT_FALSE(s.widoczny(3));
  EXPECT_FALSE(s.widoczny(9));
  EXPECT_EQ(s.liczba(9), Decimal(32));
  // The count is already 1 and does not go lower.
  progi.spin(-1);
  EXPECT_EQ(s.pole.iloscStawek(), 1);
}

TEST_F(PoleSkaliPodatkowejTest, BoundsThatDoNotRiseAreRefusedWithAMessage) {
  struct {
    int progi;
    const char *u1, *u2, *u3;
    const char* komunikat;  // "" passes
  } przypadki[] = {
      {3, "120000", "85528", "0",
       "Górna granica progu 2 (85 528,00 zł) musi być wyższa niż górna granica progu 1 (120 000,00 zł)"},
      {2, "0", "0", "0", "Górna granica progu 1 (0,00 zł) musi być wyższa niż zero"},
      {4, "10", "20", "20", "Górna granica progu 3 (20,00 zł) musi być wyższa niż górna granica progu 2"},
      {2, "85528", "0", "0", ""},  // the bounds of brackets not in use are not checked
      {1, "0", "0", "0", ""},
      {4, "10", "20", "30", ""},
  };
  for (const auto& p : przypadki) {
    Skala skala;
    skala.pole.Pole[PoleSkaliPodatkowej::LiczbaProgow]->UstawDana(p.progi);
    skala.pole.zmianaIlosciStawek();
    skala.f(3).UstawDana(Decimal::parse(p.u1));
    skala.f(8).UstawDana(Decimal::parse(p.u2));
    skala.f(13).UstawDana(Decimal::parse(p.u3));
    // High enough not to bring up the question about a small tax-free amount, which would mix with
    // the messages tested here.
    skala.f(PoleSkaliPodatkowej::KwotaWolna).UstawDana(Decimal(30000));
    if (*p.komunikat) {
      platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, p.komunikat}});
      dialogi.strict();
      EXPECT_FALSE(skala.pole.PolaWypelnione()) << p.komunikat;
    } else {
      platform::ScriptedDialogs dialogi;
      dialogi.strict();
      EXPECT_TRUE(skala.pole.PolaWypelnione());
    }
  }
}

TEST_F(PoleSkaliPodatkowejTest, ATaxFreeAmountBelowAThousandIsQuestioned) {
  {
    // The question comes for amounts above 0 and below 1000, and its answer becomes the result of
    // the check. The values in the loop below lie on or outside those limits: 0 and 1000
    // themselves pass without a question.
    s.f(PoleSkaliPodatkowej::KwotaWolna).UstawDana(Decimal::parse("556.02"));
    platform::ScriptedDialogs nie({{DialogKind::Pytanie, "Czy kwota jest wprowadzona prawidłowo?", false}});
    EXPECT_FALSE(s.pole.PolaWypelnione());
  }
  {
    platform::ScriptedDialogs tak(
        {{DialogKind::Pytanie, "kwota wolna od podatku jest prawdopodobnie", true}});
    EXPECT_TRUE(s.pole.PolaWypelnione());
  }
  for (const char* kwota : {"0", "1000", "3091", "-5"}) {
    s.f(PoleSkaliPodatkowej::KwotaWolna).UstawDana(Decimal::parse(kwota));
    platform::ScriptedDialogs nic;
    nic.strict();
    EXPECT_TRUE(s.pole.PolaWypelnione()) << kwota;
  }
}

TEST_F(PoleSkaliPodatkowejTest, AYearWithoutPublishedDefaultsIsToldAndChangesNothing) {
  s.pole.bRok = [] { return 1999; };
  // The rate is typed beforehand so that a scale cleared or partly overwritten by the failed
  // lookup would show.
  s.f(4).enter("21");
  platform::ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, "Nie można było odnaleźć danych roku 1999. Spróbuj uaktualnić program."}});
  s.pole.pobierz();
  EXPECT_EQ(s.liczba(4), Decimal(21));
}

TEST(PoleSkaliPodatkowejFormat, AmountsAreGroupedWithADecimalComma) {
  EXPECT_EQ(PoleSkaliPodatkowej::formatuj(Decimal::parse("14014.64")), "14 014,64 zł");
  EXPECT_EQ(PoleSkaliPodatkowej::formatuj(Decimal::parse("85528")), "85 528,00 zł");
  // A half is rounded up at the second decimal place: 525.125 becomes 525,13.
  EXPECT_EQ(PoleSkaliPodatkowej::formatuj(Decimal::parse("525.125")), "525,13 zł");
  EXPECT_EQ(PoleSkaliPodatkowej::formatuj(Decimal::parse("1234567.5")), "1 234 567,50 zł");
  EXPECT_EQ(PoleSkaliPodatkowej::formatuj(Decimal::parse("-3600")), "-3 600,00 zł");
  EXPECT_EQ(PoleSkaliPodatkowej::formatuj(Decimal(0)), "0,00 zł");
}

class PoleSkaliPodatkowejDataTest : public platform::testing::DataTest {
 protected:
  void wstawRok(int rok, const platform::testing::Pola& kolumny) {
    platform::testing::Pola pola{{kolumny::ROK::ROK_KS, rok}};
    pola.insert(pola.end(), kolumny.begin(), kolumny.end());
    platform::testing::DopiszWiersz("ROK", pola);
  }
  // The window's part: the year's row current while the field reads or writes it.
  template <class F>
  void naWierszu(int rok, F f) {
    // Walks the table from the top to the year's row and runs the callback while that row is
    // current. Without such a row the ASSERT returns before the callback. A failed ASSERT inside
    // the callback leaves just the callback, so the table is still closed.
    ASSERT_GT(platform::OtworzZbior("ROK"), 0);
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      if (platform::FieldN(kolumny::ROK::ROK_KS) == Decimal(rok)) break;
    }
    ASSERT_FALSE(platform::Eof());
    f();
    platform::ZamknijZbior();
  }
  // Works on the current row, so it has to be called from within naWierszu. The checks come first
  // because they may open a dialog, and the row is locked only for the write.
  void zapisz(Skala& s) {
    ASSERT_TRUE(s.pole.PolaWypelnione());
    ASSERT_TRUE(platform::RecLock());
    s.pole.ZapiszZmiany();
    platform::RecUnlock();
  }
};

TEST_P(PoleSkaliPodatkowejDataTest, AYearsScaleIsFilledFromTheDefaultsEditedAndSaved) {
  wstawRok(2024, {});
  Skala s;
  s.pole.bRok = [] { return 2024; };
  naWierszu(2024, [&] {
    s.pole.WypelnijPola();
    s.pole.pobierz();
    EXPECT_EQ(s.pole.iloscStawek(), 2);
    // 12% of 120 000 is 14 400, and less the reduction of 3 600 it is 10 800.
    EXPECT_EQ(s.wzor(2), "10 800,00 zł + 32% ponad 120 000,00 zł");
    s.f(9).enter("33");  // the bookkeeper's own change
    EXPECT_TRUE(s.pole.SaZmiany());
    zapisz(s);
  });
  // A second, empty scale, so what it shows comes from the saved row and not from values left in
  // the first.
  Skala znowu;
  naWierszu(2024, [&] {
    znowu.pole.WypelnijPola();
    EXPECT_FALSE(znowu.pole.SaZmiany());
    EXPECT_EQ(platform::FieldN(kolumny::ROK::ILOSC_PR), Decimal(-1));
    EXPECT_EQ(platform::FieldN(kolumny::ROK::STAWKA2), Decimal(33));
    // The boxes are stored inverted: 0 stands for a ticked box and 1 for an unticked one. Two
    // brackets in use are stored as -1 in ILOSC_PR.
    EXPECT_EQ(platform::FieldN(kolumny::ROK::PROG_RUP2), Decimal(0));
    EXPECT_EQ(platform::FieldN(kolumny::ROK::PROG_RUP3), Decimal(1));
    EXPECT_EQ(platform::FieldN(kolumny::ROK::KW_ZM_POD), Decimal(3600));
    EXPECT_EQ(znowu.wzor(2), "10 800,00 zł + 33% ponad 120 000,00 zł");
    EXPECT_EQ(znowu.pole.iloscStawek(), 2);
    EXPECT_TRUE(znowu.widoczny(3));
    EXPECT_FALSE(znowu.widoczny(8));
  });
}

TEST_P(PoleSkaliPodatkowejDataTest, StoredBoxesThatAreNoPrefixOrAnEmptyAmountCountAsChanges) {
  namespace R = kolumny::ROK;
  // A consistent row: box 1 alone is ticked and the reducing amount is given, so loading it must
  // not count as a change.
  wstawRok(2021, {{R::ILOSC_PR, -1},
                  {R::PROG_POD1, 85528},
                  {R::STAWKA1, 17},
                  {R::STAWKA2, 32},
                  {R::ULGA_POD, 3091},
                  {R::KW_ZM_POD, Decimal::parse("525.12")},
                  {R::PROG_RUP1, 0},
                  {R::PROG_RUP2, 1},
                  {R::PROG_RUP3, 1},
                  {R::PROG_RUP4, 1}});
  // Box 2 is stored as ticked without box 1, and KW_ZM_POD is not given. Loading clears the boxes
  // and computes 12% of 30 000, so the field differs from the row until it is saved.
  wstawRok(2022, {{R::ILOSC_PR, -1},
                  {R::PROG_POD1, 120000},
                  {R::STAWKA1, 12},
                  {R::STAWKA2, 32},
                  {R::ULGA_POD, 30000},
                  {R::PROG_RUP1, 1},
                  {R::PROG_RUP2, 0},
                  {R::PROG_RUP3, 1},
                  {R::PROG_RUP4, 1}});
  naWierszu(2021, [&] {
    Skala s;
    s.pole.WypelnijPola();
    EXPECT_FALSE(s.pole.SaZmiany());
    EXPECT_EQ(s.boxes(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(s.wzor(2), "14 539,76 zł + 32% ponad 85 528,00 zł");
  });
  naWierszu(2022, [&] {
    Skala s;
    s.pole.bRok = [] { return 2022; };
    s.pole.WypelnijPola();
    EXPECT_EQ(s.boxes(), (std::vector<bool>{false, false, false, false}));  // bracket 2 alone is no prefix
    EXPECT_EQ(s.liczba(PoleSkaliPodatkowej::KwotaZmniejszajaca), Decimal(3600));  // the empty amount computed
    EXPECT_TRUE(s.pole.SaZmiany());
    zapisz(s);
    EXPECT_FALSE(s.pole.SaZmiany());
    // The save writes the corrected box back: the stored 0 has become 1.
    EXPECT_EQ(platform::FieldN(R::PROG_RUP2), Decimal(1));
  });
}

// An older table without KW_ZM_POD: the amount is shown and computed, never loaded, compared or saved.
TEST_P(PoleSkaliPodatkowejDataTest, ATableWithoutTheTaxReducingAmountNeverCountsIt) {
  AddTables(
      "TABLE TROKSTARY ROOT\nROK_KS N 4\nULGA_POD N 12 2\nILOSC_PR N 2\nPROG_POD1 N 12 2\nPROG_POD2 N 12 2\n"
      "PROG_POD3 N 12 2\nSTAWKA1 N 6 2\nSTAWKA2 N 6 2\nSTAWKA3 N 6 2\nSTAWKA4 N 6 2\nPROG_RUP1 N 1\n"
      "PROG_RUP2 N 1\nPROG_RUP3 N 1\nPROG_RUP4 N 1\nEND\n");
  namespace R = kolumny::ROK;
  // The row stays current after this call, so the field can load, compare and save without
  // naWierszu. The table is closed at the end of the test.
  platform::testing::DopiszWierszBiezacy("TROKSTARY", {{R::ROK_KS, 2020},
                                                       {R::ILOSC_PR, -2},
                                                       {R::ULGA_POD, 3091},
                                                       {R::STAWKA1, 17},
                                                       {R::PROG_RUP1, 1},
                                                       {R::PROG_RUP2, 1},
                                                       {R::PROG_RUP3, 1},
                                                       {R::PROG_RUP4, 1}});
  Skala s;
  s.pole.bRok = [] { return 2020; };
  // Put in before loading, as a value the row could not supply, so its survival shows that loading
  // left the amount alone.
  s.pole.Pole[PoleSkaliPodatkowej::KwotaZmniejszajaca]->UstawDana(Decimal(7));
  s.pole.WypelnijPola();
  EXPECT_EQ(s.liczba(PoleSkaliPodatkowej::KwotaZmniejszajaca), Decimal(7));  // kept, not loaded
  EXPECT_FALSE(s.pole.SaZmiany());
  // For 2020 the result is 525.12 here with a tax-free amount of 3091, the same as with 8000 in
  // the earlier test. The new amount still does not count as a change.
  s.f(PoleSkaliPodatkowej::KwotaZmniejszajaca).enter("0");
  EXPECT_EQ(s.liczba(PoleSkaliPodatkowej::KwotaZmniejszajaca), Decimal::parse("525.12"));
  EXPECT_FALSE(s.pole.SaZmiany());
  ASSERT_TRUE(platform::RecLock());
  s.pole.ZapiszZmiany();
  platform::RecUnlock();
  EXPECT_EQ(platform::FieldN("ILOSC_PR"), Decimal(-2));
  platform::ZamknijZbior();
}

KSIEGI_BOTH_BACKENDS(PoleSkaliPodatkowejDataTest);

}  // namespace
}  // namespace ksiegi
