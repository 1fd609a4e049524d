// Checks of a database file found on disk and the making of a new one.
#include "platform/data/DatabaseFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/SystemError.h"
#include "platform/data/DataLayer.h"
#include "platform/data/EngineFailure.h"

namespace platform::data {
namespace {

namespace fs = std::filesystem;

constexpr int kApplicationId = 0x4B534731;  // "KSG1" in the file's header: a database this program made

const char* const kLost =
    ": dane, które w nim były, zostały utracone. Przywróć plik z kopii zapasowej; program nie "
    "zakłada go od nowa.";

// The file's folder written to disk, so that a new name survives a power failure.
void SyncFolder(const std::string& path) {
  const int fd = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Only a file that is there with zero bytes is refused; when its size cannot be read (no such
// file, say), the check passes silently. SQLite itself opens a zero-byte file without complaint,
// as a database with no tables.
void CheckDatabaseFileOnDisk(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (!ec && size == 0) throw DataError("Plik bazy danych " + path + " jest pusty (0 bajtów)" + kLost);
}

void CheckOpenedDatabaseFile(sqlite3* db, const std::string& path) {
  // SQLite may open a write-protected file read-only even when asked for writing, so a successful
  // open proves nothing about the right to write.
  if (sqlite3_db_readonly(db, "main") == 1)
    throw DataError(
        "Baza danych " + path +
        " jest tylko do odczytu (brak prawa zapisu do pliku albo jego folderu): firmy nie można otworzyć "
        "do pracy.");
  sqlite3_stmt* stmt = nullptr;
  // Opening reads lazily, so a file that is no database may fail only at this first query. Both
  // numbers come in one row.
  int rc =
      sqlite3_prepare_v2(db,
                         "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table'), application_id "
                         "FROM pragma_application_id()",
                         -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    // Copied before the finalize, as the engine's message lasts only until a later call on the
    // connection.
    const std::string engine = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    throw SqliteFailure(sqlite3_errcode(db), engine, path, "Nie można otworzyć bazy danych");
  }
  const long long tables = sqlite3_column_int64(stmt, 0);
  const int mark = sqlite3_column_int(stmt, 1);
  sqlite3_finalize(stmt);
  // A file fresh from MakeDatabaseFile has 0 tables but carries the mark, and passes; so does one
  // with tables and no mark. Only 0 tables without the mark is refused.
  if (tables == 0 && mark != kApplicationId)
    throw DataError("Plik bazy danych " + path + " nie zawiera żadnej tabeli" + kLost);
}

void MakeDatabaseFile(const std::string& path) {
  // Built beside the target, so that the link stays within one file system; the process number
  // keeps two processes' files apart.
  const std::string temporary = path + ".nowy-" + std::to_string(::getpid());
  ::unlink(temporary.c_str());
  auto fail = [&](const std::string& why) {
    ::unlink(temporary.c_str());
    return DataError("Nie można założyć pliku bazy danych " + path + ": " + why);
  };
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    // Writing the mark also gives the file its first page, so it is no longer zero bytes long.
    rc = sqlite3_exec(db, ("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str(), nullptr,
                      nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    // The handle may be null when the open fails; code and message are taken before the close
    // frees it.
    const int code = db ? sqlite3_errcode(db) : rc;
    const std::string engine = db ? sqlite3_errmsg(db) : "";
    sqlite3_close(db);
    ::unlink(temporary.c_str());
    throw SqliteFailure(code, engine, path, "Nie można założyć nowego pliku bazy danych");
  }
  sqlite3_close(db);
  // Linked, not renamed: a file another process made under the name meanwhile is kept.
  if (::link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST) {
    // Kept at once, since later calls may overwrite errno.
    const int linkError = errno;
    std::error_code ec;
    if (linkError != EPERM && linkError != ENOTSUP && linkError != EOPNOTSUPP)
      throw fail(SystemErrorText(linkError));
    if (!fs::exists(path, ec)) fs::rename(temporary, path, ec);  // a file system without links
    if (ec) throw fail(SystemErrorText(ec.value()));
  }
  ::unlink(temporary.c_str());
  SyncFolder(path);
}

}  // namespace platform::data
