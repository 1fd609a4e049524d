// The host program run as a user runs it, for the host's tests: companies in a temporary folder, on
// either backend (PostgreSQL: the schemas the runs claimed are dropped afterwards), the output and exit
// status of each run.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/TestCompany.h"

namespace platform::testing {

struct HostRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

inline std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class HostProgramTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (isSql() && !TestCompany::pgConninfo()) FAIL() << TestCompany::pgMissing();
    char pattern[] = "/tmp/ksiegi-host-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (dir_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    if (isSql()) dropSchemas();
  }

  bool isSql() const { return GetParam() == Backend::Sql; }
  static const char* pg() { return TestCompany::pgConninfo(); }
  static std::filesystem::path bin() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }
  static std::string demoLibrary() { return (bin().parent_path() / "lib/libHostDemo.so").string(); }

  // Runs the host with these arguments exactly; prefix goes before the program (another user, say),
  // program is the host unless another copy is named. The user's settings (the printer set-up) are the
  // test's own: printouts are kept in the company's Wydruki.
  HostRun runHost(const std::vector<std::string>& arguments, const std::string& prefix = {},
                  const std::string& program = {}) const {
    std::string command = "XDG_CONFIG_HOME=" + ShellQuote(dir_ + "/config") + " " + prefix +
                          ShellQuote(program.empty() ? (bin() / "host").string() : program);
    for (const std::string& a : arguments) command += " " + ShellQuote(a);
    return runShell(command);
  }
  // A shell command run in the test's folder, its input empty.
  HostRun runShell(const std::string& command) const {
    HostRun run;
    FILE* pipe = ::popen(("cd " + ShellQuote(dir_) + " && " + command + " 2>&1 </dev/null").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  // The company in dir_/company on the test's backend, year 2024, month 3, the demo library loaded.
  HostRun host(const std::string& company, const std::vector<std::string>& more,
               const std::string& prefix = {}) const {
    std::vector<std::string> arguments{"--company", dir_ + "/" + company, "--year", "2024", "--month", "3",
                                       "--load", demoLibrary()};
    if (isSql()) arguments.insert(arguments.end(), {"--pg", pg()});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runHost(arguments, prefix);
  }

  // A schema name of this test's own, for --schema; dropped with the test.
  std::string schemaOfTest() {
    named_.push_back("host_" + std::to_string(::getpid()) + "_" + std::to_string(named_.size()));
    return named_.back();
  }

  std::string dir_;

 private:
  // Every schema a company of this test's folder claimed, and those the test named.
  void dropSchemas() const {
    PGconn* conn = PQconnectdb(pg());
    if (PQstatus(conn) == CONNECTION_OK) {
      PQclear(PQexec(conn, "SET client_min_messages TO warning"));
      const std::string like = "ksiegi % " + dir_ + "/%";
      const char* values[] = {like.c_str()};
      PGresult* r = PQexecParams(conn,
                                 "SELECT quote_ident(nspname) FROM pg_namespace WHERE "
                                 "obj_description(oid, 'pg_namespace') LIKE $1",
                                 1, nullptr, values, nullptr, nullptr, 0);
      std::vector<std::string> schemas = named_;
      for (int i = 0; i < PQntuples(r); ++i) schemas.emplace_back(PQgetvalue(r, i, 0));
      PQclear(r);
      for (const std::string& s : schemas) PQclear(PQexec(conn, ("DROP SCHEMA IF EXISTS " + s + " CASCADE").c_str()));
    }
    PQfinish(conn);
  }

  std::vector<std::string> named_;
};

inline std::string BackendOfHost(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sql ? "Postgres" : "FolderyLat";
}

}  // namespace platform::testing

#define KSIEGI_HOST_BOTH_BACKENDS(Fixture)                                                                \
  INSTANTIATE_TEST_SUITE_P(, Fixture,                                                                     \
                           ::testing::Values(::platform::testing::Backend::YearFolders,                   \
                                             ::platform::testing::Backend::Sql),                          \
                           ::platform::testing::BackendOfHost)
