// The forms' check box that makes the company the payer of the tax (unticked: one of its owners pays),
// placed on a dialog's row across its width. Starts ticked.
#pragma once

#include "platform/ui/POLEZAZNACZENIA.h"

namespace platform {

class POLEDANYCHPODATNIKA : public POLEZAZNACZENIA {
 public:
  POLEDANYCHPODATNIKA(Control& parent, int wiersz, int szerokosc);
  std::string className() const override { return "POLEDANYCHPODATNIKA"; }
};

}  // namespace platform
