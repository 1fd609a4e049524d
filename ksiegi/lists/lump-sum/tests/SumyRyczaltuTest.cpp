// The lump-sum sums window on both backends: the golden years 2022 of two partners and 2021 of one
// owner with two businesses (testdata of the registers) cell by cell in its tabs, the tax transfer's
// arguments, the window's rows and columns by year, partners and register, and its opening from the register
// view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/lists/lump-sum/EwidencjaPrzychodowSumy.h"
#include "ksiegi/lists/lump-sum/PlanRyczaltu.h"
#include "ksiegi/lists/lump-sum/tests/FirmaRyczaltu.h"
#include "platform/data/StatementCounts.h"
#include "platform/services/Biuro.h"
#include "platform/services/Opcje.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;

const char* const kRokWzorcowy = "../../../../registers/tests/testdata/ryczalt-sumy-2022.txt";
const char* const kRokWzorcowy2021 = "../../../../registers/tests/testdata/ryczalt-sumy-2021.txt";

// The tax-transfer editor as the transfer module would answer by its class.
class EdytorPrzelewu : public platform::Window {
 public:
  // A parentless window is enough here, because the tests look at the calls recorded in `przelew`
  // and not at this window. className returns the same constant that edytor_ registers the class
  // under.
  EdytorPrzelewu() : Window(nullptr, platform::Size{400, 300}, "Przelew") {}
  std::string className() const override {
    return std::string(platform::ports::EDYCJAPRZELEWUPODATKI::klasa);
  }
};

