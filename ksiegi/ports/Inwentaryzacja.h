// The stocktaking window as the tax book view opens it by name: with no parent, the view as its source
// window, whose odswiezInwentaryzacje it calls when it closes.
#pragma once

#include <memory>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/Plan.h"

namespace ksiegi::ports::Inwentaryzacja {

inline constexpr std::string_view klasa = "Inwentaryzacja";

inline const platform::ConstructorPort<std::shared_ptr<platform::Window>(
    std::shared_ptr<platform::Plan> zrodlo)>
    nowy{klasa};

}  // namespace ksiegi::ports::Inwentaryzacja
