// The general VAT register window on the fixture year: the filter's criteria select the same rows on
// both backends (each case run on each), the rate columns follow the month's rates, and the summary's
// cells are the totals of the rows the list shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ksiegi/lists/vat-registers/WarunekRejestru.h"
#include "ksiegi/lists/vat-registers/tests/RokWidokow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/PozycjaWiersza.h"
#include "platform/services/Dialogs.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;
using platform::Value;

class RejestryVat : public RokWidokow {
 protected:
  // The window on December 2024, the month criterion alone in force.
  PlanRejestru& okno() {
    if (!okno_) {
      platform::host().MiesiacKsiegowy = 12;
      okno_ = std::make_shared<PlanRejestru>();
      EXPECT_TRUE(okno_->init());
    }
    return *okno_;
  }
  void TearDown() override {
    if (okno_) okno_->destroy();
    okno_.reset();
    RokWidokow::TearDown();
  }
  std::shared_ptr<PlanRejestru> okno_;
};

// The "Lp" of each row the list shows, in its order; each asked afresh of the engine (a row gone to by
// its number, not stepped to, is counted).
std::vector<long long> numeryWierszy(PlanRejestru& o) {
  std::vector<long long> out;
  o.przenumeruj();
  platform::KontekstZbioru obszar;
  platform::Wybierz(o.WorkSpace);
  std::vector<long long> rekordy;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) rekordy.push_back(platform::RecNo());
  for (long long r : rekordy) {
    platform::GoTo(r);
    out.push_back(o.numerWiersza().value_or(-1));
  }
  return out;
}

std::vector<long long> numeryKolejne(size_t ile) {
  std::vector<long long> out(ile);
  for (size_t i = 0; i < ile; ++i) out[i] = static_cast<long long>(i) + 1;
  return out;
}

std::vector<std::string> posortowane(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_P(RejestryVat, TheFilterCriteriaSelectTheirRows) {
  struct Przypadek {
    const char* nazwa;
    std::vector<std::pair<int, Value>> kryteria;  // criterion and value, switched on beside the month
    std::vector<std::string> numery;
  };
  const std::vector<std::string> grudzien{"S/12/1", "Z/12/1", "Z/12/2", "Z/12/3", "Z/12/4"};
  const Przypadek przypadki[] = {
      {"sam miesiąc", {}, grudzien},
      {"maska 4??", {{11, "4??"}}, {"Z/12/1", "Z/12/2"}},
      {"maska ?3?", {{11, "?3?"}}, {"S/12/1", "Z/12/2"}},
      {"maska ??? (bez warunku)", {{11, "???"}}, grudzien},
      {"maska 45 (konto 045)", {{11, "45"}}, {"Z/12/3"}},
      {"pusta maska (konto 0)", {{11, ""}}, {"Z/12/4"}},
      {"kontrahent z apostrofem", {{7, " O'HARA "}}, {"Z/12/1"}},
      {"pusty kontrahent", {{7, ""}}, {}},
      {"bez korekty", {{4, false}}, {"S/12/1", "Z/12/1", "Z/12/3", "Z/12/4"}},
      {"z korektą", {{4, true}}, {"Z/12/2"}},
      {"zły dług", {{9, true}}, {"S/12/1"}},
      {"transakcja 1", {{8, 1}}, {"Z/12/3"}},
      {"drugie konto", {{13, 732}}, {"S/12/1"}},
      {"pierwsze lub trzecie konto", {{10, 401}, {14, 45}}, {"Z/12/1", "Z/12/3"}},
      {"oznaczenie dokumentu", {{12, "MPP"}}, {"Z/12/4"}},
      {"rejestr 1 lub rejestr 2", {{3, 1}, {6, 2}}, {"S/12/1", "Z/12/3"}},
  };
  auto& o = okno();
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    std::vector<bool> z(PlanRejestru::kKryteria, false);
    std::vector<Value> f = o.Filtr;
    z[0] = true;
    f[0] = 12;
    for (const auto& [k, v] : p.kryteria) {
      z[static_cast<size_t>(k - 1)] = true;
      f[static_cast<size_t>(k - 1)] = v;
    }
    o.AktualizujFiltr(z, f);
    EXPECT_EQ(posortowane(numery(o)), posortowane(p.numery)) << o.warunek().wyrazenie() << "\n"
                                                             << o.warunek().sql();
    // The rows' numbers are counted by the SQL form, which must pass the rows the list shows.
    EXPECT_EQ(numeryWierszy(o), numeryKolejne(p.numery.size())) << o.warunek().sql();
  }
  // Rows outside the registers' transaction types 12 to 15 and without a register never show.
  std::vector<bool> z(PlanRejestru::kKryteria, false);
  o.AktualizujFiltr(z, o.Filtr);
  const auto rok = numery(o);
  EXPECT_EQ(std::count(rok.begin(), rok.end(), "RACH/1"), 0);
  EXPECT_EQ(std::count(rok.begin(), rok.end(), "FV/1/03"), 1);
}

