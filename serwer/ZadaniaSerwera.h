// The server program's scheduled tasks (ZADANIA): each active task runs once a day at its time (CZAS),
// a time missed while the server was off runs once at its next look, and its last run is written
// (CZAS_OST). "Archiwizacja" is the console's backup without a window: the same archive, into the program
// folder's Archiwum/. A new server's table gets its tasks from the dictionary's data (serwer.xdl).
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace serwer {

class ZadaniaSerwera {
 public:
  // Adds the tasks of the data file the table lacks.
  static void DodajBrakujace();
  struct Wykonane {
    std::string zadanie;
    std::string blad;  // "" done, else the Polish reason it was not
  };
  // Runs each active task due at the moment given; those run, each with how it ended. A failed one counts
  // as run for the day (its last run is written) and is not tried again every minute.
  static std::vector<Wykonane> Uruchom(std::chrono::system_clock::time_point teraz);
  // Runs one task: "" done, else the Polish reason it was not.
  static std::string Wykonaj(const std::string& zadanie, std::chrono::system_clock::time_point teraz);
  // The moment as CZAS_OST keeps it: "RRRR-MM-DD GG:MM:SS", local time.
  static std::string Tekst(std::chrono::system_clock::time_point chwila);
};

}  // namespace serwer
