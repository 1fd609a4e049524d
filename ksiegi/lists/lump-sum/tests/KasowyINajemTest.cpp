// The cash-method invoice list and the rental sums window on both backends: a month with a part-paid
// invoice, the range dialog's refusals and a range, the month bar; the rental sums of January to March
// with a month of costs only, the cumulative rows and the rows of other rental kinds left out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ksiegi/lists/lump-sum/EwidencjaNajmuSumy.h"
#include "ksiegi/lists/lump-sum/PlanKasowyPIT.h"
#include "ksiegi/lists/lump-sum/tests/FirmaRyczaltu.h"
#include "ksiegi/lists/tax-book/PlanNajmu.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Field.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/Przegladarka.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;

// Writes invoices, payments and rental documents into the test company's tables and compares what
// the cash-method list and the rental sums window show for them. The helpers write rows through
// dopisz, the opened view builds its own work area from them, and wiersze turns that area back
// into text through the view's columns. Rows must be written before the view is opened or filtered
// again. Handlers for windows are registered with okna_ before the call that opens the window,
// because that call runs them.
class KasowyINajemTest : public FirmaRyczaltu {
 protected:
  // Each row's cells of the list as shown: texts trimmed, amounts with two places, dates ISO.
  static std::vector<std::string> wiersze(platform::Plan& plan) {
    std::vector<std::string> out;
    platform::KontekstZbioru biezacy;
    platform::Wybierz(plan.WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      std::string w;
      for (const auto& c : plan.Przegladarka->columns()) {
        const Value v = c->evaluate();
        // Evaluating a column may leave another work area selected, so the list's own area is
        // selected again before the next column and before Skip and Eof.
        platform::Wybierz(plan.WorkSpace);
        // A number has two places in a column of type Z and none elsewhere, so the row number
        // reads 1 and the amount 123.00. The separator depends on w being empty, which works
        // because the first cell is the row number and has text.
        w += (w.empty() ? "" : " | ") + (v.isNumber() ? v.toNumber().toString(c->type() == "Z" ? 2 : 0)
                                         : v.isDate() ? v.asDate().toIso()
                                                      : platform::AllTrim(v.toText()));
      }
      out.push_back(w);
    }
    return out;
  }
  // The date must be ISO, since day and month are cut out by position: 2024-03-04 gives 04 and 03.
  // The UID is built from the number, so each invoice of a test needs its own number.
  void faktura(const std::string& numer, const std::string& data, const std::string& brutto) {
    dopisz("DZIENNIK",
           {{"NUMER_DOK", numer},
            {"UID", "U-" + numer},
            {"NAZWA_SKR", "K"},
            {"DATA", data},
            {"DATA_ZDAR", data},
            {"DZIEN", data.substr(8)},
            {"MIES_KS", data.substr(5, 2)},
            {"KAS_PIT", "T"},
            {"ROZL_TYP", "1"},
            {"KSIEGA", "1"},
            {"K_7", brutto},
            {"BRUTTO", brutto}},
           2024);
  }
  // The row holds no UID. What it shares with the invoice is the short name K, the number and the
  // document date, so dataDok has to repeat the date given to faktura.
  void zaplata(const std::string& numer, const std::string& dataDok, const std::string& data,
               const std::string& kwota) {
    dopisz(
        "ZAPLATK",
        {{"NAZWA_SKR", "K"}, {"NUMER_DOK", numer}, {"DATA_DOK", dataDok}, {"DATA", data}, {"KWOTA", kwota}},
        2024);
  }
};

TEST_P(KasowyINajemTest, AMonthListsEachInvoiceWithItsAmountAndLastPayment) {
  stawki();
  faktura("F/1/03", "2024-03-04", "123.00");
  faktura("F/2/03", "2024-03-20", "200.00");
  faktura("F/1/04", "2024-04-02", "10.00");
  // Together the payments cover 70.00 of 123.00. The March row must still show the full 123.00,
  // and the date of the second payment although it lies in April, outside the month listed.
  zaplata("F/1/03", "2024-03-04", "2024-03-10", "50.00");
  zaplata("F/1/03", "2024-03-04", "2024-04-15", "20.00");
  auto plan = otworz<PlanKasowyPIT>();
  EXPECT_EQ(plan->title(), std::string(PlanKasowyPIT::kTytul) + " na miesiąc marzec");
  EXPECT_EQ(plan->Pasek().przycisk(3)->kolorRamki(), PasekMiesiecy::kKolorWybranego);
  // Part-paid: the last of its payments so far; unpaid: no date.
  EXPECT_EQ(wiersze(*plan), (std::vector<std::string>{"1 | 2024-03-04 | F/1/03 | 123.00 | 2024-04-15",
                                                      "2 | 2024-03-20 | F/2/03 | 200.00 | "}));
  // Pressing a month's button rebuilds the list: the numbering starts again at 1 and the mark
  // leaves March.
  plan->Pasek().przycisk(4)->press();
  EXPECT_EQ(wiersze(*plan), (std::vector<std::string>{"1 | 2024-04-02 | F/1/04 | 10.00 | "}));
  EXPECT_FALSE(plan->Pasek().przycisk(3)->kolorRamki());
}

