// The payroll's settings that the tax forms read: the signer and contact of the payroll's forms and the
// months by which wages are counted forward (the open company's settings, USTAW), and the choices the
// forms' update dialogs remember between uses (kept for the program's run).
#pragma once

#include <string>

namespace platform {

class UstawieniaPlac {
 public:
  static std::string Pit11ImiePodatnika();
  static std::string Pit11NazwiskoPodatnika();
  static std::string Pit11TelefonKontaktowy();
  static std::string Pit11Email();
  static int nLiczbaMiesiecyZaliczaniaPlacWprzod();

  // The payout-month rule (1 by the payroll's rules, 2 in the month of entry) and the December choice
  // last used.
  static inline int PitPlaceWyplataWNastepnymMiesiacu = 1;
  static inline bool PitPlaceUwzgledniajGrudzien = true;
};

}  // namespace platform
