// The user's settings of the rate download: whether rates may be fetched at all, which central-bank
// service is used, and the services' base addresses (the public services unless set otherwise).
#pragma once

#include <string>

namespace podstawy {

// Read anew at every call from the program's settings "Ustawienia.ini", section "Aktualizacja":
//   Kursy=Nie             downloads off (any other value, or none, allows them)
//   KursyZrodlo=<address> the central-bank service chosen: one of the three addresses below
//   AdresNBPApi, AdresNBPPliki, AdresNBPStrona, AdresEBC  the base addresses
class UstawieniaKursow {
 public:
  static constexpr const char* kSekcja = "Aktualizacja";
  static bool aktualizujZInternetu();
  static std::string zrodloNBP();
  static std::string adresNBPApi();     // the JSON interface
  static std::string adresNBPPliki();   // the published table files
  static std::string adresNBPStrona();  // the bank's site, which serves the same files
  static std::string adresEBC();        // ends in "/service/"
  static std::string sciezka();         // the settings file
};

}  // namespace podstawy
