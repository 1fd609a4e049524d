// What a backup copies and a restore puts back: the files of the root data folder (a year folder's
// SQLite database through the online backup API, so that a copy taken while it is open is whole) and, on
// the SQL server, the company's schema as pg_dump writes it in one snapshot. The lock, WAL and journal
// files beside a database belong to the running programs and are never copied.
#pragma once

#include <functional>
#include <string>

#include "platform/data/DataSession.h"
#include "serwer/ArchiwumKopii.h"

namespace serwer {

// The files and schema of the company under root into the archive (their snapshots made in robocze,
// which the caller removes afterwards). Throws BladKopii.
void DodajDaneDoKopii(const std::string& root, const platform::DataBackend& dane, ZapisArchiwum& archiwum,
                      const std::string& robocze);

// Calls fn with the path under root ('/'-separated) and the full path of every file that belongs to the
// company's data.
void PlikiDanych(const std::string& root,
                 const std::function<void(const std::string&, const std::string&)>& fn);

// A SQLite database copied page by page through the online backup API from zrodlo into cel (made when
// missing), in one transaction of each: a copy never holds half of a write. Throws BladKopii.
void KopiujBazeSQLite(const std::string& zrodlo, const std::string& cel);

// The database file's own name in a folder.
bool JestBazaSQLite(const std::string& sciezka);

// Whether the file is no SQLite database any more (its header unreadable, as after a disk's damage): no
// copy can be written over it page by page.
bool BazaNieczytelna(const std::string& sciezka);

}  // namespace serwer
