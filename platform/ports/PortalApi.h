// The portal client of the suite (outside the system) as the books reach it by name: the portal's copy
// of the current document deleted with it. Absent while the suite runs without the portal.
#pragma once

#include <string_view>

#include "platform/expr/Port.h"

namespace platform::ports::PortalApi {

inline constexpr std::string_view klasa = "PortalApi";

inline const ClassMethodPort<void()> usunDokument{klasa, "usunDokument"};

}  // namespace platform::ports::PortalApi
