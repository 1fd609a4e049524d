// The group editor: a group's name, its default access and, while the server grants permissions, its
// permissions over the tree of windows and calls. Its save writes the group's row and its permission
// rows in one transaction or nothing; `Usun` deletes a group with its permission rows and clears it from
// its users in one transaction.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "serwer/EdycjaUprawnien.h"

namespace platform {
class Field;
class POLETEKSTOWE;
class XbpStaticScalable;
}  // namespace platform

namespace serwer {

class EdycjaGrupy : public EdycjaUprawnien {
 public:
  // A new group without a name (or a blank one), else the group of that name as GRUPA holds it.
  explicit EdycjaGrupy(const std::optional<std::string>& nazwa = {});
  std::string className() const override { return "EdycjaGrupy"; }

  std::string Element() const override { return cGrupa; }
  bool PolaWypelnione();
  bool Zapisz();
  void Wypelnij();
  static void Usun(const std::string& nazwa);

  // The window's own fields.
  enum PoleGrupy : int { kNazwa = 1, kUprawnienia };
  platform::Field* Pole(PoleGrupy pole) const;

 private:
  void Arrange();
  std::string cGrupa;
  platform::POLETEKSTOWE* nazwa_ = nullptr;
  platform::XbpStaticScalable* oStatic = nullptr;
};

}  // namespace serwer
