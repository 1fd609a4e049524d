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

}  // namespace ksiegi::ports::PlanDziennika
