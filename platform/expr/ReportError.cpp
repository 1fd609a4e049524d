// Failures of expressions and calls by name go to the diagnostics' error report.
#include "platform/expr/ReportError.h"

#include <iostream>

namespace platform {

void ReportExpressionFailure(std::string_view message) { std::cerr << message << '\n'; }

}  // namespace platform
