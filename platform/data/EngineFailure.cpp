// Polish descriptions of the engines' failures; the engine's words go to the log.
#include "platform/data/EngineFailure.h"

#include <sqlite3.h>

#include <cctype>
#include <initializer_list>

#include "platform/core/Text.h"
#include "platform/services/Diagnostyka.h"

namespace platform::data {
namespace {

// What a message may quote of a statement.
std::string Quoted(std::string_view statement) {
  return statement.empty() ? std::string() : " [" + Shortened(statement, 120) + "]";
}

// The frame, then the description; the engine's words and the statement in the log.
DataError Described(std::string_view frame, const std::string& description, std::string_view engineText,
                    std::string_view statement = {}) {
  std::string message = frame.empty() ? description : std::string(frame) + ": " + description;
  if (frame.empty()) message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
  Diagnostyka::zapisz(message + " [" + Shortened(engineText, 300) + "]" + Quoted(statement));
  return DataError(message);
}

// A failure with no description of its own: the user reads that it happened, the log what the engine said.
DataError Rare(std::string_view frame, std::string_view engineText, std::string_view statement = {}) {
  const std::string message =
      std::string(frame) + ": nieoczekiwany błąd bazy danych (opis w dzienniku programu)";
  Diagnostyka::zapisz(std::string(frame) + " [" + Shortened(engineText, 300) + "]" + Quoted(statement));
  return DataError(message);
}

bool Contains(std::string_view text, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts)
    if (text.find(part) != std::string_view::npos) return true;
  return false;
}

}  // namespace

DataError SqliteFailure(int code, std::string_view engineText, const std::string& path,
                        std::string_view frame, std::string_view statement) {
  auto described = [&](const std::string& description) {
    return Described(frame, description, engineText, statement);
  };
  switch (code & 0xFF) {
    case SQLITE_NOTADB:
      return described("plik " + path + " nie jest bazą danych programu (jest uszkodzony albo to inny plik)");
    case SQLITE_CORRUPT:
      return described("baza danych " + path + " jest uszkodzona; przywróć ją z kopii zapasowej");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return described("baza danych " + path + " jest zajęta przez inny program; spróbuj ponownie za chwilę");
    case SQLITE_READONLY:
      return described("baza danych " + path +
                       " jest tylko do odczytu (brak prawa zapisu do pliku albo folderu)");
    case SQLITE_CANTOPEN:
      return described("nie można otworzyć pliku bazy danych " + path +
                       " (brak pliku, folderu albo uprawnień)");
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return described("brak uprawnień do bazy danych " + path);
    case SQLITE_FULL:
      return described("brak miejsca na dysku dla bazy danych " + path);
    case SQLITE_IOERR:
      return described("błąd odczytu albo zapisu dysku w bazie danych " + path);
    case SQLITE_NOMEM:
      return described("brak pamięci dla bazy danych " + path);
    default:
      return Rare((frame.empty() ? std::string("Błąd bazy danych") : std::string(frame)) + " (" + path + ")",
                  engineText, statement);
  }
}

DataError ServerFailure(std::string_view sqlState, std::string_view engineText, std::string_view frame,
                        std::string_view statement) {
  auto described = [&](const std::string& description) {
    return Described(frame, description, engineText, statement);
  };
  const std::string_view kind = sqlState.substr(0, 2);
  if (kind == "08" || sqlState == "57P01" || sqlState == "57P02" || sqlState == "57P03")
    return described("połączenie z serwerem SQL zostało przerwane");
  if (sqlState == "40P01" || sqlState == "40001" || sqlState == "55P03")
    return described(
        "serwer SQL przerwał operację, bo inny użytkownik zmieniał te same dane; spróbuj ponownie");
  if (sqlState == "57014") return described("serwer SQL przerwał zbyt długą operację");
  if (kind == "53") return described("serwerowi SQL brakuje miejsca na dysku albo pamięci");
  if (sqlState == "42501") return described("brak uprawnień do danych firmy na serwerze SQL");
  if (sqlState == "25P02")
    return described("operacja na serwerze SQL przerwana przez wcześniejszy błąd transakcji");
  if (sqlState == "22012") return described("dzielenie przez zero w zapytaniu");
  if (sqlState == "22003") return described("liczba w zapytaniu jest poza zakresem");
  return Rare(frame.empty() ? "Błąd serwera SQL" : frame, engineText, statement);
}

DataError ConnectionFailure(std::string_view engineText, const std::string& target) {
  const std::string frame = "Nie można połączyć się z serwerem SQL" + (target.empty() ? "" : " " + target);
  if (Contains(engineText, {"Connection refused", "No such file or directory"}))
    return Described(frame, "serwer nie przyjmuje połączeń pod tym adresem (czy działa?)", engineText);
  if (Contains(engineText, {"could not translate host name", "Name or service not known"}))
    return Described(frame, "nieznana nazwa serwera", engineText);
  if (Contains(engineText, {"timeout expired", "timed out"}))
    return Described(frame, "serwer nie odpowiada", engineText);
  if (Contains(engineText, {"password", "authentication failed", "pg_hba.conf"}))
    return Described(frame, "serwer odmówił dostępu (użytkownik albo hasło)", engineText);
  if (Contains(engineText, {"role \""}))
    return Described(frame, "serwer nie zna tego użytkownika", engineText);
  if (Contains(engineText, {"database \""}))
    return Described(frame, "na serwerze nie ma tej bazy danych", engineText);
  if (Contains(engineText,
               {"invalid connection option", "missing \"=\"", "invalid URI", "unterminated quoted"}))
    return Described(frame, "niepoprawny opis połączenia (--pg)", engineText);
  return Rare(frame, engineText);
}

}  // namespace platform::data
