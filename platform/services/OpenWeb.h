// Opening a web page in the user's browser, through the desktop's opener (xdg-open, found in PATH).
#pragma once

#include <string>

namespace platform {

// False, after a failure box naming the page, when no opener could be started; the browser's own
// failures are its to show.
bool OpenWeb(const std::string& adres);

}  // namespace platform
