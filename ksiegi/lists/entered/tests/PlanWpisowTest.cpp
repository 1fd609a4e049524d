// The list of documents being entered on both backends: its columns by the company, the sub-register
// filter, the clone, the file drop and the one question for marked deletions.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ksiegi/lists/entered/PlanWpisow.h"
#include "ksiegi/lists/tests/FirmaDziennika.h"
#include "platform/core/Date.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
namespace k = kolumny::WPISY;

class PlanWpisowTest : public FirmaDziennika {
 protected:
  void TearDown() override {
    if (!IsSkipped() && plan_) plan_->destroy();
    plan_.reset();
    FirmaDziennika::TearDown();
  }
  long long wpis(const std::string& numer, platform::testing::Pola dodatkowe = {}) {
    const long long r = wstaw("WPISY", {{k::NUMER_DOK, numer},
                                        {k::UID, "U-" + numer},
                                        {k::NAZWA_SKR, "ALFA"},
                                        {k::KONTO, 700},
                                        {k::MIES_KS, 3},
                                        {k::DZIEN, 5},
                                        {k::DATA, Date::fromYmd(2024, 3, 5)},
                                        {k::BRUTTO, Decimal(123)}});
    for (const auto& p : dodatkowe) {
      platform::ForceRecLock();
      platform::FieldPut(p.kolumna, p.wartosc);
      platform::RecUnlock();
    }
    platform::ZamknijZbior();
    return r;
  }
  PlanWpisow& plan() {
    if (!plan_) {
      plan_ = std::make_shared<PlanWpisow>();
      EXPECT_TRUE(plan_->init());
    }
    return *plan_;
  }
  std::vector<std::string> naglowki() {
    std::vector<std::string> out;
    for (const auto& c : plan().Przegladarka->columns()) {
      if (!c->hidden()) out.push_back(c->heading());
    }
    return out;
  }
  bool jest(const std::string& naglowek) {
    const auto n = naglowki();
    return std::find(n.begin(), n.end(), naglowek) != n.end();
  }
  bool przycisk(const std::string& napis) {
    std::ostringstream out;
    plan().Ramka->describe(out);
    return out.str().find("\"" + napis + "\"") != std::string::npos;
  }
  std::vector<std::string> pokazane() {
    std::vector<std::string> out;
    platform::KontekstZbioru obszar;
    platform::Wybierz(plan().WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      out.push_back(platform::AllTrim(platform::FieldC(k::NUMER_DOK)));
    }
    return out;
  }
  std::shared_ptr<PlanWpisow> plan_;
};

struct Uklad {
  const char* nazwa;
  int rok;
  bool wVat, ryczalt, ewidencje;
  int wspolnikow;
  std::vector<const char*> sa, niema;
};

TEST_P(PlanWpisowTest, ColumnsAndButtonsFollowTheCompany) {
  const std::vector<Uklad> uklady = {
      {"2025, VAT payer",
       2025,
       true,
       false,
       false,
       1,
       {"Netto", "VAT", "MV", "Kolumna\rPKPiR", "KUP", "Wczytaj"},
       {"Typ\rDorv", "Numer\rDorv", "Wspólnik", "Stawka\rryczałtu", "Numer\rewidencji", "Ewidencja"}},
      {"2026: Dorv columns", 2026, true, false, false, 1, {"Typ\rDorv", "Numer\rDorv"}, {}},
      {"not a VAT payer",
       2024,
       false,
       false,
       false,
       1,
       {"Brutto"},
       {"Netto", "VAT", "MV", "Data ob.\rpodatkowego", "Rejestr\rVAT", "Transakcja", "Odliczenie\rVAT"}},
      {"two partners", 2024, true, false, false, 2, {"Kolumna\rPKPiR", "Wspólnik"}, {}},
      {"lump sum", 2024, true, true, false, 1, {"Stawka\rryczałtu"}, {"KUP", "Kolumna\rPKPiR"}},
      {"sub-registers", 2024, true, false, true, 1, {"Numer\rewidencji", "Ewidencja"}, {"Wczytaj"}},
  };
  for (const Uklad& u : uklady) {
    SCOPED_TRACE(u.nazwa);
    if (u.rok != 2024) utworzRok(u.rok);
    platform::host().RokKsiegowy = u.rok;
    firma().wVat = u.wVat;
    firma().ryczalt = u.ryczalt;
    firma().pkpir = !u.ryczalt;
    platform::host().Ryczalt = u.ryczalt;
    firma().aWspolnik.assign(static_cast<size_t>(u.wspolnikow), {});
    podstawy::Ewidencje::EwidencjeAktywne = u.ewidencje;
    for (const char* n : u.sa) EXPECT_TRUE(jest(n) || przycisk(n)) << n;
    for (const char* n : u.niema) EXPECT_FALSE(jest(n) || przycisk(n)) << n;
    plan_->destroy();
    plan_.reset();
  }
}

