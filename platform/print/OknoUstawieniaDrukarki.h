// The printer set-up window: the print command the user's printouts are given to, kept in the user's
// settings (UstawieniaDrukarki). An empty command keeps printouts as files in the company's "Wydruki".
#pragma once

#include "platform/ui/OknoModalne.h"

namespace platform {

class POLETEKSTOWE;

class OknoUstawieniaDrukarki : public OknoModalne {
 public:
  explicit OknoUstawieniaDrukarki(Window* owner = nullptr);
  std::string className() const override { return "OknoUstawieniaDrukarki"; }

  // Shows the window until it is closed; true when the set-up was saved.
  static bool pokaz(Window* owner = nullptr);
  bool zapisane() const { return zapisane_; }

 private:
  void zapisz();  // "OK": kept, the window closes; a file that cannot be written is said and it stays

  POLETEKSTOWE* polecenie_;
  bool zapisane_ = false;
};

}  // namespace platform
