// Starting a class or a function by its name, as the main program's menu and the script's start line
// do: a class's window is handed to the main window and shown; a function is called.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// Starts the class or function and tells what was started as a script prints it ("> PlanDziennika
// „Dziennik”", "= .T."): a window before it shows, as a modal one returns only when closed. UiError
// when neither is registered under the name. A window the logged-in user may not open, or a function
// the user may not call in the active window, is refused with a message (Logowanie.h).
void Uruchom(const std::string& name, const std::vector<Value>& args = {},
             const std::function<void(const std::string&)>& powiedz = {});
// The name is a registered class or function.
bool MoznaUruchomic(const std::string& name);

}  // namespace platform
