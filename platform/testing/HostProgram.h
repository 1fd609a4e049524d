// The host program run as a user runs it, for tests: companies in a temporary folder of the test's own,
// on either backend (PostgreSQL: the schemas the runs claimed and those named for them are dropped
// with it), the output and exit status of each run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/TestCompany.h"

namespace platform::testing {

struct HostRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

std::string ShellQuote(const std::string& text);

class HostProgram {
 public:
  // Throws std::runtime_error as TestCompany does (PostgreSQL without KSIEGI_PG, no temporary folder).
  explicit HostProgram(Backend backend);
  ~HostProgram();  // removes the folder, drops the schemas
  HostProgram(const HostProgram&) = delete;
  HostProgram& operator=(const HostProgram&) = delete;

  bool isSql() const { return backend_ == Backend::Sql; }
  const std::string& dir() const { return dir_; }  // the test's folder, without a trailing '/'
  static std::filesystem::path bin();              // the running test program's folder, the host's too

  // Runs the host with these arguments exactly; prefix goes before the program (another user, say),
  // program is the host unless another copy is named. The user's settings (the printer set-up) are the
  // test's own: printouts are kept in the company's Wydruki.
  HostRun run(const std::vector<std::string>& arguments, const std::string& prefix = {},
              const std::string& program = {}) const;
  // A shell command run in the test's folder, its input empty.
  HostRun runShell(const std::string& command) const;
  // The arguments that open dir()/company on the test's backend in year and month.
  std::vector<std::string> company(const std::string& company, int year, int month) const;
  // A schema name of this test's own, for --schema; dropped with the test.
  std::string schemaOfTest();

 private:
  Backend backend_;
  std::string dir_;
  std::vector<std::string> named_;
};

}  // namespace platform::testing
