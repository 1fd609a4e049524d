// Reading a whole file, its bytes as they are.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> CzytajPlikWCalosci(const std::string& path);

}  // namespace platform