TEST_P(KasowyINajemTest, TheRangeDialogRefusesABadPeriodAndTakesAGoodOne) {
  stawki();
  faktura("F/1/03", "2024-03-04", "123.00");
  faktura("F/1/05", "2024-05-04", "50.00");
  auto plan = otworz<PlanKasowyPIT>();
  struct Zakres {
    const char* od;
    const char* doDnia;
    const char* komunikat;
  };
  for (const Zakres& z : {Zakres{"01.03.2024", "", "Podaj obie daty okresu."},
                          Zakres{"15.04.2024", "01.03.2024", "Data końcowa okresu nie może być"}}) {
    SCOPED_TRACE(z.komunikat);
    // Registered before NiestandardowyZakres, which opens the window and returns after the handler
    // has closed it. That is why the handler may hold z by reference.
    okna_->then("Wybierz parametry", [&](platform::Window& w) {
      w.field("Od").enter(z.od);
      w.field("Do").enter(z.doDnia);
      {
        ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, z.komunikat}});
        w.button("OK").press();
      }
      // A refused period leaves the dialog open, so it has to be closed here; the filter must then
      // still be March.
      w.button("Anuluj").press();
    });
    plan->NiestandardowyZakres();
    EXPECT_EQ(plan->UstawionyFiltr.toInt(), 3);
  }
  okna_->then("Wybierz parametry", [&](platform::Window& w) {
    w.field("Od").enter("01.03.2024");
    w.field("Do").enter("15.04.2024");
    w.button("OK").press();
  });
  plan->NiestandardowyZakres();
  EXPECT_EQ(plan->title(), std::string(PlanKasowyPIT::kTytul) + " na 01.03.2024 - 15.04.2024");
  EXPECT_EQ(wiersze(*plan).size(), 1U);
  EXPECT_EQ(plan->Pasek().przycisk(3)->kolorRamki(), PasekMiesiecy::kKolorWybranego) << "the marks stay";
}

// A build that fails (the company's data out of reach) tells why and leaves the list of the period
// shown, its title and mark; that list prints. With no list built yet, printing says why.
TEST_P(KasowyINajemTest, AFailedBuildKeepsTheListOfThePeriodShown) {
  stawki();
  faktura("F/1/03", "2024-03-04", "123.00");
  faktura("F/1/05", "2024-05-04", "50.00");
  // HostScope comes before the clearing so that the emptied folders are put back when the step
  // ends. The later builds and the final printout of this test rely on that.
  const auto pozaZasiegiem = [](const std::function<void()>& krok, const char* komunikat) {
    platform::HostScope poza;
    platform::host().KatalogKorzenia.clear();
    platform::host().KatalogDanych.clear();
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, komunikat}});
    krok();
  };
  auto plan = otworz<PlanKasowyPIT>(false);
  // With no earlier list to fall back on, this failure leaves nothing to print, unlike the
  // failures after March has been built.
  pozaZasiegiem([&] { plan->Filtruj(Value(3)); }, "Nie można przygotować ewidencji");
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Nie można wydrukować ewidencji faktur: ewidencja nie została"}});
    EXPECT_FALSE(plan->drukuj());
  }
  plan->Filtruj(Value(3));
  const std::string tytul = plan->title();
  ASSERT_EQ(tytul, std::string(PlanKasowyPIT::kTytul) + " na miesiąc marzec");
  // The three forms Filtruj takes: a month, a pair of dates, and an empty value for the period
  // already shown. May has an invoice of its own, so a list switched by mistake would show F/1/05.
  for (const Value& okres : {Value(5),
                             Value(platform::Array{Value(platform::Date::fromYmd(2024, 5, 1)),
                                                   Value(platform::Date::fromYmd(2024, 5, 31))}),
                             Value()}) {
    pozaZasiegiem([&] { plan->Filtruj(okres); }, "Nie można przygotować ewidencji");
    EXPECT_EQ(plan->title(), tytul);
    EXPECT_EQ(plan->UstawionyFiltr.toInt(), 3);
    EXPECT_EQ(wiersze(*plan), (std::vector<std::string>{"1 | 2024-03-04 | F/1/03 | 123.00 | "}));
    EXPECT_EQ(plan->Pasek().przycisk(3)->kolorRamki(), PasekMiesiecy::kKolorWybranego);
    EXPECT_FALSE(plan->Pasek().przycisk(5)->kolorRamki());
  }
  EXPECT_TRUE(plan->drukuj());
}

