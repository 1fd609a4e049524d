// The host's arguments and script lines refused alike, before anything is made: a script that is a
// folder or is missing, a year, month, count or key out of range on the command line or in a script,
// no company named; --help prints the usage; a script saved with a byte-order mark runs.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostProgram.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::HostRun;

class HostArgumentsTest : public platform::testing::HostProgramTest {
 protected:
  std::string script(const std::string& text) const {
    std::string path = dir_ + "/test.script";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string company() const { return dir_ + "/firma"; }
  static bool has(const HostRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
  }
};

TEST_P(HostArgumentsTest, BadArgumentsAreRefusedBeforeTheCompanyIsMade) {
  fs::create_directory(dir_ + "/scenariusze");
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--script", dir_ + "/scenariusze"}, "jest folderem"},
      {{"--script", dir_ + "/brak.script"}, "Nie można otworzyć scenariusza"},
      {{"--year", "4294969322"}, "Niepoprawna wartość opcji --year"},
      {{"--month", "13"}, "Niepoprawna wartość opcji --month"},
      {{"--year"}, "Brak wartości opcji --year"},
      {{"--nieznana"}, "Nieznana opcja --nieznana"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"--company", company()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const HostRun run = runHost(arguments);
    EXPECT_EQ(run.status, 2) << c.arguments[0] << "\n" << run.output;
    EXPECT_TRUE(has(run, c.message)) << run.output;
    EXPECT_TRUE(has(run, "Użycie: host")) << run.output;
    EXPECT_FALSE(fs::exists(company())) << c.arguments[0] << ": nothing is made for a refused command line";
  }
}

TEST_P(HostArgumentsTest, WithoutArgumentsTheUsageIsPrintedAndNothingMade) {
  const HostRun run = runHost({});
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_TRUE(has(run, "--company")) << run.output;
  EXPECT_TRUE(has(run, "Użycie: host")) << run.output;
  EXPECT_FALSE(fs::exists(dir_ + "/demo")) << "no company is made where the program happens to be started";
}

TEST_P(HostArgumentsTest, HelpPrintsTheUsage) {
  for (const char* help : {"--help", "-h"}) {
    const HostRun run = runHost({help});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(has(run, "Użycie: host")) << run.output;
    EXPECT_FALSE(has(run, "Nieznana opcja")) << run.output;
  }
}

TEST_P(HostArgumentsTest, AScriptNumberOutOfRangeIsRefusedAsOnTheCommandLine) {
  struct Case {
    const char* lines;
    const char* failure;
  };
  const Case cases[] = {
      {"year 4294969322", "wiersz 1): Niepoprawny rok"},  // once wrapped round to 2026
      {"year 1989", "wiersz 1): Niepoprawny rok"},
      {"year 2024.5", "wiersz 1): Niepoprawny rok"},
      {"month 13", "wiersz 1): Niepoprawny miesiąc"},
      {"month 0", "wiersz 1): Niepoprawny miesiąc"},
      {"month marzec", "wiersz 1): Niepoprawny miesiąc"},
      {"start ListaDemo\nlist down 4294969322", "wiersz 2): Niepoprawna liczba wierszy"},
      {"start ListaDemo\nlist up -1", "wiersz 2): Niepoprawna liczba wierszy"},
      {"start ListaDemo\nkey 4294969322", "wiersz 2): Nieznany klawisz"},
      {"start ListaDemo\nkey F13", "wiersz 2): Nieznany klawisz"},
  };
  for (const Case& c : cases) {
    const HostRun run = host("firma", {"--script", script(std::string(c.lines) + "\n? 1 + 1\n")});
    EXPECT_EQ(run.status, 1) << c.lines << "\n" << run.output;
    EXPECT_TRUE(has(run, std::string("BŁĄD (test.script, ") + c.failure)) << run.output;
  }
  const HostRun good = host("firma", {"--script", script("year 2025\nmonth 12\n? 1 + 1\nexpect = 2\n")});
  EXPECT_EQ(good.status, 0) << good.output;
}

TEST_P(HostArgumentsTest, AFailingLineIsNeverEchoedWhole) {
  const std::string huge(100000, 'x');
  for (const std::string& line : {huge, "start " + huge, "answer " + huge, "? 1\nexpect " + huge}) {
    const HostRun run = host("firma", {"--script", script(line + "\n")});
    EXPECT_EQ(run.status, 1) << run.output.substr(0, 2000);
    EXPECT_LT(run.output.size(), 2000u) << run.output.substr(0, 2000);
  }
}

TEST_P(HostArgumentsTest, AScriptSavedWithAByteOrderMarkRuns) {
  const HostRun run = host("firma", {"--script", script("\xEF\xBB\xBF? 1 + 1\nexpect = 2\n")});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(has(run, "nieznane polecenie")) << run.output;
}

// Nothing here touches a table: the year folders are enough.
INSTANTIATE_TEST_SUITE_P(, HostArgumentsTest, ::testing::Values(platform::testing::Backend::YearFolders),
                         platform::testing::BackendOfHost);

}  // namespace
