// The purpose of a trip: a text typed, or picked from the catalogue of trip purposes (CELE), whose
// browser adds, edits and deletes purposes. A purpose typed that the catalogue lacks is kept as typed: a
// trip's purpose is its own text, the catalogue only spares the typing.
#pragma once

#include <string>

#include "platform/ui/PolePrzegladarki.h"

namespace ksiegi {

class POLECELUWYJAZDU : public platform::PolePrzegladarki {
 public:
  // dlugosc: the most characters the column keeping the purpose takes.
  POLECELUWYJAZDU(platform::Control& parent, platform::Point position, std::optional<platform::Size> size,
                  int dlugosc);
  std::string className() const override { return "POLECELUWYJAZDU"; }

 protected:
  platform::Value parse(std::string_view text) const override;

 private:
  int dlugosc_;
};

}  // namespace ksiegi
