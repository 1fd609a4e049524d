// The stock module's list of stock documents (outside the system) as the books open it by name to show
// a stock document of a company that keeps stock.
#pragma once

#include <memory>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/Plan.h"

namespace platform::ports::PlanDokumentowMagazynu {

inline constexpr std::string_view klasa = "PlanDokumentowMagazynu";

inline const ConstructorPort<std::shared_ptr<Plan>()> nowy{klasa};

}  // namespace platform::ports::PlanDokumentowMagazynu
