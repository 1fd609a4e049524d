// The host program run as a user runs it, for the host's tests (platform::testing::HostProgram): on
// either backend, the company in the test's folder, year 2024, month 3, the demo library loaded.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/HostProgram.h"
#include "platform/testing/TestCompany.h"

namespace platform::testing {

class HostProgramTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    try {
      program_.emplace(GetParam());
    } catch (const std::runtime_error& e) {
      FAIL() << e.what();
    }
    dir_ = program_->dir();
  }
  void TearDown() override { program_.reset(); }

  bool isSql() const { return GetParam() == Backend::Sql; }
  static const char* pg() { return TestCompany::pgConninfo(); }
  static std::filesystem::path bin() { return HostProgram::bin(); }
  static std::string demoLibrary() { return (bin().parent_path() / "lib/libHostDemo.so").string(); }

  HostRun runHost(const std::vector<std::string>& arguments, const std::string& prefix = {},
                  const std::string& program = {}) const {
    return program_->run(arguments, prefix, program);
  }
  HostRun runShell(const std::string& command) const { return program_->runShell(command); }
  // The company in dir_/company on the test's backend, year 2024, month 3, the demo library loaded.
  HostRun host(const std::string& company, const std::vector<std::string>& more,
               const std::string& prefix = {}) const {
    std::vector<std::string> arguments = program_->company(company, 2024, 3);
    arguments.insert(arguments.end(), {"--load", demoLibrary()});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runHost(arguments, prefix);
  }
  std::string schemaOfTest() { return program_->schemaOfTest(); }

  std::string dir_;

 private:
  std::optional<HostProgram> program_;
};

inline std::string BackendOfHost(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sql ? "Postgres" : "FolderyLat";
}

}  // namespace platform::testing

#define KSIEGI_HOST_BOTH_BACKENDS(Fixture)                                                             \
  INSTANTIATE_TEST_SUITE_P(                                                                            \
      , Fixture,                                                                                       \
      ::testing::Values(::platform::testing::Backend::YearFolders, ::platform::testing::Backend::Sql), \
      ::platform::testing::BackendOfHost)
