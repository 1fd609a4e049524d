// The console's start and exit hooks.
#include "serwer/APPSYS.h"

#include <exception>

#include "platform/services/Aplikacja.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/UstawieniaOkna.h"

namespace serwer {

void DBESYS() { platform::Aplikacja::APPDBESYS(false); }

void ERRORSYS() { platform::Aplikacja::APPERRORSYS(); }

void APPSYS() { platform::Aplikacja::APPAPPSYS(); }

void APPEXIT() {
  try {
    platform::UstawieniaOkna::zakoncz();
  } catch (const std::exception& e) {
    platform::Diagnostyka::raportujBlad(e);
  }
  platform::Aplikacja::APPAPPEXIT();
}

}  // namespace serwer
