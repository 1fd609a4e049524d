// The fixture of every table-touching test: each test runs on both backends, in a fresh company of its
// own, with host() pointing at it and put back afterwards.
//
//   #include "platform/testing/DataTest.h"
//   class KlientTest : public platform::testing::DataTest {
//    protected:
//     static void SetUpTestSuite() { AddTables("TABLE TKLIENT ROOT\nNAZWA C 40\nINDEX 1 NAZWA\nEND\n"); }
//   };
//   TEST_P(KlientTest, Dopisuje) {
//     ASSERT_GT(OtworzZbior("TKLIENT"), 0);
//     ...
//   }
//   KSIEGI_BOTH_BACKENDS(KlientTest);
//
// Year folders: a temporary root folder (removed afterwards). PostgreSQL: a fresh schema in the database
// named by KSIEGI_PG (scripts/test sets it), dropped afterwards. Without KSIEGI_PG the PostgreSQL cases
// fail: a run that never reached the server must not pass; ask for one backend by its name instead
// (ctest -R FolderyLat). host(): KatalogKorzenia = root(), RokKsiegowy = 2024, MiesiacKsiegowy = 1,
// KatalogDanych = root() + "2024/"; setYear() switches the year. Tables of the project's dictionary
// are all there, and those a folder's tests declare in tests/dictionary/*.xdl (with column handles, as
// the libraries' own); AddTables adds test-only ones at run time (the same text may be added again).
// Rows go in through DopiszWiersz (TestCompany.h).
// Cross-process tests: ChildProcess (ChildProcess.h) runs code in a forked child with its own
// connections.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/services/HostContext.h"
#include "platform/testing/HostProgram.h"
#include "platform/testing/TestCompany.h"

namespace platform::testing {

class DataTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void AddTables(std::string_view dictionaryText);
  // Also true when the fixture has no company (it failed in SetUp): fixtures built on this one return
  // early from their own SetUp and TearDown on it, as on a skip.
  bool IsSkipped() const { return !company_ || ::testing::Test::IsSkipped(); }
  bool isSql() const { return GetParam() == Backend::Sql; }
  const std::string& root() const { return company_->root(); }  // ends with '/'
  void setYear(int year) { company_->setYear(year); }           // RokKsiegowy and KatalogDanych
  std::string schema() const { return company_->schema(); }     // "" in year folders
  // A second company of the same backend (another root folder / schema), e.g. for reading another
  // company's tables; opened and removed with the test.
  std::string otherCompany() { return company_->otherCompany(); }
  // The company itself: its year folders, company record and settings, program folder.
  TestCompany& company() { return *company_; }
  // The host program run on this test's company (its folder, on the server its schema) for that
  // accounting year and month, with the script's lines: what a bookkeeper's session prints.
  HostRun hostScript(const std::string& script, int year, int month);

 private:
  std::unique_ptr<TestCompany> company_;
};

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

}  // namespace platform::testing

#define KSIEGI_BOTH_BACKENDS(Fixture)                                                                  \
  INSTANTIATE_TEST_SUITE_P(                                                                            \
      , Fixture,                                                                                       \
      ::testing::Values(::platform::testing::Backend::YearFolders, ::platform::testing::Backend::Sql), \
      ::platform::testing::BackendName)
