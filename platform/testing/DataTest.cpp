// The both-backends fixture: a temporary company per test, in year folders or in a fresh PostgreSQL
// schema.
#include "platform/testing/DataTest.h"

#include <fstream>

namespace platform::testing {

// Runs each test against a company that SetUp creates for the backend parameter and TearDown
// destroys. The backend's name becomes part of the test's name, so one backend can be picked by
// it. Scripts run in the host program on that same company.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sql ? "Postgres" : "FolderyLat";
}

void DataTest::AddTables(std::string_view dictionaryText) {
  DataDictionary::global().addText(dictionaryText, "tabele testu");
}

void DataTest::SetUp() {
  // FAIL returns from SetUp, so company_ stays null and IsSkipped() answers true.
  if (isSql() && !TestCompany::pgConninfo()) FAIL() << TestCompany::pgMissing();
  company_ = std::make_unique<TestCompany>(GetParam());
}

void DataTest::TearDown() { company_.reset(); }

HostRun DataTest::hostScript(const std::string& script, int year, int month) {
  const std::string file = root() + "scenariusz.script";
  // The temporary stream closes at the end of this statement, so the script is written out before
  // the program starts.
  std::ofstream(file) << script;
  std::vector<std::string> arguments{"--company",          root(),    "--year",
                                     std::to_string(year), "--month", std::to_string(month),
                                     "--script",           file};
  if (isSql()) arguments.insert(arguments.end(), {"--pg", TestCompany::pgConninfo(), "--schema", schema()});
  return HostProgram(GetParam()).run(arguments);
}

}  // namespace platform::testing
