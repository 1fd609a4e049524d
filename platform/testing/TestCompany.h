// A throw-away company for tests and benchmarks: a temporary root folder on the year-folder backend, or
// a fresh PostgreSQL schema in the database named by KSIEGI_PG; host() points at it while it lives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/HostContext.h"

namespace platform::testing {

enum class Backend { YearFolders, Sql };

class TestCompany {
 public:
  // The PostgreSQL connection text of the tests, nullptr when KSIEGI_PG is unset.
  static const char* pgConninfo();
  // Why a PostgreSQL case cannot run without it: the message its failure gives.
  static const char* pgMissing();

  // Opens the company with host() on year 2024, month 1; throws std::runtime_error when it cannot
  // (PostgreSQL asked for without KSIEGI_PG, no temporary folder).
  explicit TestCompany(Backend backend);
  ~TestCompany();  // closes, drops the schemas, removes the folders and puts host() back
  TestCompany(const TestCompany&) = delete;
  TestCompany& operator=(const TestCompany&) = delete;

  const std::string& root() const { return root_; }  // ends with '/'
  void setYear(int year);  // RokKsiegowy and KatalogDanych (the folder is not created)
  // The company's PostgreSQL schema; "" in year folders. A program run on the company (the host) names it.
  std::string schema() const { return schemas_.empty() ? std::string() : schemas_.front(); }
  // A second company of the same backend, opened and removed with this one.
  std::string otherCompany();

 private:
  Backend backend_;
  HostScope hostScope_;
  std::string tempDir_;
  std::string root_;
  std::vector<std::string> schemas_;
  std::vector<std::string> roots_;
};

}  // namespace platform::testing
