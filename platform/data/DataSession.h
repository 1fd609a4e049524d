// Where a company's data are kept: in year folders (a SQLite database per year folder under the root
// data folder, plus one in the root folder for the company-wide tables; the default) or on the SQL
// server (PostgreSQL: one schema per company, all years of a table in one table with ROK and ID; tables
// marked LOCAL in the dictionary stay in the year folders).
//
// Usage:
//   platform::OpenCompanyData("/dane/firma1/", {});                         // year folders
//   platform::OpenCompanyData("/dane/firma2/", {DataBackend::Kind::Sql, "host=... dbname=...", "firma2"});
//   host().KatalogKorzenia = "/dane/firma1/"; host().KatalogDanych = "/dane/firma1/2024/";
//   host().RokKsiegowy = 2024;
//   OtworzZbior("DZIENNIK") ...
// The data layer reads the current company and year from host() at each call: the company is
// KatalogKorzenia, the year the name of the KatalogDanych folder (else RokKsiegowy). A root folder never
// opened with OpenCompanyData is kept in year folders. Tables are created from the dictionary on first
// use.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The SQLite database of a folder: of the company's root folder (company-wide tables) or of a year's.
inline constexpr const char* kDatabaseFileName = "ksiegi.sqlite";

struct DataBackend {
  enum class Kind { YearFolders, Sql };
  Kind kind = Kind::YearFolders;
  std::string conninfo;  // libpq connection string (Sql)
  std::string schema;    // the company's schema: letters, digits and '_' (Sql)
};

// Registers how the company under that root data folder is kept. Connections open on first use.
void OpenCompanyData(const std::string& rootFolder, const DataBackend& backend = {});
// How the company under that root data folder is kept (year folders when it was never registered).
DataBackend CompanyBackend(const std::string& rootFolder);
// Closes the work areas, queries and connections of that company ("": of every company), releasing
// their locks; unwritten changes of locked rows are written first. The company stays registered.
void CloseCompanyData(const std::string& rootFolder = {});
// In a child process after fork(): forgets the parent's connections, work areas, locks and transaction
// without closing them (they belong to the parent). The child opens its own on next use.
void ForgetDataAfterFork();

// Whether the table (an alias of the dictionary) exists now for the current company and year; nothing
// is made by asking.
bool TableExists(std::string_view alias);

// The claim of a company on its schema of the SQL server, kept as the schema's comment: "" when the
// schema bears none. ClaimServerSchema writes it; ServerSchemaHasTables tells whether the schema already
// holds tables. For a company registered on the SQL server; DataError when it cannot be reached.
std::string ServerSchemaClaim(const std::string& rootFolder);
void ClaimServerSchema(const std::string& rootFolder, const std::string& claim);
bool ServerSchemaHasTables(const std::string& rootFolder);

// The folder's path with '/' separators and a trailing '/' ("C:\\a\\b" and "/a/b" alike).
std::string NormalizeFolder(std::string folder);

}  // namespace platform
