#include "platform/ui/MenuSeparator.h"

#include <ostream>

namespace platform {

void MenuSeparator::describeOwn(std::ostream& out) const { out << " ────────────"; }

}  // namespace platform