// Base of the tests below. A test loads a golden file through rokWzorcowy, opens
// EwidencjaPrzychodowSumy and compares it with `sekcje` or with literal amounts. Year, month and
// the quarter flags live in the global host, so a test that needs other values sets them before
// opening the window.
class SumyRyczaltuTest : public FirmaRyczaltu {
 protected:
  void SetUp() override {
    FirmaRyczaltu::SetUp();
    // The base set-up may skip the test, and a skip does not leave this function by itself, so the
    // years are not created in that case.
    if (IsSkipped()) return;
    utworzRok(2021);
    utworzRok(2022);
    setYear(2022);
    platform::host().MiesiacKsiegowy = 5;
    // One flag a quarter: true settles it as one period, false as three months. With the second
    // set and month 5 the periods are January, February, March, quarter II and the total, which is
    // why the tests use rows 1 to 5.
    platform::host().Ryczalt_KW = {false, true, false, false};
  }
  void TearDown() override {
    // wpiszW points the global office at a folder of this test; left in place it would carry over
    // to the next test.
    if (!IsSkipped()) platform::biuro() = {};
    FirmaRyczaltu::TearDown();
  }
  // The golden year's rows, its expectations kept in `sekcje`. A row of another business of the office
  // goes to that business's folders (year folders only: on the server the option is locked).
  void rokWzorcowy(const char* plik = kRokWzorcowy) {
    // Splits the file three ways: rows of other businesses, rows that wpisz stores and reports
    // with true, and expectation lines. A "sumy" line starts a new section and stays its first
    // element, since the tests read month and partner from it. Expectation lines before the first
    // "sumy" are dropped.
    std::vector<Linia> linie;
    wczytaj(plik, linie);
    for (const Linia& l : linie) {
      if (const std::string inna = kolumna(l.kolumny, "DZIALALNOSC"); !inna.empty()) {
        // On the server the row is dropped rather than stored under the own business, where it
        // would change the sums.
        if (!isSql()) wpiszW(inna, l);
        continue;
      }
      if (wpisz(l)) continue;
      if (l.rodzaj == "sumy") sekcje.emplace_back();
      if (!sekcje.empty()) sekcje.back().push_back(l);
    }
  }
  // A row of the line (but its DZIALALNOSC) in the business of that name, a folder of the office.
  void wpiszW(const std::string& nazwa, const Linia& l) {
    const std::string biuro = katalog() + "biuro/";
    const std::string korzen = biuro + nazwa + "/";
    platform::biuro().KatalogBiura = biuro;
    Kolumny k;
    for (const auto& c : l.kolumny)
      if (c.first != "DZIALALNOSC") k.push_back(c);
    // A "firma" line has no table word, so its year is one word earlier than in other lines: word
    // 1 instead of word 2. A missing year gives 0 and means the row belongs to no year, as opposed
    // to a table kept in a year folder.
    const bool firma = l.rodzaj == "firma";
    const std::string tabela = firma ? "FIRMA" : l.slowa.at(1);
    const size_t slowo = firma ? 1 : 2;
    const int rok = l.slowa.size() > slowo ? std::stoi(l.slowa.at(slowo)) : 0;
    // The year folder has to exist before dopisz writes. A row without a year still gets the
    // folder of the host's current year, because KatalogDanych is pointed there below.
    std::filesystem::create_directories(korzen +
                                        std::to_string(rok == 0 ? platform::host().RokKsiegowy : rok));
    // With a year, dopisz takes the other business's root as an argument. Without one it takes no
    // root, so the host's root and data folders are redirected to that business under a HostScope
    // first.
    if (rok != 0) return dopisz(tabela, k, rok, korzen);
    platform::HostScope tam;
    platform::host().KatalogKorzenia = korzen;
    platform::host().KatalogDanych = korzen + std::to_string(platform::host().RokKsiegowy) + "/";
    dopisz(tabela, k);
  }
  // The section's lines of cells and deductions checked against the window computed for its head line.
  static void sprawdz(EwidencjaPrzychodowSumy& okno, const std::vector<Linia>& sekcja) {
    // "podatek" lines go to the first tab, "przychody" lines to the second and "odliczenia" lines
    // to the deductions array; the remaining kinds, the "sumy" head among them, are passed over. A
    // column the file does not name is not compared.
    for (const Linia& l : sekcja) {
      SCOPED_TRACE("line " + std::to_string(l.numer));
      // The file writes a deduction as name=amount/number, so the window's triple is turned into
      // the same text: amount 2300 with number 1 becomes "=2300.00/1" after its name. Whole lists
      // are compared, so a missing, extra or reordered deduction fails too.
      if (l.rodzaj == "odliczenia") {
        std::vector<std::string> oczekiwane, lista;
        for (const auto& [nazwa, wartosc] : l.kolumny) {
          std::string wpis = nazwa;
          wpis += "=";
          wpis += wartosc;
          oczekiwane.push_back(wpis);
        }
        for (const Value& w : okno.aOdliczenia) {
          const auto& a = w.asArray();
          lista.push_back(a[0].toText() + "=" + a[1].toNumber().toString(2) + "/" +
                          std::to_string(a[2].toInt()));
        }
        EXPECT_EQ(lista, oczekiwane);
        continue;
      }
      if (l.rodzaj != "podatek" && l.rodzaj != "przychody") continue;
      auto& p = *okno.aPrzegladarka[l.rodzaj == "podatek" ? 0 : 1];
      const std::string okres = kolumna(l.kolumny, "Okres");
      for (const auto& [naglowek, kwota] : l.kolumny) {
        // The period is the key of the row, not an amount to compare.
        if (naglowek == "Okres") continue;
        EXPECT_EQ(komorka(okno, p, okres, naglowek), kwota) << okres << " / " << naglowek;
      }
    }
  }
  // A row's cell of a tab by the period's name and the column's heading (lines joined by a blank).
  static std::string komorka(EwidencjaPrzychodowSumy& okno, platform::Przegladarka& p,
                             const std::string& okres, const std::string& naglowek) {
    // Browser rows count from 1, so the index in aNazwyOkresow is raised by one and 0 is left to
    // mean not found.
    int wiersz = 0;
    for (size_t i = 0; i < okno.aNazwyOkresow.size(); ++i) {
      if (okno.aNazwyOkresow[i] == okres) wiersz = static_cast<int>(i) + 1;
    }
    // A missing row or column comes back as text, so the comparison in sprawdz fails with the name
    // of what was not found and the other cells are still checked.
    if (wiersz == 0) return "no row " + okres;
    for (const auto& k : p.columns()) {
      // Multi-line headings hold "\r" between lines, while the golden file writes them with a
      // blank.
      if (platform::Replace(k->heading(), "\r", " ") != naglowek) continue;
      // evaluate takes no row: the column reads the browser's current position. That position is
      // moved for the call and put back, so that checking cells leaves the window's selection
      // alone.
      const int zapamietany = p.nPos;
      p.nPos = wiersz;
      const Value v = k->evaluate();
      p.nPos = zapamietany;
      return v.isNumber() ? v.toNumber().toString(2) : v.toText();
    }
    return "no column " + naglowek;
  }
  // One element for a "sumy" line, in file order; the head line is at the front.
  std::vector<std::vector<Linia>> sekcje;
  // What the tax-transfer editor was sent, as text.
  std::vector<std::string> przelew;
  // Declared after `przelew`, because its handlers write there: members are destroyed in reverse
  // order, so the registrar goes before the vector it refers to.
  platform::ClassRegistrar edytor_{[this] {
    namespace e = platform::ports::EDYCJAPRZELEWUPODATKI;
    // The handlers capture this lambda by copy, since it is a local of the initializer and is gone
    // by the time the window calls them. The order of the entries is the order of the calls, and
    // the tests compare it.
    const auto zapisz = [this](std::string t) { przelew.push_back(std::move(t)); };
    return platform::ClassDef(e::klasa)
        .creates(e::nowy,
                 [zapisz](const std::string& tytul, const Value&, const Value&, const Value&, const Value&,
                          const std::string& formularz) -> std::shared_ptr<platform::Window> {
                   zapisz("new " + tytul + " " + formularz);
                   return std::make_shared<EdytorPrzelewu>();
                 })
        .method(e::ustawNazweOrganuPodatkowego,
                [zapisz](platform::Window&, const std::string& t) { zapisz("urząd " + t); })
        .method(e::ustawKwote, [zapisz](platform::Window&, Decimal k) { zapisz("kwota " + k.toString(2)); })
        .method(e::ustawNazweZleceniodawcy,
                [zapisz](platform::Window&, const std::string& t) { zapisz("zleceniodawca " + t); })
        .method(e::ustawNIP, [zapisz](platform::Window&, const std::string& t) { zapisz("NIP " + t); })
        .method(e::ustawSymbol, [zapisz](platform::Window&, const std::string& t) { zapisz("symbol " + t); })
        .method(e::ustawNumerRachunkuZleceniodawcy,
                [zapisz](platform::Window&, const std::string& t) { zapisz("rachunek " + t); })
        .method(e::UstawPesel, [zapisz](platform::Window&, const std::string& t) { zapisz("PESEL " + t); })
        .method(e::ustawOkres, [zapisz](platform::Window&, int rok, const std::string& rodzaj, int numer) {
          // Gives for example "okres 2022 K 2" for the second quarter and "okres 2022 M 3" for
          // March.
          zapisz("okres " + std::to_string(rok) + " " + rodzaj + " " + std::to_string(numer));
        });
  }()};
};

