// Totals of a table area's rows by groups, under a caller's SQL condition: for a list whose area is
// filtered by a compiled expression (year folders), which only a walk of the rows could total, where the
// caller also has the same condition in SQL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// The selected area's rows (of its year) that an SQL condition of the query language passes, its literals
// bound (XqlParse), in place of the area's own filter, grouped by the expressions grupy and each of the
// expressions sumy summed: one aggregate statement on either backend. A row per group that has rows: the
// group's values, the sums (Nil for a sum of nothing but empty cells), then the count of its rows.
std::vector<std::vector<Value>> SumujGrupami(std::string_view sqlCondition,
                                             const std::vector<std::string>& grupy,
                                             const std::vector<std::string>& sumy);

}  // namespace platform
