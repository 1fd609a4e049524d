// The lump-sum income register view on both backends: its columns by the rates in use and their
// totals, the month and quarter bar, the period of a quarter settled quarterly, the return to the tax
// book, the buttons of the private-rental register, the rental limit's note, the range dialog and the
// stocktaking of a range, the JPK_EWP file, the refusals for a range and the printout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ksiegi/lists/lump-sum/PlanRyczaltu.h"
#include "ksiegi/lists/lump-sum/tests/FirmaRyczaltu.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/Wydruki.h"
#include "platform/ui/Field.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/XbpStaticScalable.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;

// Sets up a lump-sum company, opens PlanRyczaltu on it and checks the title, filter, marked
// button, rows, footer, stocktaking and printout that result. Rates, documents and settings are
// written first, because the view takes its columns, bar and buttons from them when it is opened.
// Filtruj then rebuilds the register for a month number, a pair of dates or, given an empty value,
// the period already shown. Opening with false leaves that first build to the test. Host and
// company settings are shared state, so a test that changes them for one step confines the change
// to a scope.
class PlanRyczaltuTest : public FirmaRyczaltu {};

// The pair of dates by which Filtruj is asked for a range; both days belong to it.
Value zakres(Date od, Date doDnia) { return Value(platform::Array{Value(od), Value(doDnia)}); }

TEST_P(PlanRyczaltuTest, ColumnsFollowTheRatesInUseAndTheirTotals) {
  struct Przypadek {
    const char* nazwa;
    // SUMAR with a number adds a total column after the rate of that number, and its value says
    // how many rates the total spans.
    std::vector<std::pair<std::string, std::string>> rok;  // ROK's rate and total columns
    int rokKsiegowy;
    std::vector<std::string> kolumny;  // after the number and the two dates
  };
  const std::string stawka17 = "Przychody objęte\rryczałtem wg\rstawki 17.0 %";
  const std::string stawka15 = "Przychody objęte\rryczałtem wg\rstawki 15.0 %";
  // For 2024 four columns stand before the rates, so the first rate is column 5 and a total of two
  // rates is headed (5+6). A total meant to span three rates with one present names that one, (5).
  const Przypadek przypadki[] = {
      {"no rates", {}, 2024, {"Numer\rdokumentu", "Uwagi"}},
      {"two rates and their total",
       {{"STAWKAR1", "17"}, {"STAWKAR2", "15"}, {"SUMAR2", "2"}},
       2024,
       {"Numer\rdokumentu", stawka17, stawka15, "Ogółem przychody\r(5+6)", "Uwagi"}},
      {"a total wider than the rates before it",
       {{"STAWKAR1", "17"}, {"SUMAR1", "3"}},
       2024,
       {"Numer\rdokumentu", stawka17, "Ogółem przychody\r(5)", "Uwagi"}},
      {"the e-invoice number and the tax identifier from 2026",
       {{"STAWKAR1", "17"}, {"STAWKAR2", "15"}, {"SUMAR2", "2"}},
       2026,
       {"Numer identyfikujący\rfakturę wystawioną\rprzy użyciu\rDorv", "Numer\rdokumentu",
        "Identyfikator\rpodatkowy", stawka17, stawka15, "Ogółem przychody\r(5+6)", "Uwagi"}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // Puts the host's book year back after each case, so that the case of 2026 does not leak into
    // anything that follows.
    platform::HostScope host;
    utworzRok(p.rokKsiegowy);
    platform::host().RokKsiegowy = p.rokKsiegowy;
    {
      // Clears the rates left by the fixture or the case before. Without this, the case with no
      // rates would still find columns to show. The block ends the use of the table before dopisz
      // writes to it.
      platform::KontekstZbioru rok;
      if (rok.otworz("ROK")) {
        for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) platform::UsunRekord();
      }
    }
    if (!p.rok.empty()) {
      Kolumny k{{"ROK_KS", std::to_string(p.rokKsiegowy)}};
      for (const auto& c : p.rok) k.push_back(c);
      dopisz("ROK", k);
    }
    // Headings do not depend on the documents, so the register is not built here.
    auto plan = otworz<PlanRyczaltu>(false);
    auto n = naglowki(*plan->Przegladarka);
    // Guards the n.begin() + 3 below, which needs at least three headings.
    ASSERT_GE(n.size(), 3U);
    EXPECT_EQ(n[0], "Lp");
    EXPECT_EQ(n[1], "Data\rwpisu");
    EXPECT_EQ(n[2], "Data\ruzyskania\rprzychodu");
    EXPECT_EQ(std::vector<std::string>(n.begin() + 3, n.end()), p.kolumny);
    plan->destroy();
  }
}

