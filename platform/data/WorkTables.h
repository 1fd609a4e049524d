// Private work tables (dictionary tables marked WORK): every open makes a new empty temporary table on
// its connection, named after the dictionary's table and a number free there (not one a transaction
// still under way dropped), and closing empties it and keeps it for the next open of that name and layout
// (both engines). Its indexes are made when a statement could first use them (Database::createWorkTable). The
// engine keeps it from every other connection and drops it when the connection ends, also when the
// process is killed. Internal to the data layer.
#pragma once

#include <map>
#include <string>

#include "platform/data/Storage.h"

namespace platform::data {

// A new empty work table for the location (a work table's); answers the location with its name.
Location OpenWorkTable(Location loc);
void CloseWorkTable(const Location& loc);  // drops it (or empties it, to be taken again)
// The work table of that dictionary table opened last in the company and still open: what a query
// naming the table reads. DataError when none is open.
Location OpenedWorkTable(const TableDef& def, const std::string& root);
// The engine names of the open work tables of a connection (the last opened of each), by dictionary
// name: how a query text's table names are read on it; written: the tables a write goes to.
std::map<std::string, std::string> WorkTableNames(const Database& db, bool written = false);
// After a rolled-back transaction: the work tables it made exist again, empty.
void RestoreWorkTables();
void ForgetWorkTables(const Database* db = nullptr);  // a closed connection's; nullptr: all (after fork)

}  // namespace platform::data
