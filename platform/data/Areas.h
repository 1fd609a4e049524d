// The process's work areas by number, the selected one and the stack of open queries; and the
// bookkeeping every write goes through (transactions joined, readers of the connection kept whole,
// row buffers of work areas invalidated). Internal to the data layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform::data {

class Database;
class WorkArea;

WorkArea* AreaAt(int number);  // nullptr when no such open area
// The selected area, kept beside its number as either changes (asked for on every field read).
extern WorkArea* selectedArea;
[[noreturn]] void NoAreaSelected();
inline WorkArea* SelectedAreaOrNull() { return selectedArea; }
inline WorkArea& SelectedArea() {  // throws DataError when none is selected
  if (!selectedArea) NoAreaSelected();
  return *selectedArea;
}
int AddArea(std::unique_ptr<WorkArea> area);  // numbers it (the lowest free) and selects it
void CloseArea(int number);                   // writes its pending changes, releases its locks
void CloseAreasOf(const std::string& root);   // "" every area
void ForgetAreas();                           // after fork(), in the child
void PushQuery(int area, int previous);
int CurrentQuery();           // the selected area when it is a query, else the last open query; 0 when none
void CloseQuery();            // closes the last open query and selects the area selected before it
int QueryPrevious(int area);  // the area selected before the query was opened; 0 when none
void ForgetQuery(int area);   // a query area closed by number leaves the stack of open queries
int SelectedNumber();
void SelectNumber(int number);  // throws DataError for an area that is not open

// Called before every write to the database: with the table written, or "" when the write may change any
// table of it (a statement of a query text).
void BeforeWrite(Database& db, const std::string& table = std::string());
// Where the writes of a table are noted, kept by a writer of row after row so that it finds the place once.
struct TableWriteNote {
  uint64_t* entry = nullptr;
  uint64_t epoch = 0;  // the places are valid while the epoch is theirs
};
void BeforeWrite(Database& db, const std::string& table, TableWriteNote& note);
// The same before a row kept to be appended later (Database::appendWorkRow): the engine is not written yet.
void BeforeAppend(Database& db, const std::string& table, TableWriteNote& note);
uint64_t WriteGeneration();  // grows with every write of this process
// Whether the table (or, by a statement, any table of the database) was written, or a transaction ended,
// after the generation `since`: what a row buffer read then may no longer hold.
bool WrittenSince(const Database* db, const std::string& table, uint64_t since);
// The same, the table's place found through note (one of its writer's notes will do) and kept there.
bool WrittenSince(const Database* db, const std::string& table, uint64_t since, TableWriteNote& note);

// Record locks held by this process, counted, so that two areas of one process may hold one row.
bool AcquireLock(Database& db, const std::string& table, long long id);
void ReleaseLock(Database& db, const std::string& table, long long id);  // at the end of a transaction
bool InTransaction();
// A row this process has just appended. On the server no other user sees a row appended inside a
// transaction until it commits: its lock is kept here alone until then, and taken on the server only
// when it is still held as the transaction commits (else the server's lock table would hold a lock for
// every row a transaction writes).
void NoteAppended(Database& db, const std::string& table, long long id);
// A lock of the row for a delete: waits a moment for a holder that is about to let it go (the winner of
// a delete race); false when it is still held.
bool AcquireLockForDelete(Database& db, const std::string& table, long long id);
// Whether a row of that ID is in the table now.
bool RowExists(Database& db, const std::string& table, long long id);
// Why the last lock or delete of a row was refused (PowodOdmowy).
void NoteRefusal(Database& db, const std::string& table, long long id);
void NoteGone();
// Before a database is closed: it leaves the transaction (whose commit then fails: its writes there are
// gone) and this process's lock counts of it.
void ForgetDatabase(Database& db);

}  // namespace platform::data
