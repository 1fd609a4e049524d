// The stock module's numbering classes (outside the system) of invoices, farmer invoices and receipts:
// each tells whether a number of its numbering is still free.
#pragma once

#include <string>
#include <string_view>

#include "platform/expr/Port.h"

namespace platform::ports {

// wolny(year, symbol, month, number, third member): no document of that numbering holds the number.
using WolnyNumer = ClassMethodPort<bool(int, std::string, int, long long, std::string)>;

namespace NumeracjaFaktur {
inline constexpr std::string_view klasa = "NumeracjaFaktur";
inline const WolnyNumer wolny{klasa, "wolny"};
}  // namespace NumeracjaFaktur

namespace NumeracjaFakturRR {
inline constexpr std::string_view klasa = "NumeracjaFakturRR";
inline const WolnyNumer wolny{klasa, "wolny"};
}  // namespace NumeracjaFakturRR

namespace NumeracjaParagonow {
inline constexpr std::string_view klasa = "NumeracjaParagonow";
inline const WolnyNumer wolny{klasa, "wolny"};
}  // namespace NumeracjaParagonow

}  // namespace platform::ports
