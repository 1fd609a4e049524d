// The one place where the expression module hands a caught failure to the diagnostics, so that every
// try... variant reports alike.
#pragma once

#include <string_view>

namespace platform {

void ReportExpressionFailure(std::string_view message);

}  // namespace platform