// A page is numbered from its first row's count, the rows after it by their steps: the "Lp" painted on the
// first page, a page up from the end and the last page is each row's own count under the filter.
TEST_P(RejestryVat, APageIsNumberedAsEachOfItsRowsIsCounted) {
  auto& o = okno();
  auto& p = *o.Przegladarka;
  std::vector<bool> z(PlanRejestru::kKryteria, false);
  o.AktualizujFiltr(z, o.Filtr);
  p.setPageSize(4);
  const auto sprawdz = [&o, &p](const char* strona) {
    SCOPED_TRACE(strona);
    const auto wiersze = p.rows();
    ASSERT_FALSE(wiersze.empty());
    platform::KontekstZbioru obszar;
    platform::Wybierz(o.WorkSpace);
    for (const auto& w : wiersze) {
      ASSERT_TRUE(platform::GoTo(w.recno));
      EXPECT_EQ(platform::AllTrim(w.cells[0].asText()), std::to_string(platform::OrdKeyNo(*o.warunekSql())));
    }
  };
  p.skoczNaPoczatek();
  sprawdz("pierwsza");
  p.skoczNaKoniec();
  sprawdz("ostatnia");
  p.pageUp();
  sprawdz("strona wyżej");
}

TEST_P(RejestryVat, TheMonthAndQuarterButtonsFilterAndFrameTheBar) {
  platform::host().Vat_KW = {false, true, false, false};
  auto& o = okno();
  const auto& pasek = o.pasekOkresow();
  ASSERT_NE(pasek.aPrzyciskKwartal[4], nullptr);
  EXPECT_EQ(pasek.aPrzyciskKwartal[5], nullptr);
  EXPECT_EQ(pasek.aPrzyciskMiesiac[1]->currentSize(), (platform::Size{63, 52}));
  EXPECT_EQ(pasek.aPrzyciskKwartal[4]->position(), (platform::Point{196, 32}));
  // The year's register is built once: a period on the bar only filters it.
  const int obszar = o.WorkSpace;
  pasek.aPrzyciskKwartal[4]->press();
  EXPECT_EQ(o.WorkSpace, obszar);
  EXPECT_TRUE(o.Zaznacznik[1]);
  EXPECT_EQ(o.Filtr[1], Value(2));
  const auto kwartal = numery(o);
  EXPECT_NE(std::find(kwartal.begin(), kwartal.end(), "OSS/1"), kwartal.end());
  EXPECT_EQ(std::find(kwartal.begin(), kwartal.end(), "Z/12/1"), kwartal.end());
  for (size_t m = 1; m <= 12; ++m) EXPECT_TRUE(pasek.aPrzyciskMiesiac[m]->kolorRamki().has_value()) << m;
  pasek.aPrzyciskMiesiac[11]->press();
  EXPECT_TRUE(o.Zaznacznik[0]);
  EXPECT_EQ(posortowane(numery(o)), (std::vector<std::string>{"FV/1/11", "FZ/11"}));
  EXPECT_EQ(pasek.aPrzyciskMiesiac[11]->kolorRamki(),
            std::optional<long long>(PlanRejestru::kKolorWybranego));
  EXPECT_FALSE(pasek.aPrzyciskMiesiac[12]->kolorRamki().has_value());
}

