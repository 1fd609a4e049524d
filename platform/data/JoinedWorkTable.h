// A work table read through a view (TableDef::join): its rows are stored in a table of their own, and
// the view under the work table's name gives a row that holds a source row's ID that row's joined
// columns as they are now (empty once it is gone). Internal to the data layer.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/data/Database.h"

namespace platform::data {

std::string StoredWorkTable(const std::string& name);
// The engine's table a write of the table under that name goes to: a joined work table's stored one.
std::string WrittenTable(const TableDef& def, const std::string& name);
// The view's query; joined(column, value) is the engine's form of a joined column's value expression.
std::string JoinedViewQuery(const Database& db, const TableDef& def, const std::string& name,
                            const std::function<std::string(const ColumnDef&, const std::string&)>& joined);
// The source row's joined columns, by the work table's positions (in the join's order); empty values when
// the row is gone.
std::vector<Value> JoinedValues(Database& db, const TableDef& def, long long sourceId);
// The stored rows that hold a source row's ID (all of them, or the one of that ID) made whole before a
// statement writes their joined columns: those written from the source rows as they are now, the ID
// cleared.
void MakeWhole(Database& db, const TableDef& def, const std::string& name, std::optional<long long> id = {});

}  // namespace platform::data
