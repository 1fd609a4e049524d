// The chooser of the person a record is about among the company's owners and partners: the partner
// selector whose value is the person as "surname first name", with the surname and first name apart.
// A person stored before who is no partner now is kept as stored.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/POLEWYBORUWSPOLNIKA.h"

namespace platform {

class POLEWSPOLNIKADOWYBORU : public POLEWYBORUWSPOLNIKA {
 public:
  POLEWSPOLNIKADOWYBORU(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "POLEWSPOLNIKADOWYBORU"; }

  // The partner of these names, or the names kept as given when no partner has them.
  void ustawOsobe(const std::string& nazwisko, const std::string& imie);
  std::string cNazwisko() const;
  std::string cImie() const;
  std::string cStanowisko() const { return {}; }  // partners carry no position
  Value PobierzDana() const override;             // "surname first name"; "" for none

 protected:
  void changedByUser(const Value& previous, const Value& current) override;

 private:
  std::optional<std::pair<std::string, std::string>> zachowana_;  // a stored person who is no partner
};

}  // namespace platform
