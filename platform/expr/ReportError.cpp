// Failures of expressions and calls by name go to the diagnostics' error report.
#include "platform/expr/ReportError.h"

#include "platform/services/Diagnostyka.h"

namespace platform {

void ReportExpressionFailure(std::string_view message) { Diagnostyka::raportujBlad(message); }

}  // namespace platform
