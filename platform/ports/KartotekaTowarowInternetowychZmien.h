// The stock module's catalogue of goods sold online (outside the system): it takes a goods item's
// stock and prices when the company synchronises them.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Decimal.h"
#include "platform/expr/Port.h"

namespace platform::ports::KartotekaTowarowInternetowychZmien {

inline constexpr std::string_view klasa = "KartotekaTowarowInternetowychZmien";

// (warehouse, index, EAN code, synchronised, available stock)
inline const ClassMethodPort<void(std::string, std::string, std::string, bool, Decimal)>
    zmienStanAutomatycznie{klasa, "zmienStanAutomatycznie"};
// (warehouse, index, EAN code, synchronised, gross price, VAT rate code)
inline const ClassMethodPort<void(std::string, std::string, std::string, bool, Decimal, Decimal)>
    zmienCeneAutomatycznie{klasa, "zmienCeneAutomatycznie"};
inline const ClassMethodPort<void(std::string, std::string, std::string, bool, Decimal, Decimal)>
    zmienCene2Automatycznie{klasa, "zmienCene2Automatycznie"};

}  // namespace platform::ports::KartotekaTowarowInternetowychZmien
