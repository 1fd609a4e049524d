// The country field of the trips: a drop-down of country names, "Polska" first, then the countries the
// books know themselves and those of the country table; its value is the chosen name and cKod its two-letter
// code ("PL" for Poland, "**" for a foreign name the books do not know). A name stored before that the list
// lacks is kept as stored.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/PoleZwijane.h"

namespace ksiegi {

class POLEKRAJU : public platform::PoleZwijane {
 public:
  POLEKRAJU(platform::Control& parent, platform::Point position, std::optional<platform::Size> size = {});
  std::string className() const override { return "POLEKRAJU"; }
  std::string cKod() const;
  platform::Value PobierzDana() const override;  // the name, "" for none
};

}  // namespace ksiegi
