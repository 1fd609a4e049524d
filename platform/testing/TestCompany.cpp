// Throw-away companies on either backend, shared by the test fixture and the benchmarks.
#include "platform/testing/TestCompany.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/services/Firma.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/ServerConnection.h"

namespace platform::testing {

namespace {

std::string NewSchemaName() {
  static std::atomic<int> counter{0};
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return "t" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
         std::to_string(now % 100000000);
}

void DropSchema(const std::string& schema) {
  if (PGconn* conn = ServerConnection())
    PQclear(PQexec(conn, ("DROP SCHEMA IF EXISTS \"" + schema + "\" CASCADE").c_str()));
}

}  // namespace

const char* TestCompany::pgConninfo() {
  const char* pg = std::getenv("KSIEGI_PG");
  return pg && *pg ? pg : nullptr;
}

const char* TestCompany::pgMissing() {
  return "KSIEGI_PG nie jest ustawione: test na PostgreSQL nie może się odbyć (scripts/test je ustawia; same "
         "foldery lat: ctest -R FolderyLat)";
}

TestCompany::TestCompany(Backend backend) : backend_(backend) {
  if (backend_ == Backend::Sql && !pgConninfo()) throw std::runtime_error(pgMissing());
  char pattern[] = "/tmp/ksiegi-dane-XXXXXX";
  const char* dir = ::mkdtemp(pattern);
  if (!dir) throw std::runtime_error("nie można założyć folderu tymczasowego");
  tempDir_ = dir;
  root_ = otherCompany();
  host().KatalogKorzenia = root_;
  host().MiesiacKsiegowy = 1;
  setYear(2024);
}

TestCompany::~TestCompany() {
  for (const std::string& r : roots_) CloseCompanyData(r);
  for (const std::string& s : schemas_) DropSchema(s);
  std::error_code ec;
  std::filesystem::remove_all(tempDir_, ec);
}

void TestCompany::setYear(int year) {
  host().RokKsiegowy = year;
  host().KatalogDanych = root_ + std::to_string(year) + "/";
}

void TestCompany::createYear(int year) { std::filesystem::create_directories(root_ + std::to_string(year)); }

void TestCompany::createCompanyRecord() { host().oFirma = std::make_shared<Firma>(); }

void TestCompany::createCompanySettings() { host().oUstawieniaFirmy = std::make_shared<UstawieniaFirmy>(); }

void TestCompany::createProgramFolder() {
  host().KatalogProgramu = root_ + "program/";
  std::filesystem::create_directories(host().KatalogProgramu);
}

std::string TestCompany::otherCompany() {
  std::string root = tempDir_ + "/firma" + std::to_string(roots_.size() + 1) + "/";
  std::filesystem::create_directories(root);
  DataBackend backend;
  if (backend_ == Backend::Sql) {
    schemas_.push_back(NewSchemaName());
    backend = {DataBackend::Kind::Sql, pgConninfo(), schemas_.back()};
  }
  OpenCompanyData(root, backend);
  roots_.push_back(root);
  return root;
}

void EnterCompany(const std::string& root, bool countServer) {
  host().KatalogKorzenia = root;
  host().KatalogDanych = root + "2024/";
  std::filesystem::create_directories(host().KatalogDanych);
  if (countServer) CzasProcesora::liczSerwerFirmy();
}

void Wpisz(const Pola& pola) {
  for (const Pole& p : pola) FieldPut(p.kolumna, p.wartosc);
}

long long Dopisz(const Pola& pola) {
  if (!RecAppend(true)) throw std::runtime_error("Nie można dopisać wiersza: " + OstatniBladDanych());
  Wpisz(pola);
  const long long rekord = RecNo();
  RecUnlock();
  return rekord;
}

long long DopiszWiersz(std::string_view tabela, const Pola& pola, int rok) {
  KontekstZbioru obszar;
  if (!obszar.otworz(tabela, 0, rok)) {
    throw std::runtime_error("Nie można otworzyć tabeli " + std::string(tabela) + ": " + OstatniBladDanych());
  }
  return Dopisz(pola);
}

long long DopiszWierszBiezacy(std::string_view tabela, const Pola& pola, int rok) {
  const std::string cel = rok == 0 ? std::string(tabela)
                                   : host().KatalogKorzenia + std::to_string(rok) + "/" + std::string(tabela);
  if (OtworzZbior(cel) <= 0)
    throw std::runtime_error("Nie można otworzyć " + cel + ": " + OstatniBladDanych());
  return Dopisz(pola);
}

Decimal n(std::string_view tekst) { return Decimal::parse(tekst); }

}  // namespace platform::testing
