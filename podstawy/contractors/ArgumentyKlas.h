// What the registrations of this subsystem's classes share: reading the loosely typed arguments of a
// call made by name, and answering texts as arrays.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace podstawy {

// A left-out argument (NIL) is no value; anything else as text.
std::optional<std::string> TekstLubBrak(const platform::Value& argument);
std::optional<bool> LogicznaLubBrak(const platform::Value& argument);
platform::Value Tablica(const std::vector<std::string>& teksty);
std::vector<std::string> Teksty(const platform::Value& tablica);

}  // namespace podstawy