// Opens one window for each section with the month and partner of its head line. The false
// argument has the window computed and returned without being shown; tests that pass true handle
// it through okna_ instead.
TEST_P(SumyRyczaltuTest, TheGoldenYearGivesTheHandWorkedAmounts) {
  rokWzorcowy();
  ASSERT_EQ(sekcje.size(), 3U);
  for (const auto& sekcja : sekcje) {
    const Linia& glowa = sekcja.front();
    SCOPED_TRACE("line " + std::to_string(glowa.numer));
    auto okno = EwidencjaPrzychodowSumy::otworz(std::stoi(kolumna(glowa.kolumny, "MIESIAC")), std::nullopt,
                                                false, std::stoll(kolumna(glowa.kolumny, "WSPOLNIK")));
    ASSERT_TRUE(okno);
    // April to June appear as one quarter because of the flag set in SetUp, and the list ends with
    // the period that contains the month asked for, followed by the total.
    EXPECT_EQ(okno->aNazwyOkresow,
              (std::vector<std::string>{"Styczeń", "Luty", "Marzec", "Kwartał II", "Razem"}));
    sprawdz(*okno, sekcja);
  }
}

TEST_P(SumyRyczaltuTest, TheGolden2021YearOfTwoBusinessesGivesTheHandWorkedAmounts) {
  setYear(2021);
  platform::host().MiesiacKsiegowy = 9;
  rokWzorcowy(kRokWzorcowy2021);
  ASSERT_EQ(sekcje.size(), 3U);
  for (const auto& sekcja : sekcje) {
    const Linia& glowa = sekcja.front();
    SCOPED_TRACE("line " + std::to_string(glowa.numer));
    const bool wszystkie = kolumna(glowa.kolumny, "WSZYSTKIE") == "T";
    if (wszystkie && isSql()) continue;  // the other businesses are company folders
    const std::string kwartaly = kolumna(glowa.kolumny, "KWARTALY");
    // KWARTALY has a letter for each quarter, K standing for a quarterly settlement. The expected
    // names below have six single months and then quarter III, so the third letter is K. A text
    // shorter than four letters makes at() throw.
    for (size_t q = 0; q < 4; ++q) platform::host().Ryczalt_KW.at(q) = kwartaly.at(q) == 'K';
    // Set in both directions on every pass, as the company object is shared by the sections and
    // would keep the rounding of the previous one.
    firma().zaokraglajSumyRyczaltu = kolumna(glowa.kolumny, "ZLOTE") == "T";
    auto okno = EwidencjaPrzychodowSumy::otworz(std::stoi(kolumna(glowa.kolumny, "MIESIAC")), std::nullopt,
                                                false, std::stoll(kolumna(glowa.kolumny, "WSPOLNIK")));
    ASSERT_TRUE(okno);
    if (wszystkie) {
      // The window opens on the own business alone; choosing the same partner again with true
      // recomputes it over all businesses. The count of 2 shows that the other business's folder
      // was really read, before any amounts are compared.
      okno->ustawWspolnika(okno->nWspolnik, true);
      EXPECT_EQ(okno->nLiczbaKatalogowZKtorychOdczytano, 2);
    }
    EXPECT_EQ(okno->aNazwyOkresow, (std::vector<std::string>{"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj",
                                                             "Czerwiec", "Kwartał III", "Razem"}));
    sprawdz(*okno, sekcja);
  }
}

