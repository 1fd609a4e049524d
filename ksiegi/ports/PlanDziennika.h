// The journal's list window (DZIENNIK) as the other deliverables open it by name.
#pragma once

#include <memory>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/Plan.h"

namespace ksiegi::ports::PlanDziennika {

inline constexpr std::string_view klasa = "PlanDziennika";

// Opens as a child window of the main window.
inline const platform::ConstructorPort<std::shared_ptr<platform::Plan>()> nowy{klasa};
// Un-posts the current row of the work area (DZIENNIK back to WPISY) after asking the user; false when
// the user declined.
inline const platform::ClassMethodPort<bool(int obszar)> odksieguj{klasa, "odksieguj"};

}  // namespace ksiegi::ports::PlanDziennika
