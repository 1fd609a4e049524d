// The system's settings of the console, in place of the registry: a settings file of the machine,
// /etc/ksiegi/serwer.ini (KSIEGI_USTAWIENIA_SYSTEMU names another), readable by every user. It names
// the program folder ([Tirnel Brasko] Serwer) and how the data reach the SQL server ([SQL]: the libpq
// connection text, never a password, which stays in the owner's own ~/.pgpass; the schema; the
// service). A missing file reads as empty: no program folder, SQL not configured.
#pragma once

#include <string>

namespace serwer {

struct UstawieniaSystemu {
  std::string katalogProgramu;  // [Tirnel Brasko] Serwer
  std::string polaczenieSQL;    // [SQL] Polaczenie: "" when SQL is not configured
  std::string schematSQL;       // [SQL] Schemat
  std::string uslugaSQL;        // [SQL] Usluga: the SQL service's name ("postgresql" when not given)
  std::string uslugaSerwera;    // [Uslugi] Serwer: the server's service ("pellam" when not given)
  std::string uslugaWeb;        // [Uslugi] Web: the web application's ("korvane-tq-web" when not given)

  bool sqlSkonfigurowany() const { return !polaczenieSQL.empty(); }

  static std::string sciezka();
  static UstawieniaSystemu wczytaj();
};

}  // namespace serwer
