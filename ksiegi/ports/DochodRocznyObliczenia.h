// The yearly income reckoning of a tax-book company as the other deliverables reach it by name: made
// for a year, prepared, then asked for the year's revenue.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Decimal.h"
#include "platform/expr/Port.h"

namespace ksiegi::ports::DochodRocznyObliczenia {

inline constexpr std::string_view klasa = "DochodRocznyObliczenia";

inline const platform::ConstructorPort<std::shared_ptr<platform::Object>(int rok)> nowy{klasa};
// Computes the year's statement up to month 12 (switching the accounting year and back when needed).
inline const platform::InstanceMethodPort<void()> przygotuj{klasa, "przygotuj"};
// The year's cumulative revenue, after przygotuj.
inline const platform::InstanceMethodPort<platform::Decimal()> nPrzychod{klasa, "nPrzychod"};

}  // namespace ksiegi::ports::DochodRocznyObliczenia
