// The owners' change lists as the stocktakings keep them, and the owner's December stocktaking switch
// with no, one and two owners, on both backends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/TestCompany.h"
#include "podstawy/owners/Wspolnik.h"

namespace podstawy {
namespace {

using platform::Date;
using platform::Value;

// The pairs as "first=second" joined by ";", dates as DD.MM.
std::string tekst(const platform::Array& pary) {
  std::string t;
  for (const Value& p : pary) {
    const platform::Array& para = p.asArray();
    if (!t.empty()) t += ";";
    t += para[0].isDate() ? platform::FormatujDate(para[0].toDate(), "DD.MM") : para[0].toNumber().toString();
    t += "=" + para[1].toNumber().toString();
  }
  return t;
}

TEST(WspolnikZmiany, KazdyKawalekListyZmianAlboPominiety) {
  platform::HostScope h;
  platform::host().RokKsiegowy = 2024;
  const struct {
    const char* lista;
    const char* tryb;
    int miesiac;
    const char* pary;
  } przypadki[] = {
      {"05=1200.00;20=950.50", "D", 5, "05.05=1200;20.05=950.5"},
      {"5=50;20=100", "N", 0, "5=50;20=100"},
      {" 15 = 7 ", "D", 3, "15.03=7"},
      {"5;7=1=2;;=;8=abc", "N", 0, "0=0;8=0"},  // no "=", two "=", empty: skipped; a bad value is 0
      {"30=1;31=2", "D", 4, "30.04=1"},         // no 31 April
      {"5=50", "X", 0, ""},
      {"", "N", 0, ""},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(tekst(Wspolnik::ParsujZmiany(p.lista, p.tryb, p.miesiac)), p.pary) << p.lista << " " << p.tryb;
}

class WspolnikTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (!IsSkipped()) company().createCompanyRecord();
  }
  void wlasciciele(const std::vector<bool>& przelaczniki) {
    {
      platform::KontekstZbioru keep;
      ASSERT_TRUE(keep.otworz("WSPOLNIK"));
      for (platform::GoTop(); !platform::Eof(); platform::GoTop()) ASSERT_TRUE(platform::UsunRekord());
    }
    host().oFirma->aWspolnik.clear();
    for (const bool p : przelaczniki) {
      platform::testing::DopiszWiersz(
          "WSPOLNIK", {{kolumny::WSPOLNIK::NAZWISKO, "Nowak"}, {kolumny::WSPOLNIK::INWENT12, p}});
      host().oFirma->aWspolnik.push_back({});
    }
  }
  static platform::HostContext& host() { return platform::host(); }
};

// One owner sets the switch in the owner's row; with none or several nothing is written and the
// switch reads true when any owner has it.
TEST_P(WspolnikTest, PrzelacznikGrudniaTylkoJedynegoWlasciciela) {
  const struct {
    std::vector<bool> wlasciciele;
    bool dostepny, zapisany, poZapisieFalsz;
  } przypadki[] = {
      {{}, false, false, false},
      {{false}, true, true, false},
      {{true, false}, false, true, true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wlasciciele.size());
    wlasciciele(p.wlasciciele);
    EXPECT_EQ(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne(), p.dostepny);
    EXPECT_EQ(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(true), p.zapisany);
    EXPECT_EQ(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(), p.zapisany);
    EXPECT_EQ(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(false), p.poZapisieFalsz);
  }
}

KSIEGI_BOTH_BACKENDS(WspolnikTest);

}  // namespace
}  // namespace podstawy
