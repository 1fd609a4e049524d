// A throw-away company for tests and benchmarks: a temporary root folder on the year-folder backend, or
// a fresh PostgreSQL schema in the database named by KSIEGI_PG; host() points at it while it lives.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/data/Column.h"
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
  void setYear(int year);        // RokKsiegowy and KatalogDanych (the folder is not created)
  void createYear(int year);     // the year's folder under root()
  void createCompanyRecord();    // an empty company record in host() (oFirma)
  void createCompanySettings();  // empty company settings in host() (oUstawieniaFirmy)
  // A program folder of the company's own (KatalogProgramu) for the program's settings.
  void createProgramFolder();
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

// host() on a company of root() or otherCompany() in its year 2024, the year's folder made; with
// countServer, the CPU measured from now on is that company's server process's (PostgreSQL here).
void EnterCompany(const std::string& root, bool countServer);

// A column and its value for the row helpers: {kolumny::KLIENT::NAZWA_SKR, "ABC"}.
struct Pole {
  Pole(const Column& k, Value w) : kolumna(k), wartosc(std::move(w)) {}
  std::reference_wrapper<const Column> kolumna;
  Value wartosc;
};
// The columns of a row, written in their order (a column given twice keeps the later value); a list
// so that a fixture can add a test's own columns to its usual ones.
using Pola = std::vector<Pole>;

// Puts the columns given into the selected work area's current row, which the caller has locked.
void Wpisz(const Pola& pola);
// Appends a row to the selected work area with the columns given and answers its record number; the
// area stays on the new row, unlocked. Throws std::runtime_error when the row cannot be written.
long long Dopisz(const Pola& pola);
// Appends a row to the table (an alias, a year-folder path, or the table of year rok) and answers its
// record number; the table is closed and the caller's area selected again. The one way tests add a row.
long long DopiszWiersz(std::string_view tabela, const Pola& pola, int rok = 0);
// DopiszWiersz for the row the code under test reads or edits next as the current row: the table stays
// open in an area of its own, selected on the new row, unlocked, until the test closes it or ends.
long long DopiszWierszBiezacy(std::string_view tabela, const Pola& pola, int rok = 0);

// An amount written as the tests write it, n("1234.56"), or as a row read back as text gives it.
Decimal n(std::string_view tekst);

}  // namespace platform::testing
