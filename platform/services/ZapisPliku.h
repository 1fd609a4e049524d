// Writing a whole file so that a failed write (a full disk) leaves no broken file behind: the bytes go to
// a temporary file beside it, which takes the file's name only when every byte was written.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file holds exactly `bytes` (true), or is as it was, with no temporary file left (false, and `error`
// says why in Polish, naming the file).
bool ZapiszPlikWCalosci(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace platform
