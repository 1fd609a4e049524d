// Finding the database that holds a table of a company and year: the registry of companies and of open
// connections behind DataSession.h. Internal to the data layer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/data/Database.h"

namespace platform::data {

struct Location {
  Database* db = nullptr;  // nullptr: the year folder does not exist (and was not to be made)
  const TableDef* def = nullptr;
  std::string table;        // the table's name in the engine: def's, or a work table's own
  int year = 0;             // the accounting year of the rows; 0 for root tables
  bool yearScoped = false;  // the table holds every year (server): rows of `year` only
  std::string root;         // the company's root data folder
};

// A table of the company under root for the year; with create the folder and table are made.
Location Locate(const TableDef& def, const std::string& root, int year, bool create = true);
Location LocateAlias(std::string_view alias);  // the current company and year
Location LocatePath(std::string_view path);    // "<root><year>\\TABLE", "<root>TABLE"

std::string CurrentRoot();
int CurrentYear();
bool CompanyIsSql(const std::string& root);
// The database a query without a dictionary table goes to: the server, or the current year folder's.
Database& DefaultDatabase();
void ForEachDatabase(const std::function<void(Database&)>& fn);

}  // namespace platform::data
