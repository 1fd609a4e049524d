// The open work tables of this process, in the order they were opened.
#include "platform/data/WorkTables.h"

#include <algorithm>
#include <vector>

#include "platform/data/Areas.h"
#include "platform/data/DataLayer.h"
#include "platform/data/JoinedWorkTable.h"

namespace platform::data {
namespace {

std::vector<Location>& Opened() {
  static std::vector<Location> opened;
  return opened;
}

// Work tables dropped by the transaction under way: its rollback brings each back with its rows, so no
// open takes the name until the transaction has ended.
std::vector<std::pair<const Database*, std::string>>& DroppedInTransaction() {
  static std::vector<std::pair<const Database*, std::string>> dropped;
  return dropped;
}

}  // namespace

Location OpenWorkTable(Location loc) {
  auto& opened = Opened();
  auto& dropped = DroppedInTransaction();
  if (!InTransaction()) dropped.clear();
  // The lowest number not in use on that connection: names (and the statements prepared for them)
  // are reused rather than piling up over a long session.
  for (int n = 1;; ++n) {
    std::string name = loc.def->name + "#" + std::to_string(n);
    const std::pair<const Database*, std::string> key(loc.db, name);
    bool taken = std::any_of(opened.begin(), opened.end(),
                             [&](const Location& o) { return o.db == loc.db && o.table == name; }) ||
                 std::find(dropped.begin(), dropped.end(), key) != dropped.end();
    if (taken) continue;
    loc.table = name;
    break;
  }
  loc.db->dropWorkTable(*loc.def, loc.table);  // new and empty, whatever an earlier open left
  loc.db->createWorkTable(*loc.def, loc.table);
  opened.push_back(loc);
  return loc;
}

void CloseWorkTable(const Location& loc) {
  auto& opened = Opened();
  auto it = std::find_if(opened.begin(), opened.end(),
                         [&](const Location& o) { return o.db == loc.db && o.table == loc.table; });
  if (it == opened.end()) return;
  opened.erase(it);
  loc.db->dropWorkTable(*loc.def, loc.table);
  if (InTransaction()) DroppedInTransaction().emplace_back(loc.db, loc.table);
}

Location OpenedWorkTable(const TableDef& def, const std::string& root) {
  auto& opened = Opened();
  for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
    if (it->def == &def && it->root == root) return *it;
  }
  throw DataError("Tabela robocza " + def.name + " nie jest otwarta: zapytanie o nią wymaga jej otwarcia");
}

std::map<std::string, std::string> WorkTableNames(const Database& db, bool written) {
  std::map<std::string, std::string> names;
  for (const Location& o : Opened()) {
    // a later open of the same table wins
    if (o.db == &db) names[o.def->name] = written ? WrittenTable(*o.def, o.table) : o.table;
  }
  return names;
}

void RestoreWorkTables() {
  for (const Location& o : Opened()) o.db->createWorkTable(*o.def, o.table);
}

void ForgetWorkTables(const Database* db) {
  std::erase_if(Opened(), [&](const Location& o) { return !db || o.db == db; });
  std::erase_if(DroppedInTransaction(), [&](const auto& d) { return !db || d.first == db; });
}

}  // namespace platform::data