// Re-sorting by the VAT month lists the year's register by month and register and numbers the rows anew
// in that order; a month picked on the bar afterwards keeps the order. Columns the register has no key
// for do not re-sort.
TEST_P(RejestryVat, ReSortingByTheVatMonthRenumbersTheRows) {
  auto& o = okno();
  auto& p = *o.Przegladarka;
  std::vector<bool> z(PlanRejestru::kKryteria, false);
  o.AktualizujFiltr(z, o.Filtr);
  const auto kolumna = [&p](const std::string& naglowek) {
    for (size_t i = 0; i < p.columns().size(); ++i)
      if (p.columns()[i]->heading() == naglowek) return static_cast<int>(i) + 1;
    return 0;
  };
  for (const char* bez : {"Lp", "Rejestr\rVAT", "Numer\rdokumentu", "Data\rwystawienia"})
    EXPECT_FALSE(p.przesortuj(kolumna(bez))) << bez;
  ASSERT_TRUE(p.przesortuj(kolumna("MV")));
  // Walks the rows in the list's order: each one's Lp is its place, the VAT months and registers ascend.
  const auto sprawdz = [&o] {
    platform::KontekstZbioru obszar;
    platform::Wybierz(o.WorkSpace);
    long long miejsce = 0, poprzedni = 0;
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      ++miejsce;
      const long long klucz = 100 * platform::FieldN(kolumny::DZIENNIK::MIES_VAT).toLongLong() +
                              platform::FieldN(kolumny::DZIENNIK::REJESTR).toLongLong();
      EXPECT_GE(klucz, poprzedni) << platform::FieldC(kolumny::DZIENNIK::NUMER_DOK);
      poprzedni = klucz;
      EXPECT_EQ(o.numerWiersza(), miejsce) << platform::FieldC(kolumny::DZIENNIK::NUMER_DOK);
    }
    return miejsce;
  };
  EXPECT_GT(sprawdz(), 10);
  o.pasekOkresow().aPrzyciskMiesiac[12]->press();
  platform::Wybierz(o.WorkSpace);
  EXPECT_EQ(platform::Porzadek(), 3) << "the month keeps the order the user chose";
  EXPECT_EQ(sprawdz(), 5);
}

// The pairs by rate value (23, 8, 5, 4 %), not by code (22, 7, 12, 3); code 0 and the exempt and not subject
// codes never have a pair; outside a transitional period neither have the codes 81 to 84.
TEST_P(RejestryVat, TheRateColumnsFollowTheMonthsRatesAndAreKeptWhileTheyAreTheSame) {
  auto& o = okno();
  auto& p = *o.Przegladarka;
  EXPECT_EQ(naglowki(p, static_cast<size_t>(o.nIloscKolumn)),
            (std::vector<std::string>{
                "Brutto", "Netto", "VAT", "Netto 23%", "VAT 23%", "Netto 8%", "VAT 8%", "Netto 5%", "VAT 5%",
                "Netto 4%", "VAT 4%", "Netto 0%", "Netto\rzwolnione", "Bez\rodliczeń", "W tym\rVAT",
                "Nie podlega\r(bez VAT)", "VAT nieodliczony związany z\rsprzedażą zwolnioną"}));
  EXPECT_EQ(naglowki(p, 0).at(0), "Lp");
  const auto* pierwsza = p.columns().back().get();
  o.filtruj(3, false);
  EXPECT_EQ(p.columns().back().get(), pierwsza) << "the same rates: the block stays";
  EXPECT_EQ(naglowki(p, 0).size(), static_cast<size_t>(o.nIloscKolumn) + 17);
}

