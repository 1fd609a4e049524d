// Every folder's host scripts: <folder>/tests/scripts/NAME.script, run by the host on a new company of
// each backend (year 2024, month 3) and compared with the output expected beside it, NAME.expected (the
// same for both backends, or one per backend beside it: NAME.FolderyLat.expected, NAME.Postgres.expected).
// Each printout's file name is left out of the output and the PDF's text follows it, read back with
// poppler. A script that needs outside services the program lacks names the test modules that put in
// their stand-ins beside it, NAME.load (a library's file name a line, built into the build's
// lib-testowe), which the host loads with --load. A test per script and backend, named after its folder:
// GoldenScript.Runs/podstawy_contractors_kontrahent_FolderyLat. KSIEGI_GOLDEN=write writes the expected
// output afresh from the run (the test still fails, to be looked at).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/testing/HostProgram.h"
#include "platform/testing/Wydruki.h"
#include "platform/testing/Wzorzec.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

struct Skrypt {
  std::string folder;  // relative to the source tree: podstawy/contractors
  fs::path sciezka;
};
void PrintTo(const Skrypt& s, std::ostream* os) { *os << s.sciezka; }

// The source tree: this program's test data lies in platform/host/tests/testdata.
fs::path Zrodla() {
  return fs::path(KSIEGI_TESTDATA).parent_path().parent_path().parent_path().parent_path();
}

std::vector<Skrypt> Skrypty() {
  std::vector<Skrypt> skrypty;
  const fs::path zrodla = Zrodla();
  for (const char* korzen : {"platform", "podstawy", "ksiegi", "dorv", "dektar", "serwer"}) {
    if (!fs::is_directory(zrodla / korzen)) continue;
    for (const auto& wpis : fs::recursive_directory_iterator(zrodla / korzen)) {
      const fs::path& p = wpis.path();
      if (p.extension() != ".script" || p.parent_path().filename() != "scripts" ||
          p.parent_path().parent_path().filename() != "tests")
        continue;
      skrypty.push_back({fs::relative(p.parent_path().parent_path().parent_path(), zrodla).string(), p});
    }
  }
  std::sort(skrypty.begin(), skrypty.end(),
            [](const Skrypt& a, const Skrypt& b) { return a.sciezka < b.sciezka; });
  return skrypty;
}

// The --load arguments of the modules NAME.load names.
std::vector<std::string> Moduly(fs::path skrypt) {
  std::vector<std::string> argumenty;
  std::ifstream lista(skrypt.replace_extension(".load"));
  for (std::string nazwa; std::getline(lista, nazwa);) {
    if (!nazwa.empty())
      argumenty.insert(argumenty.end(),
                       {"--load", (HostProgram::bin().parent_path() / "lib-testowe" / nazwa).string()});
  }
  return argumenty;
}

// The output of the script alone: the lines the host prints as it opens (and first makes) the company,
// which name the test's folder and the count of tables, are left out.
std::string WypisSkryptu(const std::string& wypis) {
  size_t od = 0;
  for (const char* powitanie : {"Założono nową firmę ", "Firma "}) {
    if (wypis.compare(od, std::string(powitanie).size(), powitanie) != 0) continue;
    const size_t koniec = wypis.find('\n', od);
    od = koniec == std::string::npos ? wypis.size() : koniec + 1;
  }
  return wypis.substr(od);
}

class GoldenScript : public ::testing::TestWithParam<std::tuple<Skrypt, Backend>> {};

TEST_P(GoldenScript, Runs) {
  const auto& [skrypt, backend] = GetParam();
  std::optional<HostProgram> program;
  try {
    program.emplace(backend);
  } catch (const std::runtime_error& e) {
    FAIL() << e.what();
  }
  std::vector<std::string> argumenty = program->company("firma", 2024, 3);
  const std::vector<std::string> moduly = Moduly(skrypt.sciezka);
  argumenty.insert(argumenty.end(), moduly.begin(), moduly.end());
  argumenty.insert(argumenty.end(), {"--script", skrypt.sciezka.string()});
  const HostRun przebieg = program->run(argumenty);
  // A printout's file name carries the time it was made.
  const std::string wypis = WithPrintoutsRead(WypisSkryptu(przebieg.output));
  // A script whose output differs by backend by design (a column the server's list hides) keeps one
  // expected file per backend: NAME.FolderyLat.expected, NAME.Postgres.expected.
  EXPECT_EQ(przebieg.status, 0) << przebieg.output;
  PorownajZWzorcem(wypis, PlikWzorca(skrypt.sciezka, backend));
}

std::string Nazwa(const ::testing::TestParamInfo<std::tuple<Skrypt, Backend>>& info) {
  const auto& [skrypt, backend] = info.param;
  std::string nazwa = skrypt.folder + "_" + skrypt.sciezka.stem().string();
  for (char& c : nazwa)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return nazwa + (backend == Backend::Sql ? "_Postgres" : "_FolderyLat");
}

INSTANTIATE_TEST_SUITE_P(, GoldenScript,
                         ::testing::Combine(::testing::ValuesIn(Skrypty()),
                                            ::testing::Values(Backend::YearFolders, Backend::Sql)),
                         Nazwa);

}  // namespace
}  // namespace platform::testing