TEST_P(KasowyINajemTest, RentalSumsOfTheMonthsAndCumulated) {
  stawki();
  // The month is put after a fixed 0, so the helper is good for months 1 to 9. In the sums, typ 1
  // counts as income and typ 2 as cost.
  const auto najem = [&](const std::string& numer, int miesiac, const char* typ, const char* kolumna,
                         const char* kwota) {
    const std::string data = "2024-0" + std::to_string(miesiac) + "-05";
    dopisz("DZIENNIK",
           {{"NUMER_DOK", numer},
            {"UID", "U-" + numer},
            {"KSIEGA", "7"},
            {kolumna, kwota},
            {"BRUTTO", kwota},
            {"NAJEM_TYP", typ},
            {"DATA", data},
            {"DATA_ZDAR", data},
            {"DZIEN", "5"},
            {"MIES_KS", std::to_string(miesiac)}},
           2024);
  };
  najem("N/1", 1, "1", "K_12", "1000.00");
  najem("N/2", 1, "2", "K_12", "300.00");
  najem("N/3", 2, "2", "K_12", "200.00");  // a month of costs only
  najem("N/4", 3, "1", "K_12", "1500.00");
  najem("N/5", 3, "3", "K_12", "999.00");  // neither income nor cost
  najem("N/6", 4, "1", "K_12", "700.00");  // after the month asked
  const auto s = EwidencjaNajmuSumy::przygotuj(3, std::nullopt);
  const auto tekst = [](const EwidencjaNajmuSumy::Tabela& t) {
    std::vector<std::string> out;
    for (const auto& w : t) out.push_back(w[0].toString(2) + " " + w[1].toString(2) + " " + w[2].toString(2));
    return out;
  };
  // Nine empty rows fill each table up to twelve. The cumulative table also falls to zero after
  // March instead of repeating 2500.00.
  const std::vector<std::string> zera(9, "0.00 0.00 0.00");
  // February has income 0.00 and costs 200.00; the difference stays negative and is not cut to
  // zero.
  std::vector<std::string> miesiace{"1000.00 300.00 700.00", "0.00 200.00 -200.00", "1500.00 0.00 1500.00"};
  miesiace.insert(miesiace.end(), zera.begin(), zera.end());
  // Each row adds the month to the row before: costs 300 + 200 = 500, income 1000 + 0 + 1500 =
  // 2500, so March ends at 2500 - 500 = 2000.
  std::vector<std::string> narastajaco{"1000.00 300.00 700.00", "1000.00 500.00 500.00",
                                       "2500.00 500.00 2000.00"};
  narastajaco.insert(narastajaco.end(), zera.begin(), zera.end());
  EXPECT_EQ(tekst(s.miesiace), miesiace);
  EXPECT_EQ(tekst(s.narastajaco), narastajaco);

  // The rental view opens the window by name for its month, and it prints both tables.
  platform::host().MiesiacKsiegowy = 3;
  auto widok = std::make_shared<PlanNajmu>();
  ASSERT_TRUE(widok->init());
  std::vector<std::string> wiersz;
  // The cells are copied into wiersz while the window is open and compared after the press has
  // returned.
  okna_->then("Sumy", [&](platform::Window& w) {
    auto& okno = dynamic_cast<EwidencjaNajmuSumy&>(w);
    // Index 1 is the cumulative table, as the expected March row shows: 2500.00, not the month's
    // 1500.00.
    auto& p = *okno.aPrzegladarka[1];
    p.idzDoPozycji(3);
    for (const auto& c : p.columns()) {
      const Value v = c->evaluate();
      wiersz.push_back(v.isNumber() ? v.toNumber().toString(2) : v.toText());
    }
    EXPECT_TRUE(okno.drukuj());
    w.button("OK").press();
  });
  widok->button("Sumy").press();
  EXPECT_EQ(wiersz, (std::vector<std::string>{"Marzec", "2500.00", "500.00", "2000.00"}));
  EXPECT_TRUE(okna_->finished());
}

KSIEGI_BOTH_BACKENDS(KasowyINajemTest);

}  // namespace
}  // namespace ksiegi::testy