TEST_P(RejestryVat, TheSummaryCellsAreTheTotalsOfTheRowsShown) {
  platform::host().MiesiacKsiegowy = 3;
  okno_ = std::make_shared<PlanRejestru>();
  ASSERT_TRUE(okno_->init());
  auto& o = *okno_;
  auto& p = *o.Przegladarka;
  const auto sumy = o.policzSumy();
  ASSERT_TRUE(sumy);
  const auto komorka = [&](const std::string& wiersz, size_t k) {
    for (const Value& w : sumy->tabela)
      if (w.asArray()[0].toText() == wiersz) return w.asArray().at(k).toNumber();
    ADD_FAILURE() << "brak wiersza " << wiersz;
    return Decimal();
  };
  const std::string sprzedaz = sumy->tabela.front().asArray()[0].toText();
  const std::string zakupy = "2-7 - Opodatkowane nabycie";
  // Every row of March is a sale or a taxed purchase: the two rows add up to the list's footer.
  EXPECT_EQ(komorka(sprzedaz, 3) + komorka(zakupy, 3), suma(p, "VAT").toNumber());
  EXPECT_EQ(komorka(sprzedaz, 2) + komorka(zakupy, 2), suma(p, "Netto").toNumber());
  EXPECT_EQ(komorka(sprzedaz, 1) + komorka(zakupy, 1), suma(p, "Brutto").toNumber());
  EXPECT_EQ(komorka(sprzedaz, 4) + komorka(zakupy, 4), suma(p, "Netto 23%").toNumber());
  EXPECT_EQ(komorka(sprzedaz, 9) + komorka(zakupy, 9), suma(p, "VAT 8%").toNumber());
  EXPECT_EQ(komorka(sprzedaz, 14) + komorka(zakupy, 14), suma(p, "Bez\rodliczeń").toNumber());
  // By hand: the sales of March, 23% 1000.00 - 100.00 + 4300.00, exempt 30.00, not subject 20.00.
  EXPECT_EQ(komorka(sprzedaz, 4), Decimal::parse("5200.00"));
  EXPECT_EQ(komorka(sprzedaz, 5), Decimal::parse("1196.00"));
  EXPECT_EQ(komorka("- Krajowa dostawa towarów i usług", 4), Decimal::parse("5200.00"));
  EXPECT_EQ(komorka(sprzedaz, 13), Decimal::parse("30.00"));
  EXPECT_EQ(komorka(sprzedaz, 16), Decimal::parse("20.00"));
  EXPECT_EQ(komorka(zakupy, 3), komorka("- Krajowe nabycie towarów i usług", 3));
  EXPECT_FALSE(sumy->przejsciowe);
  for (const Value& w : sumy->tabela) EXPECT_EQ(w.asArray().size(), 17u);
  // Under a contractor's filter the summary is that contractor's.
  std::vector<bool> z(PlanRejestru::kKryteria, false);
  std::vector<Value> f = o.Filtr;
  z[0] = z[6] = true;
  f[6] = "ALFA";
  o.AktualizujFiltr(z, f);
  const auto alfa = o.policzSumy();
  ASSERT_TRUE(alfa);
  EXPECT_EQ(alfa->tabela.front().asArray()[1].toNumber(), Decimal::parse("1528.00"));  // 1651.00 - 123.00
}

TEST_P(RejestryVat, AnUnreadableRuleFileIsNamedAndGivesNoSummary) {
  const std::string rdzen = root() + "rdzen/";
  std::filesystem::create_directories(rdzen + "Vat");
  std::ofstream(rdzen + "Vat/VAT_ZWOL.text") << "RULE bez wejść\n";
  platform::host().KatalogRdzenia = rdzen;
  auto& o = okno();
  platform::ScriptedDialogs dialog({{platform::DialogKind::Niepowodzenie, "Vat/VAT_ZWOL.text"}});
  dialog.strict();
  EXPECT_FALSE(o.policzSumy());
}

TEST(KwotaDoZaksiegowania, IsBothRowsRoundedToTheGrosz) {
  struct Przypadek {
    const char* wiersz1;
    const char* wiersz2;
    const char* kwota;
  };
  const Przypadek przypadki[] = {{"0.004", "0.004", "0.01"},
                                 {"0.004", "0", "0.00"},
                                 {"-0.005", "0", "-0.01"},
                                 {"12.34", "0.66", "13.00"}};
  for (const Przypadek& p : przypadki) {
    const platform::Array vat{Value(platform::Array{"a", 0, 0, Decimal::parse(p.wiersz1)}),
                              Value(platform::Array{"b", 0, 0, Decimal::parse(p.wiersz2)})};
    EXPECT_EQ(PlanRejestru::kwotaDoZaksiegowania(vat), Decimal::parse(p.kwota))
        << p.wiersz1 << " " << p.wiersz2;
  }
}

KSIEGI_BOTH_BACKENDS(RejestryVat);

}  // namespace
}  // namespace ksiegi::testy
