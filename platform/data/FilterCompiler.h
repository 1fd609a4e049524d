// The seam between table filters and the expression language: the expression module registers, when
// it loads, the compiler that turns a filter expression into a test of the selected area's current row.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// True when the current row of the selected work area passes. Evaluated with the filtered area
// selected and standing on the row under test (read it through FieldGetPos / FieldGet).
using CompiledFilter = std::function<bool()>;

// Registers the compiler of filter expressions (the expression language's; it throws on a wrong
// expression). Used by UstawFiltr(text) on tables kept in year folders. Answers the one it replaces.
std::function<CompiledFilter(std::string_view)> UstawKompilatorFiltrow(
    std::function<CompiledFilter(std::string_view)> compiler);
// The compiled filter of a text; throws DataError when no compiler is registered.
CompiledFilter KompilujFiltr(std::string_view expression);

// A comparison of a field with a constant that every row passing a filter meets (one of the filter's
// conditions joined by AND): the part of the filter an index may answer. The filter still decides.
struct FilterBound {
  enum class Op { Eq, Lt, Le, Gt, Ge };  // field op value
  std::string alias;                     // as written before "->" ("" for a bare name)
  std::string field;
  Op op = Op::Eq;
  Value value;
};
// Registers what finds a filter text's bounds (the expression module's); without it there are none.
void UstawGraniceFiltrow(std::function<std::vector<FilterBound>(std::string_view)> finder);
std::vector<FilterBound> GraniceFiltru(std::string_view expression);

}  // namespace platform