TEST_P(PlanRyczaltuTest, TheTotalColumnAddsItsRatesBookValues) {
  dopisz("ROK", {{"ROK_KS", "2024"}, {"STAWKAR1", "17"}, {"STAWKAR2", "15"}, {"SUMAR2", "2"}});
  sprzedaz("A", "K_7", "100.00", 3);
  sprzedaz("B", "K_8", "30.50", 3);
  auto plan = otworz<PlanRyczaltu>();
  EXPECT_EQ(numery(plan->WorkSpace), (std::vector<std::string>{"A", "B"}));
  const auto& s = plan->Przegladarka->stopka();
  const auto n = naglowki(*plan->Przegladarka);
  const auto suma = [&](const std::string& naglowek) {
    // The footer is read by column position. A heading that is not found gives the index n.size(),
    // which at() rejects if the footer has one cell for each column.
    const auto i = static_cast<size_t>(std::find(n.begin(), n.end(), naglowek) - n.begin());
    return s.at(i).toNumber().toString(2);
  };
  EXPECT_EQ(suma("Przychody objęte\rryczałtem wg\rstawki 17.0 %"), "100.00");
  EXPECT_EQ(suma("Przychody objęte\rryczałtem wg\rstawki 15.0 %"), "30.50");
  EXPECT_EQ(suma("Ogółem przychody\r(5+6)"), "130.50");
}

TEST_P(PlanRyczaltuTest, TheFooterIsTheSumOfTheCellsWhateverTheRow) {
  dopisz("ROK", {{"ROK_KS", "2024"}, {"STAWKAR1", "17"}, {"STAWKAR2", "15"}, {"SUMAR2", "2"}});
  // Two partners, 60 % and 40 % in March: every document stands in a row of each one's share.
  dopisz("WSPOLNIK", {{"NAZWISKO", "Pierwszy"}, {"PESEL", "1"}, {"UDZIAL03", "60"}}, 2024);
  dopisz("WSPOLNIK", {{"NAZWISKO", "Drugi"}, {"PESEL", "2"}, {"UDZIAL03", "40"}}, 2024);
  // At 60 % and 40 % the amount 100.01 splits into 60.006 and 40.004, which do not fit in whole
  // grosze. This is where a footer computed apart from the cells could differ from their sum, so
  // the comparison below uses four places.
  sprzedaz("A", "K_7", "100.01", 3);
  sprzedaz("B", "K_8", "30.55", 3);
  // A cost share, taken row by row; a document of code 1 with no rate column, valued whole.
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "C"},
          {"UID", "U-C"},
          {"NAZWA_SKR", "ALFA"},
          {"KSIEGA", "1"},
          {"K_7", "20.03"},
          {"BRUTTO", "20.03"},
          {"BEZKUP_P", "33.33"},
          {"REJESTR", "0"},
          {"DATA", "2024-03-07"},
          {"DATA_ZDAR", "2024-03-07"},
          {"DZIEN", "7"},
          {"MIES_KS", "3"}},
         2024);
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "D"},
          {"UID", "U-D"},
          {"NAZWA_SKR", "ALFA"},
          {"KSIEGA", "1"},
          {"BRUTTO", "7.77"},
          {"REJESTR", "0"},
          {"DATA", "2024-03-08"},
          {"DATA_ZDAR", "2024-03-08"},
          {"DZIEN", "8"},
          {"MIES_KS", "3"}},
         2024);
  auto plan = otworz<PlanRyczaltu>();
  auto& p = *plan->Przegladarka;
  const auto& stopka = p.stopka();
  size_t sumowane = 0;
  for (size_t i = 0; i < p.columns().size(); ++i) {
    if (!p.columns()[i]->summed()) continue;
    ++sumowane;
    Decimal komorki;
    platform::KontekstZbioru obszar;
    platform::Wybierz(plan->WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      komorki += p.columns()[i]->evaluate().toNumber();
      // Evaluating a cell may select another work area; Skip and Eof must act on the register.
      platform::Wybierz(plan->WorkSpace);
    }
    EXPECT_EQ(stopka.at(i).toNumber().toString(4), komorki.toString(4)) << p.columns()[i]->heading();
    // Without this, a column that is zero in both the rows and the footer would pass unnoticed.
    EXPECT_FALSE(komorki.isZero()) << p.columns()[i]->heading();
  }
  // The two rates and their total. The count also keeps the loop from passing when no column is
  // summed.
  EXPECT_EQ(sumowane, 3U);
}

