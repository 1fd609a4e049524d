// The user editor: a user's name and password, group, first name and surname, default access and own
// permissions (while the server grants them), and the user's two pairs of certificate files for the
// national e-invoice system. The password is kept only as a salted slow hash. A save writes the user's
// row and permission rows in one transaction or nothing, the files after it; `usun` deletes the user's
// row and permission rows together or not at all, then the files.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "serwer/EdycjaUprawnien.h"

namespace platform {
class Field;
class XbpStaticScalable;
}  // namespace platform

namespace serwer {

class EdycjaUzytkownika : public EdycjaUprawnien {
 public:
  // A new user without a name (or a blank one), else the user of that name as UZYTK holds it.
  explicit EdycjaUzytkownika(const std::optional<std::string>& nazwa = {});
  std::string className() const override { return "EdycjaUzytkownika"; }

  std::string Element() const override { return cUzytkownik; }
  bool PolaWypelnione();
  bool Zapisz();
  void Wypelnij();
  static void usun(const std::string& nazwa);

  // The form's fields by their slots.
  enum PoleUzytkownika : int {
    kNazwa = 1,
    kHaslo = 2,
    kGrupa = 4,
    kImie = 5,
    kNazwisko = 6,
    kUprawnienia = 7,
    kCertyfikat = 8,
    kKlucz = 9,
    kCertyfikatOffline = 10,
    kKluczOffline = 11,
    kPolUzytkownika  // how many slots
  };
  platform::Field* Pole(PoleUzytkownika pole) const;

  // The user's four files: slot, kind and extension.
  struct Plik {
    PoleUzytkownika pole;
    const char* rodzaj;
    const char* rozszerzenie;
  };
  static constexpr Plik kPliki[] = {{kCertyfikat, "Uwierzytelnienie", "crt"},
                                    {kKlucz, "Uwierzytelnienie", "key"},
                                    {kCertyfikatOffline, "Offline", "crt"},
                                    {kKluczOffline, "Offline", "key"}};
  // Whether a user's name may name the user's files: no path separator, no leading dot, no control
  // character. The Polish reason when not, else "".
  static std::string SprawdzNazwe(const std::string& nazwa);

 private:
  void Arrange();
  std::string cUzytkownik;
  std::array<platform::Field*, kPolUzytkownika> aPole{};
  platform::XbpStaticScalable* oStatic = nullptr;
};

}  // namespace serwer
