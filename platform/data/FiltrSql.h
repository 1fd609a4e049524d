// A table filter the engine answers on either backend: for a list whose condition the year folders would
// otherwise test row by row in the process (a compiled expression reads every row to find a few).
#pragma once

#include <string_view>

namespace platform {

// The selected table area's filter as an SQL condition of the query language, its literals bound
// (XqlParse): no row it refuses is read. "" removes it. Moves to the first row that passes; a condition
// the engine refuses throws DataError and leaves the filter as it was.
void UstawFiltrSql(std::string_view condition);

}  // namespace platform
