// The SQLite file of a year folder (or of a company's root folder) as found on disk. A file that is
// there but empty, damaged, another program's or holds no table is refused with a Polish message and
// never made again in its place: a year whose file was cut to 0 bytes would otherwise open as an empty
// year and take new rows while its documents are gone. A new file is made whole under a temporary name
// and then linked under its own, so a crash never leaves half a file that would be taken for damage.
// Internal to the data layer.
#pragma once

#include <string>

struct sqlite3;

namespace platform::data {

// Before opening an existing file: throws DataError when it is empty.
void CheckDatabaseFileOnDisk(const std::string& path);
// After opening it: throws DataError when it is not a database, is damaged, cannot be written, or holds
// no table without being one this program made.
void CheckOpenedDatabaseFile(sqlite3* db, const std::string& path);
// A new empty database at path, marked as this program's; nothing when a file is already there (another
// process made it meanwhile). Throws DataError when it cannot be made.
void MakeDatabaseFile(const std::string& path);

}  // namespace platform::data
