// The in-place text cell with a description: its value is the pair {text, description}; the user
// types the text in the cell and edits the description beside it (zmienOpis). The pair goes back into
// its element of aArray when either changes.
#pragma once

#include <string>

#include "platform/ui/KOMORKATEKSTOWA.h"

namespace platform {

class KOMORKAZOPISEM : public KOMORKATEKSTOWA {
 public:
  KOMORKAZOPISEM(Control& browser, Point position, int length = 0);
  std::string className() const override { return "KOMORKAZOPISEM"; }

  // A pair {text, description}; a plain value is the text, the description kept.
  void UstawDana(const Value& value) override;
  Value PobierzDana() const override;
  const std::string& opis() const { return opis_; }
  // The user's edit of the description: written back at once, with the change block.
  void zmienOpis(std::string opis);

 protected:
  void changedByUser(const Value& previous, const Value& current) override;

 private:
  std::string opis_;
};

}  // namespace platform
