// The window of the rental records' monthly and cumulative sums as the rental view opens it by name:
// modal, for a month of the accounting year and the shown sub-register (none: all).
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/Window.h"

namespace ksiegi::ports::EwidencjaNajmuSumy {

inline constexpr std::string_view klasa = "EwidencjaNajmuSumy";

inline const platform::ConstructorPort<std::shared_ptr<platform::Window>(int miesiac,
                                                                         std::optional<int> ewidencja)>
    nowy{klasa};

}  // namespace ksiegi::ports::EwidencjaNajmuSumy