TEST_P(PlanRyczaltuTest, ASecondQuarterSettledQuarterlyIsOneButtonAndOnePeriod) {
  stawki();
  platform::host().Ryczalt_KW = {false, true, false, false};
  // The four dates lie on both sides of the quarter's edges: 31 March and 1 July must stay out, 1
  // April and 30 June must be in.
  sprzedaz("MAR", "K_7", "1.00", 3, 31);
  sprzedaz("KWI", "K_7", "2.00", 4, 1);
  sprzedaz("CZE", "K_7", "3.00", 6, 30);
  sprzedaz("LIP", "K_7", "4.00", 7, 1);
  auto plan = otworz<PlanRyczaltu>(false);
  const auto& bar = plan->Pasek();
  std::vector<std::string> napisy;
  // The bar keeps a place for every month, and the places without a button are null. The quarter's
  // button takes the place of its first month, 4, which leaves 5 and 6 empty.
  for (auto* b : bar.przyciski()) {
    if (b) napisy.push_back(b->caption() + "/" + std::to_string(b->cargo.toInt()));
  }
  EXPECT_EQ(napisy, (std::vector<std::string>{"Styczeń/1", "Luty/2", "Marzec/3", "Kwartał II/4", "Lipiec/7",
                                              "Sierpień/8", "Wrzesień/9", "Październik/10", "Listopad/11",
                                              "Grudzień/12"}));
  EXPECT_EQ(bar.ramka().currentSize().width, 644);
  EXPECT_EQ(bar.przycisk(5), nullptr);
  EXPECT_EQ(bar.przycisk(6), nullptr);

  // May is turned into the first month of its quarter, so the filter reads 4 and the list runs
  // from April to June.
  plan->Filtruj(Value(5));
  EXPECT_EQ(plan->UstawionyFiltr.toInt(), 4);
  EXPECT_EQ(plan->title(), "Ewidencja przychodów na kwartał drugi");
  EXPECT_EQ(numery(plan->WorkSpace), (std::vector<std::string>{"KWI", "CZE"}));
  // The quarter was asked for through May, which has no button of its own, so no button is marked.
  // Pressing the quarter's button marks it.
  for (auto* b : bar.przyciski()) {
    if (b) {
      EXPECT_FALSE(b->kolorRamki()) << b->caption();
    }
  }
  bar.przycisk(4)->press();
  EXPECT_EQ(bar.przycisk(4)->kolorRamki(), PasekMiesiecy::kKolorWybranego);
  plan->Filtruj(Value(11));
  EXPECT_EQ(plan->title(), "Ewidencja przychodów na miesiąc listopad");
  EXPECT_EQ(bar.przycisk(11)->kolorRamki(), PasekMiesiecy::kKolorWybranego);
  EXPECT_FALSE(bar.przycisk(4)->kolorRamki());
}

