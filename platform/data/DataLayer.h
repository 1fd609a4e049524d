// The data layer as the books use it: tables opened as work areas, fields by name, record locks,
// queries with numbered parameters, on both backends (a SQLite database per year folder, or
// PostgreSQL with all years in one table).
//
// Error policy: a programmer's error (an unknown table or column, writing an unlocked row) and a
// refused write (a text longer than its column, a number wider than its column) throw DataError,
// whose message is Polish and names the table and column. Expected outcomes (no row matched, a lock
// held by another process) are return values.
#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/data/DataDictionary.h"

namespace platform {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Params = std::vector<Value>;

// --- Work areas -------------------------------------------------------------------------------------
// Opens a table of the data dictionary as a new selected work area, on its first row in its first
// order. The argument is an alias ("DZIENNIK": the year folder of KatalogDanych, or the root for root
// tables) or a year folder's table path without extension ("<KatalogKorzenia>2023\\DZIENNIK").
// Answers the area number, or -1 when the table cannot be opened (reported through Diagnostyka).
int OtworzZbior(std::string_view aliasOrPath);
void ZamknijZbior();      // closes the selected area; no area is selected afterwards
int Wybrany();            // the selected area, 0 when none
void Wybierz(int area);   // selects an open area (0: none)
std::string Alias();      // the table name of the selected area

// Restores the area selected when it was made; the Parts' "the caller reselects its previous area".
class ZachowajObszar {
 public:
  ZachowajObszar() : area_(Wybrany()) {}
  ~ZachowajObszar() { Wybierz(area_); }
  ZachowajObszar(const ZachowajObszar&) = delete;
  ZachowajObszar& operator=(const ZachowajObszar&) = delete;

 private:
  int area_;
};

// Navigation of the selected area, in its current order and filter.
void GoTop();
void GoBottom();
void Skip(long long rows = 1);
bool Eof();
bool Bof();
long long RecNo();           // the row's record number (0 at EOF)
bool GoTo(long long recno);  // false when there is no such row
long long LastRec();         // rows of the table
void UstawPorzadek(int indexNumber);  // 0: record-number order
int Porzadek();
// Finds the first row whose key of the current order starts with the values given; positions there
// (true) or at EOF (false).
bool Seek(const Params& keyValues);
// A table filter: on the year-folder backend an expression of the expression language, on the SQL
// backend an SQL condition; "" removes it. Moves to the first row that passes.
void UstawFiltr(std::string_view filter);
long long OrdKeyNo();  // the row's position in the current order and filter, from 1

// Fields of the selected area's current row. Texts come padded to the column width, as the stored
// tables keep them. FieldGet of an unknown column throws DataError.
Value FieldGet(std::string_view name);
std::string FieldC(std::string_view name);
Decimal FieldN(std::string_view name);
Date FieldD(std::string_view name);
bool FieldL(std::string_view name);
// Writes to the locked current row; the row is written when it is unlocked (RecUnlock), all fields at
// once. A text longer than its column or a number wider than its column throws DataError.
void FieldPut(std::string_view name, const Value& value);
bool IsFieldVar(std::string_view name);  // the selected area has that column

// --- Record locks and writes ------------------------------------------------------------------------
// Locks hold across processes and are released when their holder dies.
bool RecLock();       // false when another holder has it: the caller skips its write
void ForceRecLock();  // waits until locked
bool RecAppend(bool lock = true);  // a new empty row, current and locked (ROK and ID filled on SQL)
void RecUnlock();     // writes the changed fields and releases
bool UsunRekord();    // deletes the current (locked or lockable) row; false when it could not
// Appends to the target area a copy of the source area's current row, leaving out the fields named;
// the copy is current and locked in the target. False when it could not.
bool CopyRecord(int sourceArea, int targetArea, const std::vector<std::string>& leftOut = {});

// --- Queries ----------------------------------------------------------------------------------------
// "FROM T WHERE ROK={1} AND NUMER={2} [ORDER BY ...] [SELECT NEXT_FREE(NUMER)|FIRST_FREE(NUMER)]";
// on SQL tables also "#SELECT ..." (sent as written), "@SELECT ..." (one value), "!SELECT ... JOIN ..."
// (a join). Parameters are bound, never pasted into the text. A query makes the first matching row
// current in a new selected area (true), or selects nothing new (false).
bool Xql(std::string_view query, const Params& params = {});
bool XqlNext();   // the next row; its first call keeps the first row; false after the last
void XqlClose();  // ends the query opened last and reselects the area selected before it
bool XqlExists(std::string_view query, const Params& params = {});
Value XqlValue(std::string_view query, const Params& params = {});  // "@" and SELECT parts: the value
long long XqlRecNo();
// Makes the row of that record number current in the selected table area.
bool XqlDbGoto(long long recno);
bool XqlDeleteRecord(std::string_view table);  // deletes the current query row from its table
// The text with "{1}", "{2}" ... replaced by the parameters written as SQL literals / as literals of
// the expression language; what Parts use to build list filters. Quotes in values are escaped.
std::string XqlParse(std::string_view text, const Params& params);
std::string XqlDbfParse(std::string_view text, const Params& params);

// --- Dictionary and backend -------------------------------------------------------------------------
bool IsSql();                          // the company's data are on the SQL server
bool XdlIsSqlTable(std::string_view alias);
const TableDef& XdlTable(std::string_view alias);  // throws DataError for an unknown table
int XdlLength(std::string_view table, std::string_view field);
std::string XdlFill(std::string_view table, std::string_view field, std::string_view value);

// --- Transactions -----------------------------------------------------------------------------------
// Every write between its start and commit() lands whole or not at all (a destructor without commit,
// an exception or a crash rolls back). Nested transactions join the outer one.
class Transakcja {
 public:
  Transakcja();
  ~Transakcja();
  void commit();
  Transakcja(const Transakcja&) = delete;
  Transakcja& operator=(const Transakcja&) = delete;

 private:
  bool done_ = false;
};

// --- Several years ----------------------------------------------------------------------------------
// Walks one table over accounting years OdRoku..DoRoku, ascending, rows of a year in the index order;
// each row is current in the selected area while the walk is on it, and may be written under its lock.
class EnumeratorRekordow {
 public:
  EnumeratorRekordow(std::string table, int indexOrder = 0, std::string rootFolder = {});
  ~EnumeratorRekordow();
  int OdRoku = 0;
  int DoRoku = 0;
  std::string sql;  // an optional condition prepared with XqlParse ("DATA>='20240101'")
  bool Otworz();
  bool Nastepny();
  void Zamknij();
  int Rok = 0;  // the year of the current row

 private:
  struct Stan;
  std::unique_ptr<Stan> stan_;
};

// The table context: opens a table of a given year, remembering and restoring the selected area.
class KontekstZbioru {
 public:
  bool otworz(std::string_view table, int order, int year);
  void zamknij();
  ~KontekstZbioru();

 private:
  int previous_ = 0;
  int area_ = 0;
};

}  // namespace platform