TEST_P(SumyRyczaltuTest, TheChartOfAccountsIsAskedOnceAnAccountNotOnceARow) {
  rokWzorcowy();
  // Returns the number of statements on KONTA sent while the window opens, together with the
  // revenue at 17%. The counter is a running total, so a snapshot is taken first and only the
  // difference counts.
  const auto pytaniaOKonta = [] {
    const auto przed = platform::data::CountedStatements();
    auto okno = EwidencjaPrzychodowSumy::otworz(5, std::nullopt, false, 0);
    EXPECT_TRUE(okno);
    return std::make_pair(platform::data::CountedStatements().since(przed).sent("KONTA"),
                          okno ? okno->razemPrzychod(Decimal(17)).toString(2) : "");
  };
  const auto [przed, przychodPrzed] = pytaniaOKonta();
  EXPECT_EQ(przychodPrzed, "216000.00");
  // Eleven more sales on the account the chart lacks (0), as every sale of the golden year: no more
  // questions.
  for (int i = 1; i <= 11; ++i) {
    // The rows fall in March, inside the periods of a window opened for month 5, so their amounts
    // must reach the total.
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "ALFA"},
            {"NUMER_DOK", "M/" + std::to_string(i)},
            {"UID", "M" + std::to_string(i)},
            {"DATA", "2022-03-15"},
            {"DATA_ZDAR", "2022-03-15"},
            {"DZIEN", "15"},
            {"MIES_KS", "3"},
            {"REJESTR", "0"},
            {"KSIEGA", "1"},
            {"K_7", "10.00"},
            {"BRUTTO", "10.00"}},
           2022);
  }
  const auto [po, przychodPo] = pytaniaOKonta();
  // 216000.00 plus eleven times 10.00. Without this check the count below could pass simply
  // because the new rows were not read.
  EXPECT_EQ(przychodPo, "216110.00");
  // An upper bound, not equality: fewer questions on the second opening are fine, one more for
  // each added row is not.
  EXPECT_LE(po, przed);
}

