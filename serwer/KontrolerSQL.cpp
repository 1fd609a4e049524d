// The SQL service's state.
#include "serwer/KontrolerSQL.h"

#include "platform/services/KontrolerUslug.h"
#include "serwer/UstawieniaSystemu.h"

namespace serwer {

void KontrolerSQL::Odswiez() {
  nazwaUslugi_ = UstawieniaSystemu::wczytaj().uslugaSQL;
  stan_ = platform::KontrolerUslug::biezacy().stan(nazwaUslugi_);
}

std::string KontrolerSQL::Stan() {
  if (istnieje()) stan_ = platform::KontrolerUslug::biezacy().stan(nazwaUslugi_);
  return Opis(stan_);
}

std::string KontrolerSQL::Opis(const std::optional<std::string>& stan) {
  if (!stan || stan->empty()) return "USŁUGA NIE ZAINSTALOWANA";
  if (*stan == "SERVICE_STOPPED") return "USŁUGA ZATRZYMANA";
  if (*stan == "SERVICE_RUNNING") return "USŁUGA URUCHOMIONA";
  if (*stan == "SERVICE_START_PENDING") return "USŁUGA OCZEKUJE NA URUCHOMIENIE";
  if (*stan == "SERVICE_STOP_PENDING") return "USŁUGA OCZEKUJE NA ZATRZYMANIE";
  if (*stan == "SERVICE_UNAVAILABLE") return "USŁUGA NIEOSIĄGALNA";
  return "STAN USŁUGI NIEZNANY (" + *stan + ")";
}

}  // namespace serwer
