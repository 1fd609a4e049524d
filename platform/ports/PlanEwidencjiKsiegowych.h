// The catalogue window of the numbered sub-registers (outside the system) as the books open it by name
// from the sub-register chooser.
#pragma once

#include <memory>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/Window.h"

namespace platform::ports::PlanEwidencjiKsiegowych {

inline constexpr std::string_view klasa = "PlanEwidencjiKsiegowych";

inline const ConstructorPort<std::shared_ptr<Window>()> nowy{klasa};

}  // namespace platform::ports::PlanEwidencjiKsiegowych
