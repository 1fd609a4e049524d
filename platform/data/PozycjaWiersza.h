// A row's position counted by the engine under a condition of the caller's: for a list whose area is
// filtered by a compiled expression (year folders), which is known only by walking the rows before it,
// where the caller also has the same condition in SQL. And what a list needs to number a page's rows
// from its first row's position alone: how the current row was reached, and a page read in one batch.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The selected area's current row's position in its current order among the rows (of the area's year)
// that an SQL condition of the query language passes, its literals bound (XqlParse), in place of the
// area's own filter: one statement on either backend. 0 at the end of the area.
long long OrdKeyNo(std::string_view sqlCondition);

// The selected area's current row reached by a step of Skip from the row next to it in the area's order
// and filter: that row's record number, and whether the step went backward (the row left is after it).
struct KrokWiersza {
  long long zRekordu = 0;
  bool wstecz = false;
};
// The last step, when the current row was reached by one: nothing after GoTo, GoTop, GoBottom, a new
// order or filter, or a write to the table since the rows were read.
std::optional<KrokWiersza> OstatniKrok();

// A list's page: the selected area's walks that start after this (GoTop, GoBottom, GoTo) read that many
// rows at their first fetch in place of the layer's small first batch (more follow in growing batches as
// before); 0 gives the layer's own back.
void WierszyStrony(int wierszy);

}  // namespace platform
