// The seam between table filters and the expression language: the expression module registers, when
// it loads, the compiler that turns a filter expression into a test of the selected area's current row.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

// True when the current row of the selected work area passes. Evaluated with the filtered area
// selected and standing on the row under test (read it through FieldGetPos / FieldGet).
using CompiledFilter = std::function<bool()>;

// Registers the compiler of filter expressions (the expression language's; it throws on a wrong
// expression). Used by UstawFiltr(text) on tables kept in year folders.
void UstawKompilatorFiltrow(std::function<CompiledFilter(std::string_view)> compiler);
// The compiled filter of a text; throws DataError when no compiler is registered.
CompiledFilter KompilujFiltr(std::string_view expression);

}  // namespace platform