TEST_P(SumyRyczaltuTest, TheTransferTakesThePeriodsTaxAndThePartnersData) {
  rokWzorcowy();
  // `wiersz` is the 1-based row of the tax tab: 3 is March, 4 the second quarter and 5 the total.
  // `wyslane` lists the editor's calls in order.
  struct Przypadek {
    const char* nazwa;
    long long wspolnik;
    int wiersz;
    std::vector<std::string> wyslane;
  };
  // The PESEL is sent only in the cases where the NIP is empty, and then follows the account
  // number. Empty values are still sent, so a blank "NIP " or "rachunek " entry is expected. The
  // total row ends without an "okres" entry.
  const Przypadek przypadki[] = {
      {"the second quarter of a partner with a tax number",
       1,
       4,
       {"new Przelew do urzędu skarbowego (PPE) PRZELEWP", "urząd US Warszawa-Śródmieście", "kwota 1651.84",
        "zleceniodawca Pierwszy Jan|Polna 5/2|00-001 Warszawa", "NIP 123-456-32-18", "symbol PPE",
        "rachunek 11 1111", "okres 2022 K 2"}},
      {"March of a partner without a tax number nor a street",
       2,
       3,
       {"new Przelew do urzędu skarbowego (PPE) PRZELEWP", "urząd US Miasto", "kwota 510.00",
        "zleceniodawca Drugi Adam|Wieś 7|11-111 Miasto", "NIP ", "symbol PPE", "rachunek ", "PESEL 2",
        "okres 2022 M 3"}},
      {"the total row: the year's tax, no period",
       2,
       5,
       {"new Przelew do urzędu skarbowego (PPE) PRZELEWP", "urząd US Miasto", "kwota 18530.00",
        "zleceniodawca Drugi Adam|Wieś 7|11-111 Miasto", "NIP ", "symbol PPE", "rachunek ", "PESEL 2"}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    przelew.clear();
    auto okno = EwidencjaPrzychodowSumy::otworz(5, std::nullopt, false, p.wspolnik);
    ASSERT_TRUE(okno);
    // przelew() takes no arguments; the selected row of the tax tab decides which period is
    // transferred.
    okno->aPrzegladarka[0]->idzDoPozycji(p.wiersz);
    okno->przelew();
    EXPECT_EQ(przelew, p.wyslane);
  }
  przelew.clear();
  auto okno = EwidencjaPrzychodowSumy::otworz(5, std::nullopt, false, 1);
  // January's tax is zero for this partner, so the refusal must come before the editor is created,
  // which the empty `przelew` confirms.
  okno->aPrzegladarka[0]->idzDoPozycji(1);
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Nie można wprowadzić przelewu gdyż kwota podatku jest równa zero."}});
    okno->przelew();
  }
  EXPECT_TRUE(przelew.empty());
}

TEST_P(SumyRyczaltuTest, ThePartnerChoiceRecomputesAndTheTitleNamesThePartner) {
  rokWzorcowy();
  auto okno = EwidencjaPrzychodowSumy::otworz(5, std::nullopt, false);
  ASSERT_TRUE(okno);
  // Leaving the partner out is not the same as passing 0: the former picks the first partner,
  // while 0 in other tests stands for all of them.
  EXPECT_EQ(okno->nWspolnik, 1) << "the first listed partner, not all";
  ASSERT_EQ(okno->aWspolnik.size(), 2U) << "the cooperating person is no partner of the sums";
  EXPECT_EQ(okno->title(), "Sumy dla kwartał drugi - Pierwszy Jan");
  EXPECT_EQ(okno->razemRyczalt().toString(2), "3976.08");
  ASSERT_TRUE(okno->oPoleWspolnika);
  okno->oPoleWspolnika->pick("Drugi Adam");
  EXPECT_EQ(okno->title(), "Sumy dla kwartał drugi - Drugi Adam");
  EXPECT_EQ(okno->razemRyczalt().toString(2), "18530.00");
  EXPECT_EQ(okno->zwolnieniaZPrzychodu(154).toString(2), "0.00");
  okno->oPoleWspolnika->pick("wszyscy");
  EXPECT_EQ(okno->title(), "Sumy dla kwartał drugi");
  // All partners are computed as a case of their own, not by adding the two: 3976.08 + 18530.00
  // would give 22506.08.
  EXPECT_EQ(okno->razemRyczalt().toString(2), "38080.00");
  okno->ustawWspolnika(1);
  EXPECT_EQ(okno->zwolnieniaZPrzychodu(154).toString(2), "85528.00");
  // 17.001 is not one of the year's rates, yet finds the revenue of 17%, so rates are matched with
  // a small tolerance. 3 is near no rate and gives zero instead of failing.
  EXPECT_EQ(okno->razemPrzychod(Decimal::parse("17.001")).toString(2), "108000.00");
  EXPECT_EQ(okno->razemPrzychod(Decimal::parse("3")).toString(2), "0.00");
  // The yearly figure is not cut at the window's month: 133000.00 against 108000.00 above leaves
  // 25000.00 from later periods.
  EXPECT_EQ(okno->razemPrzychodDoRozliczeniaRocznego(Decimal::parse("17")).toString(2), "133000.00")
      << "every period of the year as read, July included";
  EXPECT_EQ(okno->razemUbezpieczenieSpoleczneDoOdliczenia().toString(2), "2300.00");
  EXPECT_EQ(okno->razemUbezpieczenieZdrowotneDoOdliczeniaOdPrzychodu().toString(2), "900.00");
  // The tax of the current period, the same 1651.84 the transfer test sends for the second
  // quarter, whereas razemRyczalt covers all periods shown.
  EXPECT_EQ(okno->kwota().toString(2), "1651.84");
}

