// The state of the SQL database's service, as the console's state panel shows it.
#pragma once

#include <optional>
#include <string>

namespace serwer {

class KontrolerSQL {
 public:
  // Takes the service name afresh (the SQL configuration's) and asks the controller for its state.
  static void Odswiez();
  // The state in the console's words ("USŁUGA URUCHOMIONA", ...; "USŁUGA NIE ZAINSTALOWANA" when there
  // is no such service).
  static std::string Stan();
  static bool istnieje() { return stan_.has_value(); }
  static const std::string& NazwaUslugi() { return nazwaUslugi_; }
  // The words of a state as the controller gives it (nullopt: no service).
  static std::string Opis(const std::optional<std::string>& stan);

 private:
  static inline std::string nazwaUslugi_ = "MSSQLSERVER";
  static inline std::optional<std::string> stan_;
};

}  // namespace serwer
