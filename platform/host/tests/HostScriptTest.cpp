// The host program run as the README runs it: a company opened (and made on first use) on either
// backend, the demo library loaded, scripts driving its windows and printing expressions, and the
// exit status telling whether the whole scenario went through.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/testing/TestCompany.h"

namespace {

namespace fs = std::filesystem;

enum class Backend { YearFolders, Sql };

struct HostRun {
  int status = -1;
  std::string output;
};

std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class HostScriptTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Sql && !pg()) FAIL() << platform::testing::TestCompany::pgMissing();
    char pattern[] = "/tmp/ksiegi-host-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    schema_ = "host_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++);
  }
  void TearDown() override {
    if (dir_.empty()) return;
    fs::remove_all(dir_);
    if (GetParam() == Backend::Sql) {
      PGconn* conn = PQconnectdb(pg());
      PQclear(PQexec(conn, ("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE").c_str()));
      PQfinish(conn);
    }
  }

  static const char* pg() {
    const char* conninfo = std::getenv("KSIEGI_PG");
    return conninfo && *conninfo ? conninfo : nullptr;
  }
  static fs::path bin() { return fs::read_symlink("/proc/self/exe").parent_path(); }
  static std::string testdata(const std::string& name) { return std::string(KSIEGI_TESTDATA) + "/" + name; }

  // Runs the host on the test's company with the demo library; stdout and stderr together. The user's
  // printer set-up is the test's own (none): printouts are kept in the company's Wydruki.
  HostRun host(const std::vector<std::string>& arguments) {
    std::string command = "XDG_CONFIG_HOME=" + Quote(dir_ + "/config") + " " +
                          Quote((bin() / "host").string()) + " --company " + Quote(dir_ + "/firma") +
                          " --year 2024 --month 3 --load " +
                          Quote((bin().parent_path() / "lib/libHostDemo.so").string());
    if (GetParam() == Backend::Sql) command += " --pg " + Quote(pg()) + " --schema " + schema_;
    for (const std::string& a : arguments) command += " " + Quote(a);
    command += " 2>&1";
    HostRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  std::string dir_;

 private:
  std::string schema_;
  static inline int counter_ = 0;
};

TEST_P(HostScriptTest, WholeScenarioRunsFromTheCommandLine) {
  const HostRun run = host({"--script", testdata("scenariusz.script")});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Założono nową firmę"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("BŁĄD"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[okno modalne „Pytanie”]"), std::string::npos) << run.output;
}

TEST_P(HostScriptTest, CompanyKeepsItsDataBetweenRuns) {
  ASSERT_EQ(host({"--script", testdata("scenariusz.script")}).status, 0);
  const std::string script = dir_ + "/suma.script";
  std::ofstream(script) << "? Demo():suma()\nexpect = 400.25\n";
  const HostRun second = host({"--script", script});
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(second.output.find("Założono"), std::string::npos) << "the company exists: nothing is made again";
}

TEST_P(HostScriptTest, NewCompanyHasItsCountries) {
  const std::string script = dir_ + "/kraje.script";
  std::ofstream(script) << "? Len(KrajRekord():inicjalizujRepozytorium()) > 200\nexpect = .T.\n"
                        << "? KodKraju():kod(\"Wybrzeże Kości Słoniowej\")\nexpect = \"CI\"\n";
  const HostRun run = host({"--script", script});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Założono nową firmę"), std::string::npos) << run.output;
}

TEST_P(HostScriptTest, StartsAFunctionGivenOnTheCommandLine) {
  const HostRun run = host({"KwotaBrutto", "100", "8"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("= 108\n"), std::string::npos) << run.output;
}

TEST_P(HostScriptTest, QuestionWithoutAnAnswerStopsTheScript) {
  const HostRun run = host({"--script", testdata("bez-odpowiedzi.script")});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("? Kwota dokumentu nie jest dodatnia"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("BŁĄD (bez-odpowiedzi.script, wiersz 5): pytanie bez odpowiedzi"),
            std::string::npos)
      << run.output;
}

// The output without the names of the printouts' files, which carry the time they were made.
std::string WithoutPrintoutNames(const std::string& output) {
  return std::regex_replace(output, std::regex("Wydruk zapisano w pliku [^\n]*"),
                            "Wydruk zapisano w pliku …");
}

TEST_P(HostScriptTest, DemoOfTheRunCommandGoesThroughAgainAndAgain) {
  const std::string demo = std::string(KSIEGI_TESTDATA) + "/../../demo/demo.script";
  const HostRun first = host({"--script", demo});
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("= 1845.5"), std::string::npos) << first.output;
  const HostRun second = host({"--script", demo});
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(WithoutPrintoutNames(second.output.substr(second.output.find("> ListaDemo"))),
            WithoutPrintoutNames(first.output.substr(first.output.find("> ListaDemo"))));

  // The list's printout holds its rows and their total.
  const std::string notice = "Wydruk zapisano w pliku ";
  const size_t at = first.output.find(notice) + notice.size();
  const std::string pdf = first.output.substr(at, first.output.find('\n', at) - at);
  EXPECT_EQ(pdf.rfind(dir_ + "/firma/Wydruki/Dokumenty demonstracyjne ", 0), 0u) << pdf;
  FILE* pipe = ::popen(("pdftotext -layout " + Quote(pdf) + " -").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  std::array<char, 4096> buffer{};
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) text.append(buffer.data(), n);
  ::pclose(pipe);
  EXPECT_NE(text.find("FV/1/2024"), std::string::npos) << text;
  EXPECT_NE(text.find("FV/2/2024"), std::string::npos) << text;
  EXPECT_NE(text.find("1 845,50"), std::string::npos) << text;
  EXPECT_NE(text.find("Strona 1 z 1"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(, HostScriptTest, ::testing::Values(Backend::YearFolders, Backend::Sql),
                         [](const auto& info) {
                           return info.param == Backend::Sql ? "Postgres" : "FolderyLat";
                         });

}  // namespace
