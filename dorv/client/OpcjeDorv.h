// The company options page of the national e-invoice system: the environment (diagnostic mode only),
// the remembered token, the company's certificate and key files for authentication and offline signing,
// the state of the connection and the start and end of the authenticated session. It keeps nothing of
// its own: DORV_SRO, Dorv::token, the certificate store and oDorv2Api hold it all.
#pragma once

#include <array>
#include <string>

#include "platform/ui/OpcjeCustom.h"

namespace platform {
class Napis;
class Field;
class PoleZwijane;
class POLETEKSTOWE;
class PrzyciskZIkona;
}  // namespace platform

namespace dorv {

class OpcjeDorv : public platform::OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  std::string className() const override { return "OpcjeDorv"; }
  std::string scope() const override { return "USTAW"; }

  static int Count();
  void tworzPola(int& nY) override;
  void wczytaj() override;
  // A token that is not empty must have 116 characters.
  bool poprawnie() override;
  // The environment, the token and the files; a changed authentication file ends the session. False when
  // a setting could not be stored (the user was told).
  bool zapisz() override;

  bool rozpocznij();
  void zakoncz();
  void odswiez();

  // The page's fields by what they hold; the ones a mode does not make stay empty.
  enum Slot : size_t {
    kAdres = 1,
    kIdentyfikator,
    kKod,
    kOpis,
    kSrodowisko = 6,
    kCertyfikat = 8,
    kKlucz,
    kCertyfikatOffline,
    kKluczOffline,
    kToken
  };
  std::array<platform::Field*, kToken + 1> Pole{};
  platform::Napis* oNapis = nullptr;
  platform::Napis* oHyperLacze = nullptr;
  platform::PrzyciskZIkona* oRozpocznij = nullptr;
  platform::PrzyciskZIkona* oZakoncz = nullptr;
};

// The accounting office's certificate pairs, kept in the office folder's store.
class OpcjeDorvCertyfikatyBiura : public platform::OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  std::string className() const override { return "OpcjeDorvCertyfikatyBiura"; }
  std::string scope() const override { return "USTAW"; }

  static int Count() { return 10; }
  void tworzPola(int& nY) override;
  void wczytaj() override;
  bool zapisz() override;

  // The pairs' files in the order the page makes them.
  enum Slot : size_t { kCertyfikat = 1, kKlucz, kCertyfikatOffline, kKluczOffline };
  std::array<platform::Field*, kKluczOffline + 1> Pole{};
};

}  // namespace dorv
