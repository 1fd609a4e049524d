// A work table read through a view (TableDef::join). Its rows are stored narrow: every row's own columns
// and the source row's ID in one table (StoredWorkTable: appends, updates, deletes, statements and indexes
// go to it), the joined columns only of the rows that read no source row in another (OwnJoinedTable). The
// view under the work table's name gives a row that holds a source row's ID that row's joined columns as
// they are now (empty once it is gone), the others their own. Internal to the data layer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Database.h"

namespace platform::data {

std::string StoredWorkTable(const std::string& name);
std::string OwnJoinedTable(const std::string& name);
// The engine's table a write of the table under that name goes to: a joined work table's stored one.
std::string WrittenTable(const TableDef& def, const std::string& name);
bool IsJoinedColumn(const TableDef& def, std::string_view column);
// The stored tables' columns: the work table's without the joined ones (its indexes kept), and the joined
// ones alone.
TableDef StoredTableDef(const TableDef& def);
TableDef OwnJoinedTableDef(const TableDef& def);
// Both, by their engine names.
std::vector<std::pair<TableDef, std::string>> StoredTables(const TableDef& def, const std::string& name);
// The view's query; joined(column, source, own) is the engine's expression of a joined column from the
// source row's value and the row's own (either NULL when missing), its type's empty value when both are;
// stored(column, cell), when given, that of a stored column from its stored cell (the cell itself when not).
std::string JoinedViewQuery(
    const Database& db, const TableDef& def, const std::string& name,
    const std::function<std::string(const ColumnDef&, const std::string&, const std::string&)>& joined,
    const std::function<std::string(const ColumnDef&, const std::string&)>& stored = nullptr);
// The source row's joined columns, by the work table's positions (in the join's order); empty values when
// the row is gone.
std::vector<Value> JoinedValues(Database& db, const TableDef& def, long long sourceId);
// A row's joined columns written as its own (values in the join's order), kept or made.
void WriteOwnJoined(Database& db, const TableDef& def, const std::string& name, long long id,
                    const std::vector<Value>& values);
// Deletes a stored row with its own joined columns: whether it was there.
bool DeleteStoredRow(Database& db, const TableDef& def, const std::string& name, long long id);
// After a statement deleted stored rows: their own joined columns go too.
void DeleteOwnOrphans(Database& db, const std::string& name);
// A statement naming a joined column runs over the rows whole: they are copied into a table of every
// column, `run` is given its engine name, and they are stored back (each its own, reading no source row).
void RunOverWholeRows(Database& db, const TableDef& def, const std::string& name,
                      const std::function<void(const std::string& whole)>& run);

}  // namespace platform::data
