// The code block's one member reached by name.
#include "platform/expr/BlokKodu.h"

#include "platform/expr/ClassRegistry.h"

namespace platform {
namespace {

const ClassRegistrar kRejestracja{ClassDef("BlokKodu").method("eval", &BlokKodu::eval)};

}  // namespace
}  // namespace platform
