// Name keys of the registries.
#include "platform/expr/NameTable.h"

#include "platform/core/Text.h"

namespace platform {

std::string NameKey(std::string_view name) { return Upper(name); }

}  // namespace platform
