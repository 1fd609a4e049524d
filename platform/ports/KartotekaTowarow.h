// The stock module's goods catalogue window (outside the system), opened by name to show a goods item.
#pragma once

#include <memory>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/Plan.h"

namespace platform::ports::KartotekaTowarow {

inline constexpr std::string_view klasa = "KartotekaTowarow";

inline const ConstructorPort<std::shared_ptr<Plan>()> nowy{klasa};

}  // namespace platform::ports::KartotekaTowarow