TEST_P(PlanWpisowTest, DeductionAndCostPercentagesAreShownAsTheRowSets) {
  wpis("S/1", {{k::REJESTR, 1}});
  wpis("Z/1", {{k::REJESTR, 2},
               {k::BEZODL_P, Decimal(40)},
               {k::KSIEGA, 9},
               {k::BEZKUP_P, platform::testing::n("25.5")}});
  wpis("Z/2", {{k::REJESTR, 2}, {k::KSIEGA, 8}, {k::BEZKUP_P, platform::testing::n("25.5")}});
  const auto komorka = [&](const std::string& numer, const std::string& naglowek) {
    platform::KontekstZbioru obszar;
    platform::Wybierz(plan().WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      if (platform::AllTrim(platform::FieldC(k::NUMER_DOK)) != numer) continue;
      for (const auto& c : plan().Przegladarka->columns()) {
        if (c->heading() == naglowek) return c->content()().debugString();
      }
    }
    return std::string("?");
  };
  EXPECT_EQ(komorka("S/1", "Odliczenie\rVAT"), platform::Value().debugString());
  EXPECT_EQ(komorka("Z/1", "Odliczenie\rVAT"), platform::Value("60%").debugString());
  EXPECT_EQ(komorka("Z/1", "KUP"), platform::Value("74.50%").debugString());
  EXPECT_EQ(komorka("Z/2", "KUP"), platform::Value().debugString());
}

TEST_P(PlanWpisowTest, TheShownSubRegisterFiltersTheRowsAndNamesTheTitle) {
  podstawy::Ewidencje::EwidencjeAktywne = true;
  wpis("E/0", {{k::NR_EWID, 0}});
  wpis("E/1", {{k::NR_EWID, 1}});
  wpis("E/2", {{k::NR_EWID, 2}});
  podstawy::Ewidencje::PokazNumerEwidencji = 0;
  EXPECT_EQ(pokazane(), std::vector<std::string>{"E/0"});
  EXPECT_NE(plan().title().find("[<Brak ewidencji>]"), std::string::npos) << plan().title();
  podstawy::Ewidencje::PokazNumerEwidencji = 2;
  plan().setInputFocus();
  EXPECT_EQ(pokazane(), std::vector<std::string>{"E/2"});
  podstawy::Ewidencje::PokazNumerEwidencji = std::nullopt;
  plan().setInputFocus();
  EXPECT_EQ(pokazane(), (std::vector<std::string>{"E/0", "E/1", "E/2"}));
  EXPECT_EQ(plan().title(), PlanWpisow::kTytul);
}

TEST_P(PlanWpisowTest, CloneOpensANewDocumentFilledFromTheCurrentRow) {
  wpis("FZ/1");
  plan().klonuj();
  ASSERT_EQ(edytory.size(), 1U);
  EXPECT_EQ(edytory[0]->title(), "Klonowanie dokumentu");
  EXPECT_EQ(edytory[0]->klonowany, "FZ/1");
}

TEST_P(PlanWpisowTest, ADropTakesExactlyOneFile) {
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Brak plików"}});
    plan().utworzZPliku({});
  }
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Nie można dodać więcej niż jeden plik jednocześnie"}});
    plan().utworzZPliku({"a.pdf", "b.pdf"});
  }
  EXPECT_TRUE(edytory.empty());
  const std::string plik = katalog() + "faktura.pdf";
  std::ofstream(plik) << "%PDF-1.4\n";
  plan().utworzZPliku({plik});
  ASSERT_EQ(edytory.size(), 1U);
  EXPECT_EQ(edytory[0]->title(), "Nowy wprowadzany dokument");
}

TEST_P(PlanWpisowTest, ThreeMarkedDeletionsAskOneTimedQuestion) {
  for (const char* n : {"D/1", "D/2", "D/3", "D/4"}) wpis(n);
  plan();
  for (const char* n : {"D/1", "D/2", "D/3"}) {
    platform::KontekstZbioru obszar;
    platform::Wybierz(plan().WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      if (platform::AllTrim(platform::FieldC(k::NUMER_DOK)) == n)
        plan().Przegladarka->mark(platform::RecNo(), true);
    }
  }
  {
    ScriptedDialogs d(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć wybrane dokumenty?", true}});
    d.strict();
    std::ostringstream out;
    plan().button("Usuń").press();
  }
  EXPECT_EQ(pokazane(), std::vector<std::string>{"D/4"});
  EXPECT_EQ(ile("WPISY"), 1);
}

KSIEGI_BOTH_BACKENDS(PlanWpisowTest);

}  // namespace
}  // namespace ksiegi::testy
