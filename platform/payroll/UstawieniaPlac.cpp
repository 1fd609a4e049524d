// The payroll's settings read from the open company's settings.
#include "platform/payroll/UstawieniaPlac.h"

#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"

namespace platform {

namespace {

Value ustawienie(const char* klucz) {
  return host().oUstawieniaFirmy ? host().oUstawieniaFirmy->pobierz(klucz) : Value();
}

}  // namespace

std::string UstawieniaPlac::Pit11ImiePodatnika() { return ustawienie(kImiePodatnika).toText(); }
std::string UstawieniaPlac::Pit11NazwiskoPodatnika() { return ustawienie(kNazwiskoPodatnika).toText(); }
std::string UstawieniaPlac::Pit11TelefonKontaktowy() { return ustawienie(kTelefonKontaktowy).toText(); }
std::string UstawieniaPlac::Pit11Email() { return ustawienie(kEmail).toText(); }
int UstawieniaPlac::nLiczbaMiesiecyZaliczaniaPlacWprzod() {
  return static_cast<int>(ustawienie(kMiesiaceWprzod).toInt());
}

}  // namespace platform
