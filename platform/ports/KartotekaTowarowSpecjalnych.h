// The stock module's catalogue of special goods (outside the system): the goods it keeps for a purpose,
// such as the advance payment ("Zaliczka") an invoice's line may carry.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/expr/Port.h"

namespace platform::ports::KartotekaTowarowSpecjalnych {

inline constexpr std::string_view klasa = "KartotekaTowarowSpecjalnych";

// {warehouse code, goods index} of the special goods of that name; empty parts when none is set up.
inline const ClassMethodPort<Array(std::string, bool)> pobierz{klasa, "pobierz"};

}  // namespace platform::ports::KartotekaTowarowSpecjalnych
