// Loads the deliverable libraries into the host, so that their classes and functions register.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Podstawy, Ksiegi, Dorv and Dektar from the lib folder (a missing one is reported and skipped), then
// the further libraries named. Throws std::runtime_error when a named further library cannot load.
void LoadDeliverables(const std::string& libFolder, const std::vector<std::string>& further,
                      std::ostream& err);

}  // namespace platform
