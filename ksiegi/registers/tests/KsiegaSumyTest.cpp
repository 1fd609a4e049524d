// The detailed totals of the tax book on the fixture year (testdata/ksiega-2024.txt, lines "sumy",
// "kwoty" and "opis") and the representation limit's rounding, on both backends.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia.h"
#include "ksiegi/registers/tests/RokKsiegi.h"
#include "platform/core/Words.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"

namespace ksiegi::testy {
namespace {

using Obliczenia = PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia;
using platform::Decimal;

// Splits the text on whitespace and keeps the order, so "10.00 -2.50" gives two amounts. An empty
// text gives an empty vector, which matches only a table without rows.
std::vector<Decimal> kwoty(const std::string& tekst) {
  std::vector<Decimal> w;
  std::stringstream s(tekst);
  for (std::string t; s >> t;) w.push_back(Decimal::parse(t));
  return w;
}

// Drops the descriptions and keeps the row order, so comparing two results checks the number of
// rows as well as each amount. Descriptions are compared apart, by the "opis" lines.
std::vector<Decimal> kwotyOf(const std::vector<Obliczenia::Pozycja>& p) {
  std::vector<Decimal> w;
  w.reserve(p.size());
  for (const auto& x : p) w.push_back(x.kwota);
  return w;
}

// Adds nothing to RokKsiegi. The type of its own gives these tests a suite that
// KSIEGI_BOTH_BACKENDS can instantiate at the end.
class KsiegaSumyTest : public RokKsiegi {};

// Runs the two files as one script, line by line: a "sumy" line prepares the totals under its
// options, and the "kwoty" and "opis" lines below it are compared with what that preparation left
// in o.
TEST_P(KsiegaSumyTest, TheTotalsOfTheFixtureYearMatchTheAmountsWorkedOutByHand) {
  std::vector<Linia> linie;
  wczytaj("rok-2024.txt", linie);
  wczytaj("ksiega-2024.txt", linie);
  Obliczenia o;
  // True from a "sumy" line until another section begins; amounts read while it is false belong to
  // nobody here and are passed over.
  bool sumy = false;
  // Kept before the loop, because a "sumy" line may move the host to another year and the next one
  // without "rok" must come back to this one.
  const int rokKsiegowy = platform::host().RokKsiegowy;
  for (const Linia& l : linie) {
    SCOPED_TRACE(l.plik + ", wiersz " + std::to_string(l.numer));
    if (wpisz(l)) continue;
    if (l.rodzaj == "sumy") {
      sumy = true;
      const std::string rok = kolumna(l.kolumny, "rok");
      platform::host().RokKsiegowy = rok.empty() ? rokKsiegowy : std::stoi(rok);
      firma().rodzajPKPiR = std::stoi(kolumna(l.kolumny, "rodzaj"));
      // The period is either a month number or a pair of dates; when "okres" is given, "od" and
      // "do" are not read.
      if (const std::string okres = kolumna(l.kolumny, "okres"); !okres.empty()) {
        o.przygotuj(std::stoi(okres));
      } else {
        // The dates go through the type of the journal's DATA column, so they are written in the
        // file as a document's date is.
        const auto data = [&](const char* n) {
          return wartosc("DZIENNIK", "DATA", kolumna(l.kolumny, n)).asDate();
        };
        o.przygotuj(data("od"), data("do"));
      }
    } else if (l.rodzaj == "kwoty" && sumy) {
      const std::string nazwa = l.slowa.at(1);
      // The amounts stand where a column's name would, hence the first of the pair.
      const std::vector<Decimal> oczekiwane = kwoty(l.kolumny.at(0).first);
      // Months count from 1. Tables not split by month leave the word out, but the monthly ones
      // need it, as they are indexed with m - 1.
      const int m = l.slowa.size() > 2 ? std::stoi(l.slowa.at(2)) : 0;
      // Picks one month's amounts and checks its name on the way. An ASSERT cannot be used in a
      // lambda that returns a value, so a month beyond the table is reported by the EXPECT and
      // then answered with an empty vector instead of being indexed.
      auto miesiac = [&](const std::vector<Obliczenia::Miesiac>& t) {
        EXPECT_LE(m, static_cast<int>(t.size()));
        if (m > static_cast<int>(t.size())) return std::vector<Decimal>{};
        EXPECT_EQ(t[m - 1].nazwa, platform::MiesiacE(m));
        return t[m - 1].kwoty;
      };
      // The name in the file selects the member to compare. A name outside this chain fails the
      // test, so a misspelt table cannot pass unnoticed.
      if (nazwa == "aSumaMiesiaca")
        EXPECT_EQ(kwotyOf(o.aSumaMiesiaca), oczekiwane);
      else if (nazwa == "aKosztyReprezentacjiIReklamy")
        EXPECT_EQ(kwotyOf(o.aKosztyReprezentacjiIReklamy), oczekiwane);
      else if (nazwa == "aDochodRoczny")
        EXPECT_EQ(kwotyOf(o.aDochodRoczny), oczekiwane);
      else if (nazwa == "nDochodOsiagniety")
        EXPECT_EQ(std::vector<Decimal>{o.nDochodOsiagniety}, oczekiwane);
      else if (nazwa == "aSumaPoszczegolnychMiesiecy")
        EXPECT_EQ(miesiac(o.aSumaPoszczegolnychMiesiecy), oczekiwane);
      else if (nazwa == "aSumaNarastajaco")
        EXPECT_EQ(miesiac(o.aSumaNarastajaco), oczekiwane);
      else if (nazwa == "aDochodBiezaco")
        EXPECT_EQ(miesiac(o.aDochodBiezaco), oczekiwane);
      else if (nazwa == "aDochodNarastajaco")
        EXPECT_EQ(miesiac(o.aDochodNarastajaco), oczekiwane);
      else
        FAIL() << "nieznana tabela " << nazwa;
    } else if (l.rodzaj == "opis" && sumy) {
      ASSERT_EQ(l.slowa.at(1), "aSumaMiesiaca");
      // Rows count from 1 in the file. The size is asserted first because the next line indexes
      // with it.
      const size_t wiersz = std::stoul(l.slowa.at(2));
      ASSERT_LE(wiersz, o.aSumaMiesiaca.size());
      EXPECT_EQ(o.aSumaMiesiaca[wiersz - 1].opis, l.kolumny.at(0).first);
    } else if (l.rodzaj == "ksiega" || l.rodzaj == "ewidencja" || l.rodzaj == "kompaktowe" ||
               l.rodzaj == "dochod") {
      // Ends the totals, so that later lines are not compared with the tables still held in o.
      sumy = false;
    }
  }
}

TEST_P(KsiegaSumyTest, TheCompactTotalsOfTheFixtureYearMatchTheAmountsWorkedOutByHand) {
  std::vector<Linia> linie;
  wczytaj("rok-2024.txt", linie);
  wczytaj("ksiega-2024.txt", linie);
  PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia o;
  std::vector<std::shared_ptr<PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca>> miesiace;
  bool kompaktowe = false;
  // Index of the month that the next "miesiac" line describes; every preparation starts it again
  // from 0.
  size_t nastepny = 0;
  for (const Linia& l : linie) {
    SCOPED_TRACE(l.plik + ", wiersz " + std::to_string(l.numer));
    if (wpisz(l)) continue;
    if (l.rodzaj == "kompaktowe") {
      kompaktowe = true;
      nastepny = 0;
      firma().rodzajPKPiR = std::stoi(kolumna(l.kolumny, "rodzaj"));
      if (const std::string okres = kolumna(l.kolumny, "okres"); !okres.empty()) {
        miesiace = o.przygotuj(std::stoi(okres));
      } else {
        const auto data = [&](const char* n) {
          return wartosc("DZIENNIK", "DATA", kolumna(l.kolumny, n)).asDate();
        };
        miesiace = o.przygotuj(data("od"), data("do"));
      }
      // The opening stock is the same under every "kompaktowe" line, whatever its book kind or
      // period.
      EXPECT_EQ(o.nInwentaryzacjaPoczatkowa, Decimal::parse("1000.00"));
      EXPECT_EQ(o.nInwentaryzacjaPoczatkowaMiesiac, 1);
    } else if (l.rodzaj == "miesiac" && kompaktowe) {
      // Together with the check at "koniec" this pins the number of months from both sides: too
      // few stop here, too many are found there.
      ASSERT_LT(nastepny, miesiace.size()) << "fewer months";
      const auto& m = *miesiace[nastepny++];
      EXPECT_EQ(m.nMiesiac, std::stoi(l.slowa.at(1)));
      // The file gives six amounts in this order: the month's three, then the same three
      // cumulated.
      EXPECT_EQ((std::vector<Decimal>{m.nPrzychod, m.nKoszty, m.nDochod, m.nPrzychodNarastajaco,
                                      m.nKosztyNarastajaco, m.nDochodNarastajaco}),
                kwoty(l.kolumny.at(0).first));
      // The vector is indexed by the column's number, so the comparison starts at column 7 and
      // leaves out indexes 0 to 6. The file must give 10 amounts for a vector of 17 (columns 7 to
      // 16) and 11 for one of 18 (7 to 17).
      EXPECT_EQ(std::vector<Decimal>(m.aKolumny.begin() + 7, m.aKolumny.end()), kwoty(l.kolumny.at(1).first));
      EXPECT_EQ(std::vector<Decimal>(m.aKolumnyNarastajaco.begin() + 7, m.aKolumnyNarastajaco.end()),
                kwoty(l.kolumny.at(2).first));
    } else if (l.rodzaj == "koniec" && kompaktowe) {
      EXPECT_EQ(nastepny, miesiace.size()) << "more months";
      kompaktowe = false;
    }
  }
}

// Every amount of both totals of the year to December.
std::vector<std::vector<Decimal>> obieSumy() {
  std::vector<std::vector<Decimal>> w;
  Obliczenia o;
  o.przygotuj(12);
  // The months come first, January at index 0; the callers rely on this when they take the first
  // twelve vectors or index 5 for June.
  for (const auto& m : o.aSumaPoszczegolnychMiesiecy) w.push_back(m.kwoty);
  w.push_back(kwotyOf(o.aDochodRoczny));
  PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia k;
  for (const auto& m : k.przygotuj(12)) {
    w.push_back(m->aKolumny);
    w.push_back({m->nPrzychodNarastajaco, m->nKosztyNarastajaco, m->nDochodNarastajaco});
  }
  return w;
}

// The totals do not depend on how the year's book is read: built whole with its numbers carried into
// the journal, summed as the journal is read (rows with non-deductible VAT or under the cost proportion
// copied, the cash method's payments too), or kept for the second totals inside a context; a document
// booked after the context closed counts in the next totals.
TEST_P(KsiegaSumyTest, TheTotalsAreTheSameHoweverTheYearsBookIsRead) {
  std::vector<Linia> linie;
  wczytaj("rok-2024.txt", linie);
  wczytaj("ksiega-2024.txt", linie);
  for (const Linia& l : linie) wpisz(l);
  auto& h = platform::host();
  for (const int rok : {2024, 2025}) {
    for (const int rodzaj : {1, 3}) {
      SCOPED_TRACE(std::to_string(rok) + ", rodzaj " + std::to_string(rodzaj));
      platform::HostScope zakres;
      h.RokKsiegowy = rok;
      firma().rodzajPKPiR = rodzaj;
      const auto zwykle = obieSumy();
      // Guards against an empty proof: if every month were zero, the comparisons below would hold
      // without showing anything. Only the twelve months are searched.
      EXPECT_TRUE(std::any_of(zwykle.begin(), zwykle.begin() + 12, [](const std::vector<Decimal>& m) {
        return std::any_of(m.begin(), m.end(), [](const Decimal& d) { return !d.isZero(); });
      }));
      {
        platform::HostScope numery;
        // The settings are copied before the change, since the outer scope still points to the
        // original and the readings after this block must not see the option.
        auto ustawienia = std::make_shared<platform::UstawieniaFirmy>(*h.oUstawieniaFirmy);
        ustawienia->ustaw(platform::ustawienia::PKPIR_NR, true);
        h.oUstawieniaFirmy = ustawienia;
        EXPECT_EQ(obieSumy(), zwykle) << "built whole";
      }
      PodatkowaKsiegaPrzychodowIRozchodow::rozpocznijKontekst();
      // An EXPECT, not an ASSERT: a difference must not leave the test before the context is
      // closed.
      EXPECT_EQ(obieSumy(), zwykle) << "in a context";
      PodatkowaKsiegaPrzychodowIRozchodow::zakonczKontekst();
    }
  }
  h.RokKsiegowy = 2024;
  // Taken after the last context is closed, so the only thing that changes before the second
  // reading is the new document.
  const auto przed = obieSumy();
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "NOWY"},
          {"DATA", "2024-06-03"},
          {"MIES_KS", "6"},
          {"DZIEN", "3"},
          {"BRUTTO", "100.00"},
          {"KSIEGA", "7"},
          {"K_7", "100.00"}},
         2024);
  const auto po = obieSumy();
  ASSERT_EQ(po.size(), przed.size());
  EXPECT_EQ(po[5][0], przed[5][0] + Decimal(100));  // June, column 7
}

