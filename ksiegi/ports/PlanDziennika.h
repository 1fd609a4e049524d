// The journal's list window (DZIENNIK) as the other deliverables open it by name.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/Plan.h"

namespace ksiegi::ports::PlanDziennika {

inline constexpr std::string_view klasa = "PlanDziennika";

// Opens as a child window of the main window.
inline const platform::ConstructorPort<std::shared_ptr<platform::Plan>()> nowy{klasa};
// Un-posts the document on the current row of that work area (a DZIENNIK row) back to WPISY; bezPytania
// skips the per-document confirmation (the other questions are still asked). True when it was moved.
inline const platform::ClassMethodPort<bool(int obszar, std::optional<bool> bezPytania)> odKsieguj{
    klasa, "odKsieguj"};

}  // namespace ksiegi::ports::PlanDziennika
