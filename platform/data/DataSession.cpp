// The registry of companies and their open databases: which backend keeps a company, which SQLite file
// or server schema holds a table of a year.
#include "platform/data/DataSession.h"

#include <filesystem>
#include <map>
#include <memory>

#include "platform/core/SystemError.h"
#include "platform/core/Text.h"
#include "platform/data/Areas.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/EngineFailure.h"
#include "platform/data/PostgresDatabase.h"
#include "platform/data/SqliteDatabase.h"
#include "platform/data/Storage.h"
#include "platform/services/HostContext.h"

namespace platform {
namespace {

// The entry outlives its connection: CloseCompanyData resets only `server`, so the backend
// settings stay and the next Server() call connects again with them.
struct Company {
  DataBackend backend;
  std::unique_ptr<data::PostgresDatabase> server;
};

// Owns the open connections. The keys are plain text in the form NormalizeFolder gives (forward
// slashes, a slash at the end), so one folder spelled two ways finds one entry. Others hold bare
// pointers into these objects, as Location::db does.
struct Registry {
  std::map<std::string, Company> companies;                            // by root folder
  std::map<std::string, std::unique_ptr<data::SqliteDatabase>> files;  // by file path
};

Registry& registry() {
  static Registry r;
  return r;
}

// False for an empty text, so a caller may hand an accepted one to std::stoi once it has also
// bounded the length.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "/a/b/2024/" -> ("/a/b/", "2024")
std::pair<std::string, std::string> SplitLast(const std::string& folder) {
  // Only '/' is recognised, so callers normalize the folder first. A folder without a slash
  // inside, such as "2024/", gives ("", "2024").
  std::string f = folder;
  if (!f.empty() && f.back() == '/') f.pop_back();
  size_t slash = f.rfind('/');
  if (slash == std::string::npos) return {"", f};
  return {f.substr(0, slash + 1), f.substr(slash + 1)};
}

// Connects on first use and then returns the same object. operator[] would add an entry for an
// unknown root, so callers ask CompanyIsSql first.
data::Database& Server(const std::string& root) {
  Company& c = registry().companies[root];
  if (!c.server) c.server = std::make_unique<data::PostgresDatabase>(c.backend.conninfo, c.backend.schema);
  return *c.server;
}

// One connection per path: a file already open is returned without looking at the disk. Null means
// that the file is missing and `create` was false. `folder` must end with a slash, since the file
// name is simply appended.
data::Database* File(const std::string& folder, bool create) {
  namespace fs = std::filesystem;
  std::string path = folder + kDatabaseFileName;
  auto& files = registry().files;
  auto it = files.find(path);
  if (it != files.end()) return it->second.get();
  std::error_code ec;
  const bool exists = fs::exists(path, ec);
  // A failed check is not the same as a missing file; taking it for one would go on to create a
  // database where one may already exist.
  if (ec)
    throw DataError("Nie można sprawdzić pliku bazy danych " + path + ": " + SystemErrorText(ec.value()));
  if (!exists) {
    if (!create) return nullptr;
    fs::create_directories(folder, ec);
    if (ec)
      throw DataError("Nie można utworzyć katalogu danych " + folder + ": " + SystemErrorText(ec.value()));
    data::MakeDatabaseFile(path);
  }
  auto db = std::make_unique<data::SqliteDatabase>(path);
  return files.emplace(path, std::move(db)).first->second.get();
}

}  // namespace

std::string NormalizeFolder(std::string folder) {
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  // An empty folder stays empty; adding a slash would turn "not given" into the file system's
  // root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Looks in the catalogue without going through Locate, which would call ensureTable first. With
// `create` false a missing year folder or file is not made, and the answer is false.
bool TableExists(std::string_view alias) {
  const TableDef& def = XdlTable(alias);
  const std::string root = data::CurrentRoot();
  data::Database* db = nullptr;
  if (def.sql && data::CompanyIsSql(root)) {
    db = &Server(root);
  } else {
    db = File(def.home == TableHome::YearFolder ? root + std::to_string(data::CurrentYear()) + "/" : root,
              false);
  }
  if (!db) return false;
  const std::string sql =
      db->isServer() ? "SELECT 1 FROM pg_tables WHERE schemaname = current_schema() AND tablename = $1"
                     : "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
  // The server's lookup compares exactly, so the name is lowered for it; SQLite's ignores case
  // through COLLATE NOCASE.
  return db->query(sql, {Value(db->isServer() ? Lower(def.name) : def.name)})->next();
}

namespace {
// The check comes before Server(), which would otherwise register an unknown root as a company.
data::Database& CompanyServer(const std::string& rootFolder) {
  const std::string root = NormalizeFolder(rootFolder);
  if (!data::CompanyIsSql(root)) throw DataError("Firma w " + root + " nie jest zapisana na serwerze SQL");
  return Server(root);
}
}  // namespace

// The claim is kept as the comment on the company's schema. A schema without a comment gives an
// empty text, through coalesce.
std::string ServerSchemaClaim(const std::string& rootFolder) {
  auto claim = CompanyServer(rootFolder)
                   .query(
                       "SELECT coalesce(obj_description(oid, 'pg_namespace'), '') FROM pg_namespace WHERE "
                       "nspname = current_schema()",
                       {});
  return claim->next() ? claim->get(0, nullptr).toText() : std::string();
}

void ClaimServerSchema(const std::string& rootFolder, const std::string& claim) {
  data::Database& server = CompanyServer(rootFolder);
  auto schema = server.query("SELECT current_schema()", {});
  if (!schema->next()) throw DataError("Serwer SQL nie podał schematu firmy w " + rootFolder);
  // COMMENT takes no parameters: the text goes in as a literal, its quotes doubled.
  server.execute("COMMENT ON SCHEMA " + server.quoteIdent(schema->get(0, nullptr).toText()) + " IS " +
                     server.literal(Value(claim)),
                 {});
}

bool ServerSchemaHasTables(const std::string& rootFolder) {
  return CompanyServer(rootFolder)
      .query("SELECT 1 FROM pg_tables WHERE schemaname = current_schema() LIMIT 1", {})
      ->next();
}

// Records the backend without connecting; File() and Server() open databases when they are first
// needed. Repeating the call with the same settings changes nothing, so open areas survive it.
// Different settings close what was open under the old ones first.
void OpenCompanyData(const std::string& rootFolder, const DataBackend& backend) {
  std::string root = NormalizeFolder(rootFolder);
  // An empty root must stop here, because CloseCompanyData takes it to mean every company.
  if (root.empty()) throw DataError("Nie podano katalogu danych firmy");
  auto& companies = registry().companies;
  auto it = companies.find(root);
  if (it != companies.end()) {
    const DataBackend& old = it->second.backend;
    if (old.kind == backend.kind && old.conninfo == backend.conninfo && old.schema == backend.schema) return;
    CloseCompanyData(root);
  }
  companies[root].backend = backend;
}

// An empty folder closes all companies. The order matters: work areas go first, then
// ForgetDatabase is told of each database, and only then is the connection destroyed, as both
// still refer to it.
void CloseCompanyData(const std::string& rootFolder) {
  std::string root = rootFolder.empty() ? std::string() : NormalizeFolder(rootFolder);
  data::CloseAreasOf(root);
  auto& r = registry();
  for (auto it = r.files.begin(); it != r.files.end();) {
    // The slash ending the root keeps neighbours apart: "/d/firma/" matches "/d/firma/2024/..."
    // but not "/d/firma2/...".
    if (root.empty() || it->first.compare(0, root.size(), root) == 0) {
      data::ForgetDatabase(*it->second);
      it = r.files.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [companyRoot, company] : r.companies) {
    if ((root.empty() || companyRoot == root) && company.server) {
      data::ForgetDatabase(*company.server);
      company.server.reset();
    }
  }
}

// For the child process after a fork. release() drops each pointer without running the destructor,
// so the child does not close a connection it shares with the parent. The companies keep their
// settings, and the child opens connections of its own at the next use.
void ForgetDataAfterFork() {
  data::ForgetAreas();
  auto& r = registry();
  for (auto& [path, db] : r.files) {
    db->abandon();
    db.release();  // NOLINT: the parent owns the connection
  }
  // The released entries now hold null, which File() would return as an open database.
  r.files.clear();
  for (auto& [root, company] : r.companies) {
    if (company.server) {
      company.server->abandon();
      company.server.release();  // NOLINT: the parent owns the connection
    }
  }
}

namespace data {

// KatalogKorzenia wins; otherwise the root is the parent of the year folder, so "D:\Firma\2023"
// gives "D:/Firma/".
std::string CurrentRoot() {
  const HostContext& h = host();
  if (!h.KatalogKorzenia.empty()) return NormalizeFolder(h.KatalogKorzenia);
  if (!h.KatalogDanych.empty()) return SplitLast(NormalizeFolder(h.KatalogDanych)).first;
  throw DataError("Nie wskazano katalogu danych firmy");
}

// A data folder named by a number decides before RokKsiegowy: "D:/Firma/2023/" gives 2023. The
// limit of four digits also keeps std::stoi within range.
int CurrentYear() {
  const HostContext& h = host();
  if (!h.KatalogDanych.empty()) {
    std::string last = SplitLast(NormalizeFolder(h.KatalogDanych)).second;
    if (AllDigits(last) && last.size() <= 4) return std::stoi(last);
  }
  if (h.RokKsiegowy > 0) return h.RokKsiegowy;
  throw DataError("Nie wskazano roku księgowego");
}

}  // namespace data

// An unregistered folder gets a default DataBackend and is not added to the registry.
DataBackend CompanyBackend(const std::string& rootFolder) {
  auto& companies = registry().companies;
  auto it = companies.find(NormalizeFolder(rootFolder));
  return it != companies.end() ? it->second.backend : DataBackend{};
}

namespace data {

// `root` must already be normalized, as it is compared with the keys as it stands.
bool CompanyIsSql(const std::string& root) {
  auto& companies = registry().companies;
  auto it = companies.find(root);
  return it != companies.end() && it->second.backend.kind == DataBackend::Kind::Sql;
}

// Settles where a table lives. The server is used only when both the table and the company are
// SQL; a table without `sql` stays in a file even for a server company. `db` is null when the file
// is missing and `create` is false. The result keeps a pointer to `def`, which must outlive it.
Location Locate(const TableDef& def, const std::string& rootFolder, int year, bool create) {
  Location loc;
  loc.def = &def;
  loc.table = def.name;
  loc.root = NormalizeFolder(rootFolder);
  bool yearly = def.home == TableHome::YearFolder;
  loc.year = yearly ? year : 0;
  if (yearly && year <= 0) throw DataError("Nie wskazano roku dla tabeli " + def.name);
  if (def.sql && CompanyIsSql(loc.root)) {
    loc.db = &Server(loc.root);
    // On the server all years share one table, so the rows must be narrowed by year; in files the
    // folder has already done that.
    loc.yearScoped = yearly;
  } else {
    std::string folder = yearly ? loc.root + std::to_string(year) + "/" : loc.root;
    loc.db = File(folder, create);
  }
  if (loc.db && !def.work) loc.db->ensureTable(def);  // a work table is made at each open
  return loc;
}

Location LocateAlias(std::string_view alias) {
  const TableDef& def = XdlTable(alias);
  return Locate(def, CurrentRoot(), def.home == TableHome::YearFolder ? CurrentYear() : 0);
}

// "D:\Firma\2023\DZIENNIK" splits into root "D:/Firma/", year 2023 and table DZIENNIK. When the
// last folder is not exactly four digits, the whole folder is taken as the root, with the current
// year for a yearly table. A bare name is treated as an alias.
Location LocatePath(std::string_view pathText) {
  std::string path(pathText);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  if (size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  const TableDef& def = XdlTable(name);
  if (folder.empty()) return LocateAlias(name);
  auto [parent, last] = SplitLast(folder);
  if (AllDigits(last) && last.size() == 4) return Locate(def, parent, std::stoi(last));
  return Locate(def, folder, def.home == TableHome::YearFolder ? CurrentYear() : 0);
}

Database& DefaultDatabase() {
  std::string root = CurrentRoot();
  if (CompanyIsSql(root)) return Server(root);
  // With `create` true File() returns a database or throws, so the dereference never meets null.
  return *File(root + std::to_string(CurrentYear()) + "/", true);
}

// Visits only databases already open and connects to none. `fn` must not close company data: that
// erases entries of the map being walked.
void ForEachDatabase(const std::function<void(Database&)>& fn) {
  for (auto& [path, db] : registry().files) fn(*db);
  for (auto& [root, c] : registry().companies) {
    if (c.server) fn(*c.server);
  }
}

}  // namespace data
}  // namespace platform
