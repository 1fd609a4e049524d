// The both-backends fixture: a temporary company per test, in year folders or in a fresh PostgreSQL
// schema.
#include "platform/testing/DataTest.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace platform::testing {
namespace {

const char* PgConninfo() {
  const char* pg = std::getenv("KSIEGI_PG");
  return pg && *pg ? pg : nullptr;
}

std::string NewSchemaName() {
  static std::atomic<int> counter{0};
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return "t" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(now % 100000000);
}

void DropSchema(const std::string& schema) {
  PGconn* conn = PQconnectdb(PgConninfo());
  if (PQstatus(conn) == CONNECTION_OK) {
    PQclear(PQexec(conn, "SET client_min_messages TO warning"));
    PGresult* r = PQexec(conn, ("DROP SCHEMA IF EXISTS \"" + schema + "\" CASCADE").c_str());
    PQclear(r);
  }
  PQfinish(conn);
}

}  // namespace

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sql ? "Postgres" : "FolderyLat";
}

void DataTest::AddTables(std::string_view dictionaryText) {
  DataDictionary::global().addText(dictionaryText, "tabele testu");
}

std::string DataTest::otherCompany() {
  std::string root = tempDir_ + "/firma" + std::to_string(roots_.size() + 1) + "/";
  std::filesystem::create_directories(root);
  DataBackend backend;
  if (isSql()) {
    schemas_.push_back(NewSchemaName());
    backend = {DataBackend::Kind::Sql, PgConninfo(), schemas_.back()};
  }
  OpenCompanyData(root, backend);
  roots_.push_back(root);
  return root;
}

void DataTest::SetUp() {
  if (isSql() && !PgConninfo()) GTEST_SKIP() << "KSIEGI_PG nie jest ustawione: test na PostgreSQL pominięty";
  hostScope_ = std::make_unique<HostScope>();
  char pattern[] = "/tmp/ksiegi-dane-XXXXXX";
  const char* dir = ::mkdtemp(pattern);
  ASSERT_NE(dir, nullptr);
  tempDir_ = dir;
  root_ = otherCompany();
  host().KatalogKorzenia = root_;
  host().MiesiacKsiegowy = 1;
  setYear(2024);
}

void DataTest::setYear(int year) {
  host().RokKsiegowy = year;
  host().KatalogDanych = root_ + std::to_string(year) + "/";
}

void DataTest::TearDown() {
  if (tempDir_.empty()) return;
  for (const std::string& r : roots_) CloseCompanyData(r);
  for (const std::string& s : schemas_) DropSchema(s);
  std::error_code ec;
  std::filesystem::remove_all(tempDir_, ec);
  hostScope_.reset();
}

}  // namespace platform::testing
