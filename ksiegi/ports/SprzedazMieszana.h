// The taxed-sales share (VAT pro-rata) calculator of one year as the option pages reach it by name.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Decimal.h"
#include "platform/expr/Port.h"

namespace ksiegi::ports::SprzedazMieszana {

inline constexpr std::string_view klasa = "SprzedazMieszana";

// The calculator of the year (default RokKsiegowy - 1); tylkoTowaryIUslugi (default true): all sales
// are the goods and services sold, without the other revenue.
inline const platform::ConstructorPort<std::shared_ptr<platform::Object>(
    std::optional<int> rok, std::optional<bool> tylkoTowaryIUslugi)>
    nowy{klasa};
// Sums the year's taxed and all sales from its sales VAT register and answers the share of taxed sales
// in percent, rounded up to a whole number (100 for a year without sales).
inline const platform::InstanceMethodPort<platform::Decimal()> obliczUdzial{klasa, "obliczUdzial"};
// The share obliczUdzial computed last; 100 before.
inline const platform::InstanceMethodPort<platform::Decimal()> nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem{
    klasa, "nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem"};

}  // namespace ksiegi::ports::SprzedazMieszana
