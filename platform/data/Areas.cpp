// The process's work areas, the query stack, the record locks it holds and the transaction every write
// joins. One GUI thread uses the data layer, so this state is plain process state.
#include "platform/data/Areas.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <thread>
#include <tuple>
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
};

AreaState& areas() {
  static AreaState s;
  return s;
}

using LockKey = std::tuple<Database*, std::string, long long>;

struct TransactionState {
  int depth = 0;
  bool failed = false;  // a nested transaction ended without commit: the whole one rolls back
  std::vector<Database*> joined;
  std::vector<LockKey> deferred;  // locks released by RECUNLOCK, freed when the transaction ends
  std::map<LockKey, int> held;    // this process's locks, counted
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
  if (--it->second > 0) return;
  held.erase(it);
  std::get<0>(key)->unlock(std::get<1>(key), std::get<2>(key));
}

void EndTransaction(bool commit) {
  TransactionState& t = tx();
  std::vector<Database*> joined = std::move(t.joined);
  std::vector<LockKey> deferred = std::move(t.deferred);
  t.joined.clear();
  t.deferred.clear();
  t.failed = false;
  ++areas().generation;
  if (!commit) {
    // what the failed operation had not yet written belongs to it too
    for (auto& a : areas().areas) {
      if (a) a->discardPending();
    }
  }
  std::string error;
  for (Database* db : joined) {
    try {
      if (commit && error.empty()) db->commit();
      else db->rollback();
    } catch (const std::exception& e) {
      if (error.empty()) error = e.what();
      try {
        db->rollback();
      } catch (...) {
      }
    }
  }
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

WorkArea* AreaAt(int number) {
  auto& a = areas().areas;
  if (number < 1 || number > static_cast<int>(a.size())) return nullptr;
  return a[static_cast<size_t>(number - 1)].get();
}

WorkArea& SelectedArea() {
  WorkArea* a = AreaAt(areas().selected);
  if (!a) throw DataError("Nie wybrano obszaru roboczego");
  return *a;
}

int AddArea(std::unique_ptr<WorkArea> area) {
  auto& a = areas().areas;
  size_t slot = 0;
  while (slot < a.size() && a[slot]) ++slot;
  if (slot == a.size()) a.emplace_back();
  area->setNumber(static_cast<int>(slot) + 1);
  a[slot] = std::move(area);
  areas().selected = static_cast<int>(slot) + 1;
  return areas().selected;
}

void CloseArea(int number) {
  WorkArea* area = AreaAt(number);
  if (!area) return;
  AreaState& s = areas();
  std::unique_ptr<WorkArea> owned = std::move(s.areas[static_cast<size_t>(number - 1)]);
  if (s.selected == number) s.selected = 0;
  owned->close();
}

void CloseAreasOf(const std::string& root) {
  AreaState& s = areas();
  for (size_t i = 0; i < s.areas.size(); ++i) {
    if (s.areas[i] && (root.empty() || s.areas[i]->location().root == root)) CloseArea(static_cast<int>(i) + 1);
  }
  s.queries.erase(std::remove_if(s.queries.begin(), s.queries.end(), [](const auto& q) { return !AreaAt(q.first); }),
                  s.queries.end());
}

void ForgetAreas() {
  AreaState& s = areas();
  for (auto& a : s.areas) a.release();  // NOLINT: their connections belong to the parent process
  s.areas.clear();
  s.selected = 0;
  s.queries.clear();
  TransactionState& t = tx();
  t.depth = 0;
  t.failed = false;
  t.joined.clear();
  t.deferred.clear();
  t.held.clear();
  ForgetWorkTables();
}

void PrzedZatwierdzeniem(std::function<void()> fn) { BeforeCommit() = std::move(fn); }

void PushQuery(int area, int previous) { areas().queries.emplace_back(area, previous); }

void BeforeWrite(Database& db) {
  db.beforeWrite();
  ++areas().generation;
  TransactionState& t = tx();
  if (t.depth > 0 && std::find(t.joined.begin(), t.joined.end(), &db) == t.joined.end()) {
    db.begin();
    t.joined.push_back(&db);
  }
}

uint64_t WriteGeneration() { return areas().generation; }

bool AcquireLock(Database& db, const std::string& table, long long id) {
  LockKey key{&db, table, id};
  auto& held = tx().held;
  auto it = held.find(key);
  if (it != held.end()) {
    ++it->second;
    return true;
  }
  if (!db.tryLock(table, id)) return false;
  held.emplace(key, 1);
  return true;
}

void ReleaseLock(Database& db, const std::string& table, long long id) {
  LockKey key{&db, table, id};
  if (tx().depth > 0) {
    tx().deferred.push_back(key);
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
  ForgetWorkTables(&db);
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
  if (s.queries.empty()) return;
  auto [area, previous] = s.queries.back();
  s.queries.pop_back();
  CloseArea(area);
  s.selected = AreaAt(previous) ? previous : 0;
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
  if (number != 0 && !AreaAt(number)) throw DataError("Obszar roboczy " + std::to_string(number) + " nie jest otwarty");
  areas().selected = number;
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

}  // namespace platform
