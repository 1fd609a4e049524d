// The storage engines' failures as a bookkeeper reads them: the common ones (a file that is no database
// or is damaged, a database busy or read-only, a full disk, a server out of reach or gone, a refused
// login) in Polish, the rare ones as an unexpected failure after the Polish frame; the engine's own words
// (and the statement) are written to the log only. Internal to the data layer.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/DataLayer.h"

namespace platform::data {

// frame: what was being done ("Nie można zapisać zmian"); "" for the description alone. statement: the
// SQL that failed, only logged.
// A failure of SQLite (its result code) on the database file at path.
DataError SqliteFailure(int code, std::string_view engineText, const std::string& path,
                        std::string_view frame, std::string_view statement = {});
// A failure of a statement on the server, by its SQLSTATE.
DataError ServerFailure(std::string_view sqlState, std::string_view engineText, std::string_view frame,
                        std::string_view statement = {});
// A connection to the server that could not be made; target names the server ("127.0.0.1:5432, baza x").
DataError ConnectionFailure(std::string_view engineText, const std::string& target);

}  // namespace platform::data
