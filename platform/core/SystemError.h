// What the system's error numbers of file operations mean, in Polish, for messages that name a file.
#pragma once

#include <string>

namespace platform {

// "brak uprawnień", "brak miejsca na dysku" ...; the rare ones by their number, never in the system's
// own (English) words.
std::string SystemErrorText(int errnum);

}  // namespace platform