TEST_P(PlanRyczaltuTest, AReturnToTheBookShowsTwoQuartersAndOpensOnJune) {
  stawki();
  firma().powrotNaPkpir = true;
  // September lies outside the two quarters the bar offers, so the view has to open on June
  // instead.
  platform::host().MiesiacKsiegowy = 9;
  auto plan = otworz<PlanRyczaltu>();
  int ile = 0;
  for (auto* b : plan->Pasek().przyciski()) ile += b ? 1 : 0;
  EXPECT_EQ(ile, 6);
  EXPECT_EQ(plan->UstawionyFiltr.toInt(), 6);
  EXPECT_EQ(plan->Pasek().przycisk(6)->kolorRamki(), PasekMiesiecy::kKolorWybranego);
}

TEST_P(PlanRyczaltuTest, ButtonsFollowThePrivateRentalRegisterAndTheSubRegisters) {
  stawki();
  struct Przypadek {
    bool najem, ewidencje;
    std::vector<std::string> przyciski;
  };
  const Przypadek przypadki[] = {
      {false,
       false,
       {"Podgląd", "Edytuj", "Drukuj", "Suma i ryczałt", "Usuń", "   Inwentaryzacja", "Inne", "JPK"}},
      {true, false, {"Podgląd", "Edytuj", "Drukuj", "Suma i ryczałt", "Usuń", "Inne"}},
      {true, true, {"Podgląd", "Edytuj", "Drukuj", "Suma i ryczałt", "Usuń", "Inne", "Ewidencja"}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.najem) + std::to_string(p.ewidencje));
    // Both settings are made before the view is opened, since its buttons are created then. The
    // private rental register loses the stocktaking and JPK buttons; active sub-registers add
    // Ewidencja at the end.
    firma().ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego = p.najem;
    podstawy::Ewidencje::EwidencjeAktywne = p.ewidencje;
    auto plan = otworz<PlanRyczaltu>(false);
    std::vector<std::string> napisy;
    for (const auto* b : plan->Ramka->przyciski) napisy.push_back(b->caption());
    EXPECT_EQ(napisy, p.przyciski);
    plan->destroy();
  }
  // The flag is static and would outlive this test, so it is switched off again for the tests that
  // run after it.
  podstawy::Ewidencje::EwidencjeAktywne = false;
}

TEST_P(PlanRyczaltuTest, TheRentalLimitNoteShowsOnceAndGoesAgain) {
  std::vector<Linia> linie;
  wczytaj("../../../../registers/tests/testdata/ryczalt-2024.txt", linie);
  for (const Linia& l : linie) {
    // The company's own settings come from the fixture, so firma lines are passed over, as are
    // lines of 2025. Table lines that name a year are kept for 2024 alone.
    if (l.rodzaj == "firma" || (l.slowa.size() > 2 && l.slowa.at(2) == "2025")) continue;
    if (l.rodzaj == "tabela" && l.slowa.size() > 2 && l.slowa.at(2) != "2024") continue;
    wpisz(l);
  }
  firma().ewidencjaPrzychoduKontrolujLimitNajmu = true;
  auto plan = otworz<PlanRyczaltu>(false);
  // Taken before any filter, as the distance without the note.
  const int odleglosc = plan->Odleglosc;
  // November is asked for twice because the note must add its 30 once: a second build that added
  // it again would give 60.
  for (int i = 0; i < 2; ++i) {
    plan->Filtruj(Value(11));
    EXPECT_TRUE(plan->oInfo->isEnabled());
    EXPECT_TRUE(plan->oInfo->isVisible());
    EXPECT_EQ(plan->Odleglosc, odleglosc + 30);
  }
  plan->Filtruj(Value(10));
  EXPECT_FALSE(plan->oInfo->isEnabled());
  EXPECT_FALSE(plan->oInfo->isVisible());
  EXPECT_EQ(plan->Odleglosc, odleglosc);
}

TEST_P(PlanRyczaltuTest, TheRangeDialogRefusesABadPeriodAndKeepsTheOneShown) {
  stawki();
  auto plan = otworz<PlanRyczaltu>();
  // The first function opens the dialog, and the second checks that March is still the period
  // shown.
  odmowyZakresu([&] { plan->NiestandardowyZakres(); },
                [&] {
                  EXPECT_EQ(plan->UstawionyFiltr.toInt(), 3);
                  EXPECT_EQ(plan->title(), "Ewidencja przychodów na miesiąc marzec");
                });
}

