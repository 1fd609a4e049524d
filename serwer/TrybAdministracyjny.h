// Administrative mode: one console process holds the server's tables to itself (a backup is made or
// restored). Refused while the server is set to NAS mode, while it runs (it holds its "STAN" row) and
// while another program holds the control table; while on, SERWER and KONTROLA are held whole, "STAN"
// reads the mode's state text and the main window stops reading the server's state.
#pragma once

#include <string>

namespace serwer {

class TrybAdministracyjny {
 public:
  // "" on success, else the reason (shown by the caller after its own words); after a refusal the
  // mode is off.
  static std::string wejdz(const std::string& stan = "ADMINISTRACJA");
  // Leaves the mode; harmless when it is off. Always clears the main window's flag.
  static void opusc();
  static bool wlaczony();

 private:
  static void ustawWartosc(const std::string& nazwa, const std::string& wartosc);
  static std::string pobierzWartosc(const std::string& nazwa);
};

}  // namespace serwer
