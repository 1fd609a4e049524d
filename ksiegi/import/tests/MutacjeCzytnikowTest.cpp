// Each reader fed its sample files changed at random from a fixed seed (bytes replaced by the formats'
// own separators and quotes, cut out, doubled, the file cut short), on both backends: no crash, every
// failure a Polish message naming the file, no staged row left locked, and nothing staged twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ZmianaLosowa.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

namespace fs = std::filesystem;

std::string czytaj(const std::string& plik) {
  std::ifstream we(plik, std::ios::binary);
  std::stringstream t;
  t << we.rdbuf();
  return t.str();
}

class MutacjeCzytnikowTest : public FirmaImportu {};

TEST_P(MutacjeCzytnikowTest, ChangedFilesFailCleanly) {
  struct Probka {
    std::string plik;
    bool wierszNaDokument = true;  // the payroll reader counts lines, each a row per book column
  };
  const std::vector<Probka> probki = {{"ini/faktury.ini"},           {"csv/przecinki.csv"},
                                      {"csv/sredniki.csv"},          {"epp/dokumenty-1250.epp"},
                                      {"smallbusiness/faktury.txt"}, {"symfonia/faktury.txt"},
                                      {"kadry/lista.txt", false},    {"klasyka/dokumenty-mazovia.txt"},
                                      {"raporty/uber.csv"},          {"raporty/transport.csv"},
                                      {"raporty/allegro.csv"},       {"raporty/amazon.csv"}};
  std::mt19937 los(20240305);
  constexpr int kNaProbke = 30;
  for (const auto& [probka, wierszNaDokument] : probki) {
    const std::string oryginal = czytaj(std::string(KSIEGI_TESTDATA) + "/" + probka);
    ASSERT_FALSE(oryginal.empty()) << probka;
    for (int n = 0; n < kNaProbke; ++n) {
      const std::string nazwa = "zmieniony-" + std::to_string(n) + fs::path(probka).extension().string();
      SCOPED_TRACE(std::string(probka).append(" -> ").append(nazwa));
      const std::string sciezka =
          plik(nazwa, zmienLosowo(oryginal, los, "\",;=[]\r\n\t0123456789.-\xff\xc5"));
      platform::ScriptedDialogs dialogi;
      const int pierwszy = plan_->importuj(sciezka, true);
      EXPECT_GE(pierwszy, 0);
      EXPECT_EQ(plan_->importuj(sciezka, true), 0) << "the same file twice";
      for (const auto& a : dialogi.asked()) {
        if (a.request.kind != platform::DialogKind::Niepowodzenie) continue;
        EXPECT_NE(a.request.text.find(nazwa), std::string::npos) << a.request.text;
      }
      if (wierszNaDokument) {
        EXPECT_EQ(staged(), pierwszy);
      } else {
        EXPECT_GE(staged(), pierwszy);
      }
      // Nothing left locked; the rows go for the next file.
      platform::KontekstZbioru q;
      ASSERT_TRUE(q.otworz("IMPORT"));
      while (!platform::Eof()) {
        ASSERT_TRUE(platform::RecLock()) << "a staged row left locked";
        ASSERT_TRUE(platform::UsunRekord());
        platform::GoTop();
      }
    }
  }
}

KSIEGI_BOTH_BACKENDS(MutacjeCzytnikowTest);

}  // namespace
}  // namespace ksiegi::testy
