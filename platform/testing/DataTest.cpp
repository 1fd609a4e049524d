// The both-backends fixture: a temporary company per test, in year folders or in a fresh PostgreSQL
// schema.
#include "platform/testing/DataTest.h"

namespace platform::testing {

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sql ? "Postgres" : "FolderyLat";
}

void DataTest::AddTables(std::string_view dictionaryText) {
  DataDictionary::global().addText(dictionaryText, "tabele testu");
}

void DataTest::SetUp() {
  if (isSql() && !TestCompany::pgConninfo())
    FAIL() << TestCompany::pgMissing();
  company_ = std::make_unique<TestCompany>(GetParam());
}

void DataTest::TearDown() { company_.reset(); }

}  // namespace platform::testing
