// The options page "Ustawienia serwera": the instance's name, permissions, NAS mode, the server
// service's start type, account and delay, the fiscal printer; kept in the server's settings store.
// Saving registers the server's service anew with what was stored; a renamed instance gets its new
// service first, then the old one is removed, and the server's files are repaired and the console
// restarted last.
#pragma once

#include <string>

#include "platform/ui/OpcjeCustom.h"

namespace platform {
class POLEWYBIORCZE;
class POLEZAZNACZENIA;
class POLEZLOTOWKI;
class PoleZwijane;
}  // namespace platform

namespace serwer {

// The options window's group that holds the page.
inline constexpr const char* kGrupaUstawienSerwera = "Ustawienia serwera";

class OpcjeUstawieniaSerwera : public platform::OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  std::string className() const override { return "OpcjeUstawieniaSerwera"; }
  std::string scope() const override { return "CORE"; }

  static int Count() { return 8; }
  void tworzPola(int& nY) override;  // nY stays as it is
  void wczytaj() override;
  // Stores every value, then applies them; false, told, when a value could not be stored (another
  // user holds the row) or the service could not be registered: the window keeps what was typed.
  bool zapisz() override;

  // NAS mode leaves the service nothing to do: its fields are disabled, "Wyłączony", 0 and unticked.
  void zmienionoTrybNAS();
  // The default permission is chosen only while permissions are granted; otherwise they are allowed.
  void zmienionoUprawnienia();

  platform::POLEWYBIORCZE* oNazwaInstancji = nullptr;
  platform::POLEZAZNACZENIA* oNadawajUprawnienia = nullptr;
  platform::PoleZwijane* oDomyslneUprawnienia = nullptr;  // 1 allow, 2 do not allow
  platform::POLEZAZNACZENIA* oTrybNAS = nullptr;
  platform::PoleZwijane* oTypUruchomienia = nullptr;   // 1 "Automatyczny", 2 "Ręczny", 3 "Wyłączony"
  platform::PoleZwijane* oUzytkownikUslugi = nullptr;  // 1 "Lokalne konto systemowe", 2 "Usługa sieciowa"
  platform::POLEZLOTOWKI* oOpoznienie = nullptr;       // seconds
  platform::POLEZAZNACZENIA* oDrukarkaFiskalna = nullptr;
};

}  // namespace serwer
