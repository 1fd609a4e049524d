// The stock module's catalogue of goods kept for a purpose (outside the system), such as the advance
// payment ("Zaliczka") an invoice's line may carry.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/expr/Port.h"

namespace platform::ports::KartotekaTowarowCelowych {

inline constexpr std::string_view klasa = "KartotekaTowarowCelowych";

// {warehouse code, goods index} of the goods kept for a purpose of that name; empty parts when none is set
// up.
inline const ClassMethodPort<Array(std::string, bool)> pobierz{klasa, "pobierz"};

}  // namespace platform::ports::KartotekaTowarowCelowych
