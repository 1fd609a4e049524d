// The process's work areas, the query stack, the record locks it holds and the transaction every write
// joins. One GUI thread uses the data layer, so this state is plain process state.
#include "platform/data/Areas.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <thread>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/data/DataLayer.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/PrzedZatwierdzeniem.h"
#include "platform/data/WorkArea.h"
#include "platform/data/WorkTables.h"

namespace platform {
namespace data {
namespace {

struct AreaState {
  std::vector<std::unique_ptr<WorkArea>> areas;  // area n at n - 1
  int selected = 0;
  std::vector<std::pair<int, int>> queries;  // open queries: (area, area selected before it)
  uint64_t generation = 1;
  uint64_t everyTable =
      1;  // the last write that may have changed any table (a statement, a transaction's end)
  std::map<std::pair<const Database*, std::string>, uint64_t> tableWrites;  // the last write of each table
  uint64_t tableWritesEpoch = 1;  // grows when entries of tableWrites go (TableWriteNote)
};

std::string TableKey(const std::string& table) {
  std::string key = table;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

AreaState& areas() {
  static AreaState s;
  return s;
}

void WroteEveryTable() {
  AreaState& s = areas();
  s.everyTable = ++s.generation;
}

using LockKey = std::tuple<Database*, std::string, long long>;

struct TransactionState {
  int depth = 0;
  bool failed = false;  // a nested transaction ended without commit: the whole one rolls back
  std::vector<Database*> joined;
  std::vector<LockKey> deferred;  // locks released by RECUNLOCK, freed when the transaction ends
  struct Held {
    int count = 0;
    bool onServer = true;  // the advisory lock is held on the server
    bool rowLocked =
        false;  // taken inside the open transaction on the server: the row's lock holds to its end
  };
  std::map<LockKey, Held> held;  // this process's locks, counted
  // The rows appended on the server by the open transaction, which no one else sees before it commits.
  std::map<std::pair<Database*, std::string>, std::unordered_set<long long>> appended;
};

TransactionState& tx() {
  static TransactionState s;
  return s;
}

std::function<void()>& BeforeCommit() {
  static std::function<void()> fn;
  return fn;
}

void FreeLock(const LockKey& key) {
  auto& held = tx().held;
  auto it = held.find(key);
  if (it == held.end()) return;
  if (--it->second.count > 0) return;
  const bool onServer = it->second.onServer;
  held.erase(it);
  if (onServer) std::get<0>(key)->unlock(std::get<1>(key), std::get<2>(key));
}

// The locks kept by this process alone during the transaction (rows it appended, rows whose own lock
// stood in for the advisory one) that an area still holds past its end: taken on the server before the
// transaction ends (its rows then become visible, its row locks go). Refused only by a holder of the
// same lock key (another row's, or one who tried the row's number before it was committed): waited for
// a moment.
void LockStillHeld(const std::vector<LockKey>& deferred) {
  std::map<LockKey, int> released;
  for (auto& [key, lock] : tx().held) {
    if (lock.onServer) continue;
    if (released.empty() && !deferred.empty()) {
      for (const LockKey& k : deferred) ++released[k];
    }
    const auto r = released.find(key);
    if (lock.count <= (r == released.end() ? 0 : r->second)) continue;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    Database& db = *std::get<0>(key);
    while (!db.tryLock(std::get<1>(key), std::get<2>(key))) {
      if (std::chrono::steady_clock::now() >= until)
        throw DataError("Nie można zablokować dopisanego rekordu " + std::to_string(std::get<2>(key)) +
                        " tabeli " + std::get<1>(key) + ": blokuje go inny użytkownik");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    lock.onServer = true;
  }
}

// After a rollback: the rows an area still holds whose own lock stood in for the advisory one, which
// went with the transaction; an aborted transaction could not take them before. Only the moment between
// is open to another user.
void RelockStillHeld(const std::vector<LockKey>& deferred) {
  std::map<LockKey, int> released;
  for (const LockKey& k : deferred) ++released[k];
  for (auto& [key, lock] : tx().held) {
    if (lock.onServer || !lock.rowLocked) continue;
    const auto r = released.find(key);
    if (lock.count <= (r == released.end() ? 0 : r->second)) continue;
    try {
      lock.onServer = std::get<0>(key)->tryLock(std::get<1>(key), std::get<2>(key));
    } catch (const DataError&) {
      // the connection is gone, and with it every lock it held
    }
  }
}

void EndTransaction(bool commit) {
  TransactionState& t = tx();
  std::vector<Database*> joined = std::move(t.joined);
  std::vector<LockKey> deferred = std::move(t.deferred);
  t.joined.clear();
  t.deferred.clear();
  t.appended.clear();
  t.failed = false;
  WroteEveryTable();
  if (!commit) {
    // what the failed operation had not yet written belongs to it too
    for (auto& a : areas().areas) {
      if (a) a->discardPending();
    }
  }
  std::string error;
  if (commit) {
    try {
      LockStillHeld(deferred);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  for (Database* db : joined) {
    try {
      if (commit && error.empty())
        db->commit();
      else
        db->rollback();
    } catch (const std::exception& e) {
      if (error.empty()) error = e.what();
      try {
        db->rollback();
      } catch (...) {
      }
    }
  }
  if (!commit || !error.empty()) RelockStillHeld(deferred);
  for (auto& [key, lock] : t.held) lock.rowLocked = false;  // gone with the transaction
  for (const LockKey& k : deferred) FreeLock(k);
  if (!commit || !error.empty()) {
    try {
      RestoreWorkTables();  // a rolled-back transaction may have undone the making of one
    } catch (const std::exception& e) {
      if (error.empty()) error = e.what();
    }
  }
  if (!error.empty()) throw DataError("Nie udało się zatwierdzić zmian: " + error);
}

}  // namespace

namespace {
WorkArea* AreaIn(AreaState& s, int number) {
  if (number < 1 || number > static_cast<int>(s.areas.size())) return nullptr;
  return s.areas[static_cast<size_t>(number - 1)].get();
}
}  // namespace

WorkArea* AreaAt(int number) { return AreaIn(areas(), number); }

WorkArea* selectedArea = nullptr;

namespace {
// After any change of the selection or of the areas: the selected area as its number names it.
void Reselect() { selectedArea = AreaAt(areas().selected); }
}  // namespace

void NoAreaSelected() { throw DataError("Nie wybrano obszaru roboczego"); }

int AddArea(std::unique_ptr<WorkArea> area) {
  auto& a = areas().areas;
  size_t slot = 0;
  while (slot < a.size() && a[slot]) ++slot;
  if (slot == a.size()) a.emplace_back();
  area->setNumber(static_cast<int>(slot) + 1);
  a[slot] = std::move(area);
  areas().selected = static_cast<int>(slot) + 1;
  Reselect();
  return areas().selected;
}

void CloseArea(int number) {
  WorkArea* area = AreaAt(number);
  if (!area) return;
  AreaState& s = areas();
  std::unique_ptr<WorkArea> owned = std::move(s.areas[static_cast<size_t>(number - 1)]);
  if (s.selected == number) s.selected = 0;
  Reselect();
  owned->close();
}

void CloseAreasOf(const std::string& root) {
  AreaState& s = areas();
  for (size_t i = 0; i < s.areas.size(); ++i) {
    if (s.areas[i] && (root.empty() || s.areas[i]->location().root == root))
      CloseArea(static_cast<int>(i) + 1);
  }
  s.queries.erase(
      std::remove_if(s.queries.begin(), s.queries.end(), [](const auto& q) { return !AreaAt(q.first); }),
      s.queries.end());
}

void ForgetAreas() {
  AreaState& s = areas();
  for (auto& a : s.areas) a.release();  // NOLINT: their connections belong to the parent process
  s.areas.clear();
  s.selected = 0;
  Reselect();
  s.queries.clear();
  TransactionState& t = tx();
  t.depth = 0;
  t.failed = false;
  t.joined.clear();
  t.deferred.clear();
  t.held.clear();
  t.appended.clear();
  s.tableWrites.clear();
  ++s.tableWritesEpoch;
  WroteEveryTable();
  ForgetWorkTables();
}

void PrzedZatwierdzeniem(std::function<void()> fn) { BeforeCommit() = std::move(fn); }

void PushQuery(int area, int previous) { areas().queries.emplace_back(area, previous); }

namespace {
void JoinTransaction(Database& db) {
  TransactionState& t = tx();
  if (t.depth > 0 && std::find(t.joined.begin(), t.joined.end(), &db) == t.joined.end()) {
    db.begin();
    t.joined.push_back(&db);
  }
}
}  // namespace

void BeforeWrite(Database& db, const std::string& table) {
  db.beforeWrite();
  AreaState& s = areas();
  if (table.empty())
    WroteEveryTable();
  else
    s.tableWrites[{&db, TableKey(table)}] = ++s.generation;
  JoinTransaction(db);
}

void BeforeAppend(Database& db, const std::string& table, TableWriteNote& note) {
  AreaState& s = areas();
  if (!note.entry || note.epoch != s.tableWritesEpoch) {
    note.entry = &s.tableWrites[{&db, TableKey(table)}];
    note.epoch = s.tableWritesEpoch;
  }
  *note.entry = ++s.generation;
  JoinTransaction(db);
}

void BeforeWrite(Database& db, const std::string& table, TableWriteNote& note) {
  db.beforeWrite();
  BeforeAppend(db, table, note);
}

uint64_t WriteGeneration() { return areas().generation; }

bool WrittenSince(const Database* db, const std::string& table, uint64_t since) {
  const AreaState& s = areas();
  if (s.everyTable > since) return true;
  auto it = s.tableWrites.find({db, TableKey(table)});
  return it != s.tableWrites.end() && it->second > since;
}

bool WrittenSince(const Database* db, const std::string& table, uint64_t since, TableWriteNote& note) {
  AreaState& s = areas();
  if (s.everyTable > since) return true;
  if (!note.entry || note.epoch != s.tableWritesEpoch) {
    note.entry = &s.tableWrites[{db, TableKey(table)}];  // a table never written: 0, before every generation
    note.epoch = s.tableWritesEpoch;
  }
  return *note.entry > since;
}

bool AcquireLock(Database& db, const std::string& table, long long id) {
  LockKey key{&db, table, id};
  TransactionState& t = tx();
  auto it = t.held.find(key);
  if (it != t.held.end()) {
    ++it->second.count;
    return true;
  }
  if (t.depth > 0 && !t.appended.empty()) {
    auto rows = t.appended.find({&db, table});
    if (rows != t.appended.end() && rows->second.count(id)) {
      t.held.emplace(key, TransactionState::Held{1, false});
      return true;
    }
  }
  // Inside a transaction the server's lock is taken in it, so that the row's own lock, held to its end,
  // may stand in for the advisory one once the row is let go (the server's lock table is not spent on
  // every row a transaction writes).
  const bool rowLocked = t.depth > 0 && db.isServer();
  if (rowLocked) JoinTransaction(db);
  if (!db.tryLock(table, id)) return false;
  t.held.emplace(key, TransactionState::Held{1, true, rowLocked});
  return true;
}

void NoteAppended(Database& db, const std::string& table, long long id) {
  TransactionState& t = tx();
  if (t.depth > 0 && db.isServer()) t.appended[{&db, table}].insert(id);
}

void ReleaseLock(Database& db, const std::string& table, long long id) {
  LockKey key{&db, table, id};
  TransactionState& t = tx();
  if (t.depth > 0) {
    auto it = t.held.find(key);
    if (it != t.held.end() && it->second.rowLocked && it->second.onServer) {
      it->second.onServer = false;  // the row's lock keeps others out to the transaction's end
      db.unlock(table, id);
    }
    t.deferred.push_back(std::move(key));
    return;
  }
  FreeLock(key);
}

bool InTransaction() { return tx().depth > 0; }

bool AcquireLockForDelete(Database& db, const std::string& table, long long id) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::seconds(1);
  while (!AcquireLock(db, table, id)) {
    if (Clock::now() >= until || !RowExists(db, table, id)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool RowExists(Database& db, const std::string& table, long long id) {
  return db
      .query("SELECT 1 FROM " + db.quoteIdent(table) + " WHERE " + db.quoteIdent(platform::data::kKolumnaId) +
                 " = " + db.placeholder(1),
             {Value(id)})
      ->next();
}

namespace {
Odmowa& LastRefusal() {
  static Odmowa why = Odmowa::Zablokowany;
  return why;
}
}  // namespace

void NoteRefusal(Database& db, const std::string& table, long long id) {
  LastRefusal() = RowExists(db, table, id) ? Odmowa::Zablokowany : Odmowa::Usuniety;
}

void NoteGone() { LastRefusal() = Odmowa::Usuniety; }

void ForgetDatabase(Database& db) {
  TransactionState& t = tx();
  if (std::find(t.joined.begin(), t.joined.end(), &db) != t.joined.end()) {
    std::erase(t.joined, &db);
    t.failed = true;
  }
  std::erase_if(t.deferred, [&](const LockKey& k) { return std::get<0>(k) == &db; });
  std::erase_if(t.held, [&](const auto& entry) { return std::get<0>(entry.first) == &db; });
  std::erase_if(t.appended, [&](const auto& entry) { return entry.first.first == &db; });
  ForgetWorkTables(&db);
  // another database may come to live at its address
  std::erase_if(areas().tableWrites, [&](const auto& entry) { return entry.first.first == &db; });
  ++areas().tableWritesEpoch;
  WroteEveryTable();
}

// The area XQLNEXT and XQLCLOSE work on: the selected one when it is a query, else the last query.
int CurrentQuery() {
  AreaState& s = areas();
  WorkArea* sel = AreaAt(s.selected);
  if (sel && sel->isQuery()) return s.selected;
  while (!s.queries.empty() && !AreaAt(s.queries.back().first)) s.queries.pop_back();
  return s.queries.empty() ? 0 : s.queries.back().first;
}

void CloseQuery() {
  AreaState& s = areas();
  while (!s.queries.empty() && !AreaAt(s.queries.back().first)) {
    int previous = s.queries.back().second;
    s.queries.pop_back();
    if (s.queries.empty()) s.selected = AreaAt(previous) ? previous : 0;
  }
  Reselect();
  if (s.queries.empty()) return;
  auto [area, previous] = s.queries.back();
  s.queries.pop_back();
  CloseArea(area);
  s.selected = AreaAt(previous) ? previous : 0;
  Reselect();
}

int QueryPrevious(int area) {
  for (const auto& [query, previous] : areas().queries) {
    if (query == area) return AreaAt(previous) ? previous : 0;
  }
  return 0;
}

void ForgetQuery(int area) {
  std::erase_if(areas().queries, [area](const auto& q) { return q.first == area; });
}

int SelectedNumber() { return areas().selected; }
void SelectNumber(int number) {
  AreaState& s = areas();  // once: a rule selects areas back and forth at every row
  WorkArea* area = AreaIn(s, number);
  if (number != 0 && !area) throw DataError("Obszar roboczy " + std::to_string(number) + " nie jest otwarty");
  s.selected = number;
  selectedArea = area;
}

}  // namespace data

Transakcja::Transakcja() {
  data::TransactionState& t = data::tx();
  if (t.depth == 0) t.failed = false;
  ++t.depth;
}

void Transakcja::commit() {
  if (done_) return;
  done_ = true;
  data::TransactionState& t = data::tx();
  if (--t.depth > 0) return;
  if (t.failed) {
    data::EndTransaction(false);
    throw DataError("Zmiany wycofano: część operacji nie została ukończona");
  }
  if (data::BeforeCommit()) data::BeforeCommit()();
  data::EndTransaction(true);
}

Transakcja::~Transakcja() {
  if (done_) return;
  data::TransactionState& t = data::tx();
  t.failed = true;
  if (--t.depth > 0) return;
  try {
    data::EndTransaction(false);
  } catch (...) {
    // a failed rollback leaves the server to roll back when the connection ends
  }
}

Odmowa PowodOdmowy() { return data::LastRefusal(); }

std::string OpisOdmowy(bool zenski) {
  if (PowodOdmowy() == Odmowa::Usuniety)
    return zenski ? "została już usunięta przez innego użytkownika"
                  : "został już usunięty przez innego użytkownika";
  return zenski ? "jest w tej chwili edytowana przez innego użytkownika"
                : "jest w tej chwili edytowany przez innego użytkownika";
}

}  // namespace platform
