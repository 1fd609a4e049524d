// The exported names of the form library's versions 13 to 16, in capitals: each version's family of
// functions, the same code as the current versions' over the version table.
#include "dektar/current/FunkcjeWersjiDektaru.h"
#include "dektar/older/WersjeDektaruStarsze.h"
#include "platform/expr/FunctionRegistry.h"

namespace dektar {
namespace {

const platform::FunctionRegistrar kWersje[] = {
    platform::FunctionRegistrar(FunkcjeWersjiDektaru(Wersja13())),
    platform::FunctionRegistrar(FunkcjeWersjiDektaru(Wersja14())),
    platform::FunctionRegistrar(FunkcjeWersjiDektaru(Wersja15())),
    platform::FunctionRegistrar(FunkcjeWersjiDektaru(Wersja16())),
};

}  // namespace
}  // namespace dektar
