// The read-only item list of the list of notes: {name, amount} of the note under the list's cursor;
// one placeholder row {"", 0} for a note without items.
#pragma once

#include "platform/ui/Przegladarka.h"

namespace ksiegi {

class PasywnaPrzegladarkaNotKsiegowych : public platform::Przegladarka {
 public:
  PasywnaPrzegladarkaNotKsiegowych(platform::Control& parent, platform::Point position,
                                   std::optional<platform::Size> size = {});
  std::string className() const override { return "PasywnaPrzegladarkaNotKsiegowych"; }
  void aktualizuj(int rok, int miesiac, int numer);
};

}  // namespace ksiegi
