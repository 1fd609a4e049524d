// The company's data read for a copy and written back from one.
#include "serwer/KopiaDanych.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "platform/services/Proces.h"

namespace fs = std::filesystem;

namespace serwer {

namespace {

struct ZamknijSQLite {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Polaczenie = std::unique_ptr<sqlite3, ZamknijSQLite>;

Polaczenie OtworzSQLite(const std::string& sciezka, int flagi) {
  sqlite3* db = nullptr;
  const int wynik = sqlite3_open_v2(sciezka.c_str(), &db, flagi, nullptr);
  Polaczenie p(db);
  if (wynik != SQLITE_OK) {
    throw BladKopii("Nie można otworzyć bazy danych " + sciezka + ": " +
                    (db ? sqlite3_errmsg(db) : sqlite3_errstr(wynik)));
  }
  sqlite3_busy_timeout(db, 10000);
  return p;
}

bool PlikSilnika(const std::string& nazwa) {
  for (const char* koncowka : {"-locks", "-wal", "-shm", "-journal"}) {
    if (nazwa.ends_with(std::string(platform::kDatabaseFileName) + koncowka)) return true;
  }
  return false;
}

// A folder reached through a link is not walked into (it may lead anywhere, back up the tree too): one
// that leads out of the data folder would be missing from the copy, which is then refused.
void OdmowDowiazanNaZewnatrz(const std::string& root) {
  std::error_code ec;
  std::string korzen = fs::canonical(root, ec).string();
  if (ec) return;  // the walk of the data reports it
  if (!korzen.ends_with('/')) korzen += '/';
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), koniec;
  for (; !ec && it != koniec; it.increment(ec)) {
    std::error_code typ;
    if (!it->is_symlink(typ) || !it->is_directory(typ)) continue;
    const std::string cel = fs::canonical(it->path(), typ).string() + "/";
    if (typ || !cel.starts_with(korzen)) {
      throw BladKopii("Katalog " + it->path().string() +
                      " jest dowiązaniem do katalogu spoza katalogu danych " + root +
                      ": kopia nie objęłaby jego plików.");
    }
  }
}

}  // namespace

bool JestBazaSQLite(const std::string& sciezka) {
  return fs::path(sciezka).filename() == platform::kDatabaseFileName;
}

bool BazaNieczytelna(const std::string& sciezka) {
  sqlite3* db = nullptr;
  const int otwarcie = sqlite3_open_v2(sciezka.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const Polaczenie p(db);
  if (otwarcie != SQLITE_OK) return otwarcie == SQLITE_NOTADB || otwarcie == SQLITE_CORRUPT;
  sqlite3_busy_timeout(db, 10000);
  // A busy or otherwise failing database is no damaged one: that is for the copy to report.
  const int wynik = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  return wynik == SQLITE_NOTADB || wynik == SQLITE_CORRUPT;
}

void PlikiDanych(const std::string& root,
                 const std::function<void(const std::string&, const std::string&)>& fn) {
  std::error_code ec;
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), koniec;
  if (ec) throw BladKopii("Nie można odczytać katalogu danych " + root + ".");
  for (; it != koniec; it.increment(ec)) {
    if (ec) throw BladKopii("Nie można odczytać katalogu danych " + root + ".");
    if (!it->is_regular_file(ec) || PlikSilnika(it->path().filename().string())) continue;
    fn(it->path().lexically_relative(root).generic_string(), it->path().string());
  }
  if (ec) throw BladKopii("Nie można odczytać katalogu danych " + root + ".");
}

void KopiujBazeSQLite(const std::string& zrodlo, const std::string& cel) {
  Polaczenie z = OtworzSQLite(zrodlo, SQLITE_OPEN_READWRITE);
  Polaczenie c = OtworzSQLite(cel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  sqlite3_backup* kopia = sqlite3_backup_init(c.get(), "main", z.get(), "main");
  if (!kopia) throw BladKopii("Nie można skopiować bazy danych " + zrodlo + ": " + sqlite3_errmsg(c.get()));
  int wynik = SQLITE_OK;
  // All pages in one step: one read transaction of the source, one write of the target. A writer that
  // keeps either busy for half a minute fails the copy rather than hang it.
  for (int proba = 0; proba < 600; ++proba) {
    wynik = sqlite3_backup_step(kopia, -1);
    if (wynik != SQLITE_BUSY && wynik != SQLITE_LOCKED) break;
    sqlite3_sleep(50);
  }
  sqlite3_backup_finish(kopia);
  if (wynik != SQLITE_DONE)
    throw BladKopii("Nie można skopiować bazy danych " + zrodlo + ": " + sqlite3_errstr(wynik));
}

void DodajDaneDoKopii(const std::string& root, const platform::DataBackend& dane, ZapisArchiwum& archiwum,
                      const std::string& robocze) {
  OdmowDowiazanNaZewnatrz(root);
  PlikiDanych(root, [&](const std::string& wzgledna, const std::string& sciezka) {
    if (!JestBazaSQLite(sciezka)) {
      archiwum.dodaj("Dane/" + wzgledna, sciezka);
      return;
    }
    const fs::path kopia = fs::path(robocze) / "Dane" / wzgledna;
    std::error_code ec;
    fs::create_directories(kopia.parent_path(), ec);
    KopiujBazeSQLite(sciezka, kopia.string());
    archiwum.dodaj("Dane/" + wzgledna, kopia.string());
  });
  if (dane.kind != platform::DataBackend::Kind::Sql) return;
  const std::string zrzut = (fs::path(robocze) / "schemat.sql").string();
  const platform::WynikProgramu wynik = platform::WykonajProgram(
      "pg_dump", {"--format=plain", "--no-owner", "--no-privileges", "--schema=\"" + dane.schema + "\"",
                  "--file=" + zrzut, "--dbname=" + dane.conninfo});
  if (wynik.kod != 0)
    throw BladKopii("Nie można skopiować danych z serwera SQL (schemat " + dane.schema + ", " +
                    platform::OpisZakonczenia("pg_dump", wynik) + ").");
  archiwum.dodaj(kZrzutSQL, zrzut);
}

}  // namespace serwer
