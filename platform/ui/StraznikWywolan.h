// Who may run a window's own calls. A button pressed (by a click, its hot key, or as a pop-up menu's
// item) is a call made in its window under the button's caption; the program that keeps the suite's
// users sets the check, and a call it refuses is told and does not run. Without a check every call runs.
#pragma once

#include <functional>
#include <string>

namespace platform {

class Button;

// The refusal of the call of that label in the window of that class; "" when it may run.
using StraznikWywolan = std::function<std::string(const std::string& okno, const std::string& etykieta)>;
void UstawStraznikaWywolan(StraznikWywolan straznik);
// The window a button's call is made in (a pop-up menu's items are calls of the window it belongs to)
// and the call's label (the caption without its accelerator mark and shortcut text).
std::string OknoWywolania(const Button& przycisk);
std::string EtykietaWywolania(const Button& przycisk);
// The check's refusal of the button's call; "" when it may run or no check is set.
std::string OdmowaPrzycisku(const Button& przycisk);

}  // namespace platform
