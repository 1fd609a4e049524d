// The main window's menu as the suite's main program gives it: the deliverables' windows and forms
// that are there to start (an item for a class not loaded is left out, not shown dead), the company's
// catalogues, the accounting period. Each item starts its class or function by name.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Adds the items; call once the deliverables are loaded.
void DodajMenuGlowne();
// The windows of the menu's items whose classes are loaded (the windows permissions are given for).
std::vector<std::string> OknaMenuGlownego();

}  // namespace platform
