// The exported functions of one version of the IFT-1/IFT-1R form, in capitals, as the form host and the
// e-declaration classes reach them by name: the window and its callbacks, the pages, the map, the
// visibility rule, the handlers, the ORD-ZU copy and fill and the stored form. Every version registers
// the same family over its version table; each adds what only it has.
#pragma once

#include <vector>

#include "dektar/current/WersjaDektaru.h"
#include "platform/expr/FunctionRegistry.h"

namespace dektar {

std::vector<platform::FunctionDef> FunkcjeWersjiDektaru(const WersjaDektaru& w);

}  // namespace dektar