// The columns a month shows, by book kind: 12 for kind 1 only, 17 (research) for kinds 3 and 4.
TEST(SumaKompaktowaMiesiaca, ShowsTheColumnsOfItsBookKind) {
  // The expected columns for each book kind, in ascending order, as the loop below collects them.
  const std::map<int, std::vector<int>> pokazane = {{1, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                                                    {2, {7, 8, 9, 10, 11, 13, 14, 15, 16}},
                                                    {3, {7, 8, 9, 10, 11, 13, 14, 15, 16, 17}},
                                                    {4, {7, 8, 9, 10, 11, 13, 14, 15, 16, 17}}};
  for (const auto& [rodzaj, kolumny] : pokazane) {
    PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca m(1, rodzaj);
    std::vector<int> jest;
    // Asks beyond both ends, from 0 to 18, so a column shown outside the book's range is caught
    // too.
    for (int n = 0; n <= 18; ++n)
      if (m.pokazKolumne(n)) jest.push_back(n);
    EXPECT_EQ(jest, kolumny) << "kind " << rodzaj;
    // The size is the highest column's number plus one. Kind 2 hides column 12 but keeps its
    // place, so indexes stay equal to column numbers.
    EXPECT_EQ(m.aKolumny.size(), rodzaj >= 3 ? 18u : 17u);
  }
  EXPECT_EQ(PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca(1, 4).kolumna(10),
            "Zakup materiałów\r(surowców) i\rtowarów\rhandlowych\rwg cen zakupu");
  // A column the kind does not have answers an empty heading: 17 for kind 2, and 18 for kind 3,
  // whose last is 17.
  EXPECT_EQ(PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca(1, 2).kolumna(17), "");
  EXPECT_EQ(PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca(1, 3).kolumna(18), "");
}

// Kind 1: the limit is 0.25 % of the year's revenue rounded to the grosz; the costs over it leave a
// negative remainder and only the limit counts in the income without representation.
TEST_P(KsiegaSumyTest, TheRepresentationLimitIsAQuarterPercentOfTheRevenueRounded) {
  firma().rodzajPKPiR = 1;  // the representation column is the first layout's
  struct Przypadek {
    const char* przychod;
    const char* reprezentacja;
    const char* limit;
    const char* pozostalo;
  };
  // 0.25 % of 100000.00 is 250.00, and 250.00 - 300.00 leaves -50.00. Of 1234.57 it is 3.086425,
  // rounded to 3.09, and 3.09 - 1.00 leaves 2.09.
  const Przypadek przypadki[] = {{"100000.00", "300.00", "250.00", "-50.00"},
                                 {"1234.57", "1.00", "3.09", "2.09"}};
  // The limit follows the year's revenue, so two cases in one year would add up and spoil each
  // other's limit.
  int rok = 2023;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.przychod);
    platform::host().RokKsiegowy = rok;
    dopisz("DZIENNIK",
           {{"NUMER_DOK", "S"},
            {"DATA", std::to_string(rok) + "-01-05"},
            {"MIES_KS", "1"},
            {"DZIEN", "5"},
            {"BRUTTO", p.przychod},
            {"KSIEGA", "7"},
            {"K_7", p.przychod}},
           rok);
    dopisz("DZIENNIK",
           {{"NUMER_DOK", "R"},
            {"DATA", std::to_string(rok) + "-01-06"},
            {"MIES_KS", "1"},
            {"DZIEN", "6"},
            {"BRUTTO", p.reprezentacja},
            {"KSIEGA", "12"},
            {"K_12", p.reprezentacja}},
           rok);
    Obliczenia o;
    o.przygotuj(1);
    // Asserted because rows 0 and 2, the limit and what remains of it, are indexed below.
    ASSERT_EQ(o.aKosztyReprezentacjiIReklamy.size(), 3u);
    EXPECT_EQ(o.aKosztyReprezentacjiIReklamy[0].opis, "Limit kosztów reprezentacji i reklamy");
    EXPECT_EQ(o.aKosztyReprezentacjiIReklamy[0].kwota, Decimal::parse(p.limit));
    EXPECT_EQ(o.aKosztyReprezentacjiIReklamy[2].kwota, Decimal::parse(p.pozostalo));
    const Decimal limit = Decimal::parse(p.limit), koszty = Decimal::parse(p.reprezentacja);
    // Row 8 takes the whole representation cost out of row 7 and puts back at most the limit: in
    // the first case -300 + 250, so 50 less than row 7; in the second -1 + 1, so the same.
    EXPECT_EQ(o.aDochodRoczny[8].kwota, o.aDochodRoczny[7].kwota - koszty + std::min(limit, koszty));
    EXPECT_EQ(o.nDochodOsiagniety, Decimal::parse(p.przychod) - o.aDochodRoczny[8].kwota);
    ++rok;  // each case in a year of its own
  }
}

// Instantiates the TEST_P tests above for both backends. The plain TEST of the columns needs no
// database and runs once.
KSIEGI_BOTH_BACKENDS(KsiegaSumyTest);

}  // namespace
}  // namespace ksiegi::testy
