// The owner chooser of the forms: a drop-down list of the accounting year's owners (WSPOLNIK),
// "Surname First name"; its value is the chosen owner's record number. The form name given (such as
// "IFT-1") only labels whose payer it chooses.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/PoleZwijane.h"

namespace platform {

class POLEWSPOLNIKA : public PoleZwijane {
 public:
  POLEWSPOLNIKA(Control& parent, Point position, std::optional<Size> size, std::string formularz);
  std::string className() const override { return "POLEWSPOLNIKA"; }

  const std::string& formularz() const { return formularz_; }
  Value PobierzDana() const override;            // the chosen owner's WSPOLNIK record number, 0 for none
  void UstawDana(const Value& rekord) override;  // chooses the owner of that record number

 protected:
  void onCreate() override;

 private:
  std::string formularz_;
  std::vector<long long> rekordy_;
};

}  // namespace platform
