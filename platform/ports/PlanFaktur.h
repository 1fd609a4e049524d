// The stock module's invoice list (outside the system) as the books open it by name to show an
// invoice; used when the company keeps no stock.
#pragma once

#include <memory>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/Plan.h"

namespace platform::ports::PlanFaktur {

inline constexpr std::string_view klasa = "PlanFaktur";

inline const ConstructorPort<std::shared_ptr<Plan>()> nowy{klasa};

}  // namespace platform::ports::PlanFaktur
