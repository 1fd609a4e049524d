// The payroll's settings read from the open company's settings.
#include "platform/payroll/UstawieniaPlac.h"

#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"

namespace platform {

namespace {

// Fetches the company's settings through one helper, and each getter converts the Value it returns
// to text or to a number. With no settings object in the host, the helper returns a default Value
// instead of following a null pointer.
template <class T>
Value ustawienie(const UstawienieFirmy<T>& klucz) {
  return host().oUstawieniaFirmy ? host().oUstawieniaFirmy->pobierz(klucz) : Value();
}

}  // namespace

std::string UstawieniaPlac::Pit11ImiePodatnika() { return ustawienie(ustawienia::PIT11IMIE).toText(); }
std::string UstawieniaPlac::Pit11NazwiskoPodatnika() { return ustawienie(ustawienia::PIT11NAZW).toText(); }
std::string UstawieniaPlac::Pit11TelefonKontaktowy() { return ustawienie(ustawienia::PIT11TEL).toText(); }
std::string UstawieniaPlac::Pit11Email() { return ustawienie(ustawienia::PIT11EMAIL).toText(); }
// ENUMERATORPRACOWNIKA raises this to at least 1 and rounds up to whole years: 2 gives (2 + 11) /
// 12 = 1.
int UstawieniaPlac::nLiczbaMiesiecyZaliczaniaPlacWprzod() {
  return static_cast<int>(ustawienie(ustawienia::PLACWPRZOD).toInt());
}

}  // namespace platform
