// Opening a company for the host.
#include "platform/host/CompanyData.h"

#include <filesystem>
#include <stdexcept>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/host/HostOptions.h"
#include "platform/services/HostContext.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// A schema name of letters, digits and '_' made from the folder's name.
std::string schemaOf(const std::string& root) {
  std::string name = Lower(fs::path(root).parent_path().filename().string());
  for (char& c : name) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) c = '_';
  }
  return name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) ? "firma_" + name : name;
}

// The country list is the deliverables' own data (Podstawy's KrajRekord); the host only asks for it, and
// a host run without Podstawy makes the company without it.
void fillCountries() {
  if (!ClassRegistry::hasClassMethod("KrajRekord", "wypelnijTabele")) return;
  if (!ClassRegistry::tryCallClassMethod("KrajRekord", "wypelnijTabele", {}, false).toLogical()) {
    throw std::runtime_error("Nie można wypełnić tabeli krajów KRAJ nowej firmy w " + host().KatalogKorzenia);
  }
}

void createTables(std::ostream& out) {
  int created = 0;
  for (const TableDef* table : DataDictionary::instance().tables()) {
    ZachowajObszar keep;
    if (OtworzZbior(table->name) <= 0) {
      throw std::runtime_error("Nie można założyć tabeli " + table->name + ": " + OstatniBladDanych());
    }
    ZamknijZbior();
    ++created;
  }
  fillCountries();
  out << "Założono nową firmę (" << created << " tabel) w " << host().KatalogKorzenia << '\n';
}

}  // namespace

void OpenCompany(const HostOptions& options, std::ostream& out) {
  const Date today = Date::today();
  const int year = options.year ? options.year : today.year();
  const int month = options.month ? options.month : today.month();
  const std::string root = NormalizeFolder(fs::absolute(options.company).string());
  std::error_code ec;
  const bool fresh = !fs::exists(root, ec) || fs::is_empty(root, ec);
  fs::create_directories(root + std::to_string(year), ec);
  if (ec) throw std::runtime_error("Nie można utworzyć folderu danych " + root + ": " + ec.message());

  DataBackend backend;
  if (!options.pg.empty()) {
    backend = {DataBackend::Kind::Sql, options.pg, options.schema.empty() ? schemaOf(root) : options.schema};
  }
  OpenCompanyData(root, backend);
  host().KatalogKorzenia = root;
  host().RokKsiegowy = year;
  host().MiesiacKsiegowy = month;
  host().KatalogDanych = root + std::to_string(year) + "/";
  if (fresh) createTables(out);
  WczytajDaneFirmy();
}

}  // namespace platform