TEST_P(PlanRyczaltuTest, ARangeFromTheDialogRefusesSumsAndJpk) {
  stawki();
  sprzedaz("MAR", "K_7", "1.00", 3, 1);
  sprzedaz("KWI", "K_7", "2.00", 4, 15);
  sprzedaz("MAJ", "K_7", "3.00", 5, 2);
  auto plan = otworz<PlanRyczaltu>();
  okna_->then("Wybierz parametry", [&](platform::Window& w) {
    w.field("Od").enter("01.03.2024");
    w.field("Do").enter("15.04.2024");
    w.button("OK").press();
  });
  plan->NiestandardowyZakres();
  EXPECT_EQ(plan->title(), "Ewidencja przychodów na 01.03.2024 - 15.04.2024");
  EXPECT_EQ(numery(plan->WorkSpace), (std::vector<std::string>{"MAR", "KWI"}));
  EXPECT_EQ(plan->Pasek().przycisk(3)->kolorRamki(), PasekMiesiecy::kKolorWybranego) << "the marks stay";
  {
    // The refusals are listed in the order in which the buttons are pressed below.
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nie można wykonać sum dla tego okresu"},
                             {DialogKind::Niepowodzenie, "Nie można utworzyć JPK dla tego okresu"}});
    plan->button("Suma i ryczałt").press();
    plan->button("JPK").press();
  }
  // A refused JPK must stop before the export, which would otherwise have left an entry here.
  EXPECT_TRUE(wywolania.empty());
  // A refresh without an argument must reuse the two dates, not return to the marked March.
  plan->filtruj();
  EXPECT_EQ(plan->title(), "Ewidencja przychodów na 01.03.2024 - 15.04.2024") << "a refresh keeps the range";
}

// The register of a range takes the days of the range, not the months they fall in.
TEST_P(PlanRyczaltuTest, ARangeListsTheDocumentsOfItsDaysOnly) {
  stawki();
  sprzedaz("LUT28", "K_7", "1.00", 2, 28);
  sprzedaz("MAR01", "K_7", "2.00", 3, 1);
  sprzedaz("MAR31", "K_12", "3.00", 3, 31);
  sprzedaz("KWI15", "K_7", "4.00", 4, 15);
  sprzedaz("KWI16", "K_7", "5.00", 4, 16);
  sprzedaz("KWI30", "K_10", "6.00", 4, 30);
  auto plan = otworz<PlanRyczaltu>(false);
  struct Przypadek {
    Date od, doDnia;
    std::vector<std::string> numery;
  };
  // The second range moves both ends by one day, which drops MAR01 and brings in KWI16. The
  // one-day range shows that both ends are included. The last range falls between MAR01 and MAR31
  // and must leave the list empty.
  for (const Przypadek& p : {
           Przypadek{Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 4, 15), {"MAR01", "MAR31", "KWI15"}},
           Przypadek{Date::fromYmd(2024, 3, 2), Date::fromYmd(2024, 4, 16), {"MAR31", "KWI15", "KWI16"}},
           Przypadek{Date::fromYmd(2024, 4, 16), Date::fromYmd(2024, 4, 30), {"KWI16", "KWI30"}},
           Przypadek{Date::fromYmd(2024, 2, 28), Date::fromYmd(2024, 2, 28), {"LUT28"}},
           Przypadek{Date::fromYmd(2024, 3, 2), Date::fromYmd(2024, 3, 30), {}},
       }) {
    SCOPED_TRACE(p.od.toIso() + " - " + p.doDnia.toIso());
    // One view serves all the ranges, so each build must replace the rows of the one before.
    plan->Filtruj(zakres(p.od, p.doDnia));
    EXPECT_EQ(numery(plan->WorkSpace), p.numery);
  }
}

