// Each XML reader fed its sample files changed at random from a fixed seed (bytes replaced by markup,
// digits and separators, cut out, doubled, the file cut short), on both backends: no crash, every
// failure a Polish message naming the file, no staged row left locked, nothing staged twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ksiegi/import/tests/FirmaImportu.h"
#include "ksiegi/import/tests/ZmianaLosowa.h"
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

class MutacjeCzytnikowXmlTest : public FirmaImportu {};

TEST_P(MutacjeCzytnikowXmlTest, ChangedFilesFailCleanly) {
  const std::vector<std::string> probki = {"optima/dokumenty-1250.xml",    "optima/dokumenty-utf8.xml",
                                           "fakturownia/faktury-1250.xml", "raks/dokumenty-1250.xml",
                                           "raksr3/faktury-utf8.xml",      "sage/dokumenty-1250.xml",
                                           "xml01/sprzedaz-1250.xml",      "wapro/eksport-1250.xml"};
  std::mt19937 los(20240305);
  constexpr int kNaProbke = 30;
  for (const std::string& probka : probki) {
    const std::string oryginal = czytaj(std::string(KSIEGI_TESTDATA) + "/" + probka);
    ASSERT_FALSE(oryginal.empty()) << probka;
    for (int n = 0; n < kNaProbke; ++n) {
      const std::string nazwa = "zmieniony-" + std::to_string(n) + ".xml";
      SCOPED_TRACE(std::string(probka).append(" -> ").append(nazwa));
      const std::string sciezka = plik(nazwa, zmienLosowo(oryginal, los, "<>/\"'&;=.,-0123456789 \xc5\xff"));
      platform::ScriptedDialogs dialogi;
      const int pierwszy = plan_->importuj(sciezka, true);
      EXPECT_GE(pierwszy, 0);
      EXPECT_EQ(plan_->importuj(sciezka, true), 0) << "the same file twice";
      for (const auto& a : dialogi.asked()) {
        if (a.request.kind != platform::DialogKind::Niepowodzenie) continue;
        EXPECT_NE(a.request.text.find(nazwa), std::string::npos) << a.request.text;
      }
      EXPECT_EQ(staged(), pierwszy);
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

KSIEGI_BOTH_BACKENDS(MutacjeCzytnikowXmlTest);

}  // namespace
}  // namespace ksiegi::testy
