// The stock module's catalogue of goods kept for a purpose, as the host loads it for the sending tests
// (`--load`): the outside module is not there, and an invoice asks it whether its goods are an advance.
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/KartotekaTowarowCelowych.h"

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("KartotekaTowarowCelowych")
        .classMethod(platform::ports::KartotekaTowarowCelowych::pobierz, [](const std::string&, bool) {
          return platform::Array{"M1", "ZAL"};
        })};

}  // namespace