TEST_P(PlanRyczaltuTest, JpkOfAQuarterAsksForTheWholeQuarter) {
  stawki();
  platform::host().Ryczalt_KW = {false, false, true, false};
  auto plan = otworz<PlanRyczaltu>();
  // March belongs to a quarter settled monthly, so the file covers 1 to 31 March. August belongs
  // to the quarterly third quarter, so the next call asks for 1 July to 30 September.
  plan->Jpk();
  plan->Filtruj(Value(8));
  plan->Jpk();
  plan->button("   Inwentaryzacja").press();
  EXPECT_EQ(wywolania,
            (std::vector<std::string>{"JPK JPK_EWP 2024-03-01 2024-03-31",
                                      "JPK JPK_EWP 2024-07-01 2024-09-30", "Inwentaryzacja PlanRyczaltu"}));
}

TEST_P(PlanRyczaltuTest, StocktakingOfAMonthAQuarterAndARange) {
  stawki();
  // Row k opens month k, row m + 1 closes month m; the first row's month gates the opening value.
  for (int k = 1; k <= 13; ++k) {
    // Row k is worth 100 x k, so a value tells which row it came from. Rows 1, 5 and 10 are the
    // ones that count; the first carries month 3, and rows 12 and 13 both carry month 12.
    dopisz("INWENT",
           {{"MIESIAC", std::to_string(k == 1 ? 3 : std::min(k, 12))},
            {"WARTOSC", std::to_string(100 * k) + ".00"},
            {"PODLEGA", k == 1 || k == 5 || k == 10 ? "T" : "F"}},
           2024);
  }
  platform::host().Ryczalt_KW = {false, false, true, false};
  auto plan = otworz<PlanRyczaltu>(false);
  struct Przypadek {
    const char* nazwa;
    Value okres;
    // True means there is no value to show. The matching text is then left empty and not compared.
    bool brakPoczatkowej, brakKoncowej;
    const char* poczatkowa;
    const char* koncowa;
  };
  const Przypadek przypadki[] = {
      {"March: its opening row, record 4 closes it (not counted)", Value(3), false, true, "100", ""},
      {"April: record 5 closes it", Value(4), true, false, "", "500"},
      {"the third quarter: opened by month 7, closed by record 10", Value(8), true, false, "", "1000"},
      {"1 March to 15 April: March's opening row, April's closing row",
       zakres(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 4, 15)), false, false, "100", "500"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // Clears the values of the case before, so that a value left over cannot pass for one just
    // read.
    plan->Inwentaryzacja = {};
    plan->Filtruj(p.okres);
    EXPECT_EQ(plan->Brak[0], p.brakPoczatkowej);
    EXPECT_EQ(plan->Brak[1], p.brakKoncowej);
    if (!p.brakPoczatkowej) {
      EXPECT_EQ(plan->Inwentaryzacja[0].toString(0), p.poczatkowa);
    }
    if (!p.brakKoncowej) {
      EXPECT_EQ(plan->Inwentaryzacja[1].toString(0), p.koncowa);
    }
  }
}

TEST_P(PlanRyczaltuTest, ThePrintoutHoldsTheRowsRatesAndTotals) {
  stawki();
  // An amount over a thousand, to see the grouping and the decimal comma in print: 1200.00 becomes
  // 1 200,00.
  sprzedaz("FV/1/03", "K_7", "1200.00", 3);
  sprzedaz("FV/2/03", "K_12", "345.67", 3);
  auto plan = otworz<PlanRyczaltu>();
  ASSERT_TRUE(plan->drukuj());
  std::vector<std::string> pliki;
  for (const auto& p : std::filesystem::directory_iterator(katalog() + "Wydruki"))
    pliki.push_back(p.path().string());
  // Stops the test here if there is no printout, since pliki[0] is read next.
  ASSERT_EQ(pliki.size(), 1U);
  const std::string tekst = platform::testing::PdfText(pliki[0]);
  for (const char* jest : {"Ewidencja przychodów", "marzec 2024", "FV/1/03", "FV/2/03", "stawki 17.0 %",
                           "stawki 8.5 %", "1 200,00", "345,67", "Inwentaryzacja początkowa: Brak"}) {
    EXPECT_NE(tekst.find(jest), std::string::npos) << jest << "\n" << tekst;
  }
}