TEST_P(SumyRyczaltuTest, TheTotalsAndTheTaxToPayStandOutInBothColourSchemes) {
  rokWzorcowy();
  auto okno = EwidencjaPrzychodowSumy::otworz(5, std::nullopt, false, 1);
  ASSERT_TRUE(okno);
  // cellColors judges the row at nPos, so it is set first. Element 1 of the returned pair is the
  // background; a result that is no array means no highlight and becomes an empty Value.
  const auto tlo = [](platform::Przegladarka& p, int wiersz, size_t kolumna) {
    p.nPos = wiersz;
    const Value kolory = p.cellColors(*p.columns().at(kolumna));
    return kolory.isArray() ? kolory.asArray().at(1) : Value();
  };
  auto& podatek = *okno->aPrzegladarka[0];
  auto& przychody = *okno->aPrzegladarka[1];
  auto& odliczenia = *okno->aPrzegladarka[2];
  // The total is the last row, and since rows count from 1 its number equals the row count.
  const int razem = static_cast<int>(podatek.aArray.size());
  const size_t ostatnia = podatek.columns().size() - 1;
  struct Przypadek {
    bool ciemny;
    int kolor;
  };
  // Three bytes packed above a 2^24 term. Light: 16777216 + 91 + 49152 + 14548992 = 31375451.
  // Dark: 16777216 + 32 + 20992 + 9764864 = 26563104.
  for (const Przypadek& p : {Przypadek{false, 16777216 + 91 + 256 * 192 + 65536 * 222},
                             Przypadek{true, 16777216 + 32 + 256 * 82 + 65536 * 149}}) {
    SCOPED_TRACE(p.ciemny ? "dark" : "light");
    auto opcje = std::make_shared<platform::Opcje>();
    opcje->darkMode = p.ciemny;
    // The options are swapped while the same window stays open, so the colours have to be worked
    // out at each query and not stored when the window is built.
    platform::host().opcje = opcje;
    EXPECT_EQ(tlo(podatek, 1, 0), Value()) << "a period's cells keep the browser's colours";
    EXPECT_EQ(tlo(podatek, 1, ostatnia), Value(p.kolor)) << "the tax to pay of every period";
    EXPECT_EQ(tlo(podatek, razem, 0), Value(p.kolor)) << "the total row";
    EXPECT_EQ(tlo(przychody, 1, 1), Value());
    EXPECT_EQ(tlo(przychody, razem, 0), Value(p.kolor));
    EXPECT_EQ(tlo(odliczenia, 1, 1), Value()) << "the deductions have no highlight";
  }
}

