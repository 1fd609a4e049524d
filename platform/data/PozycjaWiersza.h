// A row's position counted by the engine under a condition of the caller's: for a list whose area is
// filtered by a compiled expression (year folders), which is known only by walking the rows before it,
// where the caller also has the same condition in SQL.
#pragma once

#include <string_view>

namespace platform {

// The selected area's current row's position in its current order among the rows (of the area's year)
// that an SQL condition of the query language passes, its literals bound (XqlParse), in place of the
// area's own filter: one statement on either backend. 0 at the end of the area.
long long OrdKeyNo(std::string_view sqlCondition);

}  // namespace platform