// A build that fails (the company's data out of reach) tells why; the month, range or refresh asked
// for leaves the list with the period it shows, its title, mark and stocktaking, and that list prints.
TEST_P(PlanRyczaltuTest, AFailedBuildKeepsTheListOfThePeriodShown) {
  stawki();
  // Gives March an opening value, so the checks can tell whether a failed build wiped the
  // stocktaking along with the rows.
  dopisz("INWENT", {{"MIESIAC", "3"}, {"WARTOSC", "300.00"}, {"PODLEGA", "T"}}, 2024);
  sprzedaz("MAR", "K_7", "1.00", 3);
  sprzedaz("MAJ", "K_7", "2.00", 5);
  auto plan = otworz<PlanRyczaltu>(false);
  plan->Filtruj(Value(3));
  const std::string tytul = plan->title();
  ASSERT_EQ(tytul, "Ewidencja przychodów na miesiąc marzec");
  struct Przypadek {
    const char* nazwa;
    Value okres;
  };
  // All three requests fail, and March must survive each of them. May has a document, so a list
  // that had moved on would show MAJ.
  const Przypadek przypadki[] = {
      {"a month", Value(5)},
      {"a range", zakres(Date::fromYmd(2024, 5, 1), Date::fromYmd(2024, 5, 31))},
      {"the period shown again", Value()},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    {
      // The folders are emptied within this block alone. The checks after it and the printout at
      // the end run with the host's settings back in place.
      platform::HostScope poza;
      platform::host().KatalogKorzenia.clear();
      platform::host().KatalogDanych.clear();
      ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nie można przygotować ewidencji przychodów"}});
      plan->Filtruj(p.okres);
    }
    EXPECT_EQ(plan->title(), tytul);
    EXPECT_EQ(plan->UstawionyFiltr.toInt(), 3);
    EXPECT_EQ(numery(plan->WorkSpace), (std::vector<std::string>{"MAR"}));
    EXPECT_EQ(plan->Pasek().przycisk(3)->kolorRamki(), PasekMiesiecy::kKolorWybranego);
    EXPECT_FALSE(plan->Pasek().przycisk(5)->kolorRamki());
    EXPECT_FALSE(plan->Brak[0]);
    EXPECT_EQ(plan->Inwentaryzacja[0].toString(2), "300.00");
  }
  ASSERT_TRUE(plan->drukuj());
  std::vector<std::string> pliki;
  for (const auto& p : std::filesystem::directory_iterator(katalog() + "Wydruki"))
    pliki.push_back(p.path().string());
  ASSERT_EQ(pliki.size(), 1U);
  const std::string tekst = platform::testing::PdfText(pliki[0]);
  // The printout must come from the kept list: March in the title, its document and its opening
  // value of 300,00.
  for (const char* jest : {"marzec 2024", "MAR", "Inwentaryzacja początkowa: 300,00"}) {
    EXPECT_NE(tekst.find(jest), std::string::npos) << jest << "\n" << tekst;
  }
}

// With no register built yet the list holds no period's rows: printing it says so and prints nothing.
TEST_P(PlanRyczaltuTest, APrintBeforeAnyRegisterWasBuiltSaysWhy) {
  stawki();
  sprzedaz("MAR", "K_7", "1.00", 3);
  auto plan = otworz<PlanRyczaltu>(false);
  {
    // The first build fails, so the view is open but holds no register. The scope gives the
    // folders back before printing, so the refusal below is due to the missing register and not to
    // the folders.
    platform::HostScope poza;
    platform::host().KatalogKorzenia.clear();
    platform::host().KatalogDanych.clear();
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nie można przygotować ewidencji przychodów"}});
    plan->Filtruj(Value(3));
  }
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Nie można wydrukować ewidencji przychodów: ewidencja nie została"}});
    EXPECT_FALSE(plan->drukuj());
  }
  // The folder may be missing or empty. Its existence is tested first because is_empty throws for
  // a path that does not exist.
  EXPECT_FALSE(std::filesystem::exists(katalog() + "Wydruki") &&
               !std::filesystem::is_empty(katalog() + "Wydruki"));
}

// Supplies the backends as parameters; the TEST_P bodies above run through this instantiation.
KSIEGI_BOTH_BACKENDS(PlanRyczaltuTest);

}  // namespace
}  // namespace ksiegi::testy