TEST_P(SumyRyczaltuTest, TheWindowOpensWhereItWasLeft) {
  rokWzorcowy();
  // The user's settings file of this test alone.
  const std::string config = katalog() + "config";
  const char* byl = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may invalidate the pointer from getenv. `byl` is later tested for null
  // only, to tell an unset variable from an empty one when restoring.
  const std::string poprzedni = byl ? byl : "";
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  struct Przypadek {
    const char* nazwa;
    platform::Point polozenie;  // found at opening
    platform::Size rozmiar;
    std::function<void(EwidencjaPrzychodowSumy&)> zmiana;  // then closes it
  };
  // The cases form a chain and cannot be reordered: each expects the placement left by the one
  // before. Case two leaves {40, 30} and 1000 by 640, case three changes just the size to 990 by
  // 600, and case four must find both.
  const Przypadek przypadki[] = {
      {"first opening: as built",
       {0, 0},
       {895, 560},
       [](EwidencjaPrzychodowSumy& o) { o.button("OK").press(); }},
      {"moved and enlarged, closed with OK",
       {0, 0},
       {895, 560},
       [](EwidencjaPrzychodowSumy& o) {
         o.setPos({40, 30});
         o.setSize({1000, 640});
         o.button("OK").press();
       }},
      {"narrowed, closed with its close box",
       {40, 30},
       {1000, 640},
       [](EwidencjaPrzychodowSumy& o) {
         o.setSize({990, 600});
         o.close();
       }},
      {"a window made only to compute left the placement as it was",
       {40, 30},
       {990, 600},
       [](EwidencjaPrzychodowSumy& o) { o.button("OK").press(); }},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // Queued before otworz, because the shown window is handled inside that call. The callback
    // checks the placement first and then runs the case's change, which also closes the window.
    okna_->then("", [&](platform::Window& w) {
      auto& okno = dynamic_cast<EwidencjaPrzychodowSumy&>(w);
      EXPECT_EQ(okno.position().x, p.polozenie.x);
      EXPECT_EQ(okno.position().y, p.polozenie.y);
      EXPECT_EQ(okno.currentSize().width, p.rozmiar.width);
      EXPECT_EQ(okno.currentSize().height, p.rozmiar.height);
      EXPECT_EQ(okno.drawingAreaCurrentSize().width, p.rozmiar.width) << "the controls laid out on its room";
      p.zmiana(okno);
    });
    EXPECT_TRUE(EwidencjaPrzychodowSumy::otworz(5, std::nullopt, true, 1));
    EXPECT_TRUE(okna_->finished());
    // After the third case a window is computed and destroyed without being shown. Had it stored
    // its built size of 895 by 560, the fourth case would fail.
    if (&p == &przypadki[2]) EwidencjaPrzychodowSumy::otworz(5, std::nullopt, false, 1)->destroy();
  }
  if (byl) {
    ::setenv("XDG_CONFIG_HOME", poprzedni.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
}

TEST_P(SumyRyczaltuTest, RowsAndColumnsFollowTheYearThePeriodsAndTheRegister) {
  rokWzorcowy();
  // Hidden columns remain in columns(), so they are marked with "-" to check presence and
  // visibility in one list.
  const auto naglowki = [](const platform::Przegladarka& p) {
    std::vector<std::string> out;
    for (const auto& k : p.columns())
      out.push_back((k->hidden() ? "-" : "") + platform::Replace(k->heading(), "\r", " "));
    return out;
  };
  {
    auto okno = EwidencjaPrzychodowSumy::otworz(5, std::nullopt, false, 1);
    ASSERT_TRUE(okno);
    // The increases and decreases of revenue are the columns hidden here, in both tabs; the first
    // partner's exemption and deductions keep theirs visible.
    okno->automatycznieUkryjKolumny();
    EXPECT_EQ(naglowki(*okno->aPrzegladarka[0]),
              (std::vector<std::string>{
                  "Okres", "Razem przychód", "Przychód zwolniony", "Odliczenia od przychodu",
                  "-Zwiększenia przychodu", "-Zmniejszenia przychodu", "Razem podstawa", "Podstawa 17.0%",
                  "Ryczałt 17.0%", "Podstawa 8.5%", "Ryczałt 8.5%", "Ryczałt do zapłaty"}));
    EXPECT_EQ(naglowki(*okno->aPrzegladarka[1]),
              (std::vector<std::string>{"Okres", "Przychód 17.0%", "Przychód 8.5%", "Razem przychód",
                                        "Ub. społeczne do odliczenia", "Ub. zdrowotne do odliczenia",
                                        "-Zwiększenia przychodu", "-Zmniejszenia przychodu"}));
    EXPECT_TRUE(okno->aPrzegladarka[2]);
    EXPECT_FALSE(okno->oZUSmiesiecznie) << "2022 has no social-insurance row";
  }
  {
    setYear(2021);
    // The year needs a rate before the window can open; without one otworz refuses, as
    // AYearWithoutRatesOpensNothing shows.
    dopisz("ROK", {{"ROK_KS", "2021"}, {"STAWKAR1", "17"}});
    dopisz("WSPOLNIK", {{"NAZWISKO", "Jedyny"}, {"PESEL", "9"}, {"EP_MIES", "T"}, {"UDZIAL01", "100"}}, 2021);
    auto okno = EwidencjaPrzychodowSumy::otworz(12, std::nullopt, false);
    ASSERT_TRUE(okno);
    const auto t = naglowki(*okno->aPrzegladarka[0]);
    // Three last columns are enough to tell the years apart: 2021 takes deductions from the tax
    // itself, while the 2022 list above goes straight from the rates to the tax to pay.
    EXPECT_EQ(std::vector<std::string>(t.end() - 3, t.end()),
              (std::vector<std::string>{"Razem ryczałt", "Odliczenia od ryczałtu", "Ryczałt do zapłaty"}));
    ASSERT_TRUE(okno->oZUSmiesiecznie);
    EXPECT_TRUE(okno->oZUSmiesiecznie->checked());
    EXPECT_FALSE(okno->oPoleWspolnika) << "one partner: no choice";
    EXPECT_EQ(okno->title(), "Sumy dla grudzień") << "one partner: no name";
    // 3 months + 1 quarter + 6 months + 1 total = 11.
    EXPECT_EQ(okno->aNazwyOkresow.size(), 11U)
        << "January to March, the second quarter, July to December, total";
  }
  {
    setYear(2022);
    firma().ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego = true;
    platform::host().MiesiacKsiegowy = 1;
    // With no month given the window takes the host's accounting month, set to 1 above, hence the
    // rows January and total.
    auto okno = EwidencjaPrzychodowSumy::otworz(std::nullopt, std::nullopt, false, 0);
    ASSERT_TRUE(okno);
    // The private-rental register drops the exemption, deduction, increase and decrease columns
    // altogether instead of hiding them, so no "-" entries are expected.
    EXPECT_EQ(
        naglowki(*okno->aPrzegladarka[0]),
        (std::vector<std::string>{"Okres", "Razem przychód", "Razem podstawa", "Podstawa 17.0%",
                                  "Ryczałt 17.0%", "Podstawa 8.5%", "Ryczałt 8.5%", "Ryczałt do zapłaty"}));
    EXPECT_FALSE(okno->aPrzegladarka[2]) << "no deductions tab";
    EXPECT_EQ(okno->aNazwyOkresow, (std::vector<std::string>{"Styczeń", "Razem"}));
  }
}

TEST_P(SumyRyczaltuTest, AllBusinessesWithNoOtherOneReadIsToldAndTurnedOff) {
  rokWzorcowy();
  // Starts as true so that the check at the end cannot pass if the callback never ran. Both values
  // are copied out inside the callback, while the window is still open.
  bool zaznaczone = true;
  std::string kwota;
  okna_->then("", [&](platform::Window& w) {
    auto& okno = dynamic_cast<EwidencjaPrzychodowSumy&>(w);
    // With the journal on the server the other businesses are out of reach: the box is off for good.
    EXPECT_EQ(okno.oAktualizacjaWszystkichDzialalnosci->isEnabled(), !platform::IsSql());
    if (!platform::IsSql()) {
      ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "Nie pobrano danych z wielu działalności."}});
      // Ticking the box recomputes at once. No second business is found, so the message appears
      // during this call and the box has to be off again when it is read below.
      okno.oAktualizacjaWszystkichDzialalnosci->check(true);
    }
    zaznaczone = okno.oAktualizacjaWszystkichDzialalnosci->checked();
    kwota = okno.razemRyczalt().toString(2);
    w.button("OK").press();
  });
  EXPECT_TRUE(EwidencjaPrzychodowSumy::otworz(5, std::nullopt, true, 1));
  EXPECT_TRUE(okna_->finished());
  EXPECT_FALSE(zaznaczone);
  EXPECT_EQ(kwota, "3976.08") << "the business's own sums, read once";
}

// SetUp creates the year but no golden rows are loaded, so there are no rates. The message comes
// even for a window that would not be shown, and otworz returns an empty pointer callers must
// check.
TEST_P(SumyRyczaltuTest, AYearWithoutRatesOpensNothing) {
  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Brak wprowadzonych stawek ryczałtu."}});
  EXPECT_FALSE(EwidencjaPrzychodowSumy::otworz(5, std::nullopt, false));
}

TEST_P(SumyRyczaltuTest, TheRegisterViewOpensTheSumsOfItsPeriod) {
  rokWzorcowy();
  auto plan = otworz<PlanRyczaltu>();
  std::string tytul;
  // Must be queued before the button is pressed, since the sums window opens and is closed within
  // that press.
  okna_->then("", [&](platform::Window& w) {
    tytul = w.title();
    w.button("OK").press();
  });
  plan->button("Suma i ryczałt").press();
  // Month 5 from SetUp falls in the quarterly period, so the title names the second quarter, and
  // the first partner is preselected as in a direct opening.
  EXPECT_EQ(tytul, "Sumy dla kwartał drugi - Pierwszy Jan");
  EXPECT_TRUE(okna_->finished());
}

KSIEGI_BOTH_BACKENDS(SumyRyczaltuTest);

}  // namespace
}  // namespace ksiegi::testy
