// The data layer as the books use it: tables opened as work areas, fields by name, record locks,
// queries with numbered parameters, on both backends (a SQLite database per year folder, or
// PostgreSQL with all years in one table).
//
// Error policy: a programmer's error (an unknown table or column, writing an unlocked row) and a
// refused write (a text longer than its column, a number wider than its column) throw DataError,
// whose message is Polish and names the table and column. Expected outcomes (no row matched, a lock
// held by another process) are return values.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/data/Column.h"
#include "platform/data/DataDictionary.h"
#include "platform/data/FilterCompiler.h"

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
// Answers the area number, or -1 when the table cannot be opened (reported through Diagnostyka; the
// reason also in OstatniBladDanych()).
// The company and year come from host() (see DataSession.h).
int OtworzZbior(std::string_view aliasOrPath);
const std::string& OstatniBladDanych();  // why the last OtworzZbior failed
void ZamknijZbior();                     // closes the selected area; no area is selected afterwards
int Wybrany();                           // the selected area, 0 when none
void Wybierz(int area);                  // selects an open area (0: none)
std::string Alias();                     // the table name of the selected area

// Navigation of the selected area, in its current order and filter.
void GoTop();
void GoBottom();
void Skip(long long rows = 1);
bool Eof();
bool Bof();
long long RecNo();                    // the row's record number (0 at EOF)
bool GoTo(long long recno);           // false when there is no such row
long long LastRec();                  // rows of the table
void UstawPorzadek(int indexNumber);  // 0: record-number order
int Porzadek();
// Finds the first row whose key of the current order starts with the values given (the last text value
// as a prefix, trailing blanks ignored); positions there (true) or at EOF (false).
bool Seek(const Params& keyValues);
// A table filter: on the year-folder backend an expression of the expression language (compiled by the
// compiler registered with UstawKompilatorFiltrow), on the SQL backend an SQL condition; "" removes it.
// Moves to the first row that passes. Ask XdlIsSqlTable which one a table takes.
void UstawFiltr(std::string_view filter);
void UstawFiltr(CompiledFilter filter);  // a C++ test of the current row, on either backend
long long OrdKeyNo();                    // the row's position in the current order and filter, from 1
// The totals of number columns over the selected table area's rows (its year and filter), the current
// row left where it is: one aggregate statement, or, under a compiled filter that only the rows can
// answer, a walk of them. DataError for a column that is not a number.
std::vector<Decimal> SumujPola(const std::vector<std::string>& columns);

// Fields of the selected area's current row, through a column handle (Column.h) or, for a name known
// only at run time (a user's filter or column formula), by name. Texts come padded to the column width,
// as the stored tables keep them. FieldGet of an unknown column throws DataError. At EOF every field is
// empty. Every table row also has ID (its record number), and a YEAR table's row its year ROK.
Value FieldGet(const Column& column);
std::string FieldC(const Column& column);
Decimal FieldN(const Column& column);
Date FieldD(const Column& column);
bool FieldL(const Column& column);
// FieldC's text without its trailing blanks, for a caller that would trim them: a view of the text where
// the row keeps it so, without a copy (valid until the row changes or the area moves), else of `made`.
std::string_view FieldCStored(const Column& column, std::string& made);
void FieldPut(const Column& column, const Value& value);  // as FieldPut by name below
bool IsFieldVar(const Column& column);                    // the selected area has that column
int FieldPos(const Column& column);                       // as FieldPos by name, bound once per layout
Value FieldGet(std::string_view name);
// Binding once, reading per row (the expression engine): the 1-based position of a column in the
// selected area (0 when absent) and the value at a position.
int FieldPos(std::string_view name);
Value FieldGetPos(int pos);
// The value at a position as the row stores it, a text of a C column without its padding, without a copy
// where the row holds it so (valid until the row changes); else made into `made`.
const Value& FieldStoredPos(int pos, Value& made);
std::string FieldC(std::string_view name);
Decimal FieldN(std::string_view name);
Date FieldD(std::string_view name);
bool FieldL(std::string_view name);
// Writes to the locked current row; the row is written when it is unlocked (RecUnlock), all fields at
// once (or when the area moves to another row). A text longer than its column, a number wider than its
// column or with more decimals than it, or a value of another type throws DataError; nothing is cut.
void FieldPut(std::string_view name, const Value& value);
bool IsFieldVar(std::string_view name);  // the selected area has that column

// --- Record locks and writes ------------------------------------------------------------------------
// Locks hold across processes and are released when their holder dies. Locking re-reads the row.
// Within one process a row locked in one area may be locked in another too. Inside a Transakcja the
// locks RecUnlock releases are held until the transaction ends.
bool RecLock();       // false when another holder has it, or the row is gone: the caller skips its write
void ForceRecLock();  // waits until locked; DataError at EOF or when the row was deleted meanwhile
// A new empty row, current and locked; it is stored (and gets its ID) at RecUnlock, or at once when
// RecNo/XqlRecNo is asked. ROK of a YEAR table is the area's year unless written.
bool RecAppend(bool lock = true);
// A whole table of the current company (an alias, as OtworzZbior takes it) across processes. Exclusive:
// refused while another process holds the table or a row of it, and their row locks are refused while it
// is held; shared: refused only while another holds it exclusively. Held until ZwolnijTabele of the same
// kind, the company's data closing or the process's end. False also when the table cannot be reached.
bool ZablokujTabele(std::string_view alias, bool wylacznie);
void ZwolnijTabele(std::string_view alias, bool wylacznie);
void RecUnlock();  // writes the changed fields and releases
// Deletes the current row; false when it could not: another holder keeps it locked (a holder that
// lets it go within a moment, as the winner of a delete race does, is waited for), or it is gone.
bool UsunRekord();
// Why the last RecLock, UsunRekord or XqlDeleteRecord answered false: another user holds the row, or
// another user deleted it (a list tells the user so, and refreshes).
enum class Odmowa { Zablokowany, Usuniety };
Odmowa PowodOdmowy();
// That reason as the refusal's message tells it of the row ("został już usunięty przez innego
// użytkownika", "jest w tej chwili edytowany przez innego użytkownika"); `zenski`: of a row named by a
// feminine noun (a payment).
std::string OpisOdmowy(bool zenski = false);
// Appends to the target area a copy of the source area's current row, leaving out the fields named;
// the copy is current and locked in the target. False when it could not.
bool CopyRecord(int sourceArea, int targetArea, const std::vector<std::string>& leftOut = {});

// --- Queries ----------------------------------------------------------------------------------------
// "FROM T WHERE ROK={1} AND NUMER={2} [ORDER BY ...] [SELECT NEXT_FREE(NUMER)|FIRST_FREE(NUMER)]";
// "SELECT ..."; on SQL tables also "#SELECT ..." (sent as written), "@SELECT ..." (one value),
// "!SELECT ... JOIN ..." (a join); the SQL Server forms [X], TOP n, ISNULL, LEN, GETDATE, @@IDENTITY are
// understood. Parameters are bound, never pasted into the text. A query makes the first matching row
// current in a new selected area (true), or selects nothing new (false).
// Year tables: "ROK={n}" chooses the year folder (the current one when absent); "ROK>={a} AND
// ROK<={b}" walks the year folders a..b in turn. On the server every year is one table. The rows of a
// query of one table may be locked and written (RecLock, FieldPut, RecUnlock).
// The SELECT part (NEXT_FREE: one above the highest number, 1 when none; FIRST_FREE: the smallest
// number from 1 up not in use) and "@" queries answer a value: ask XqlValue (Xql answers whether it is
// not NIL and opens nothing).
bool Xql(std::string_view query, const Params& params = {});
bool XqlNext();   // the next row; its first call keeps the first row; false after the last
void XqlClose();  // ends the query opened last and reselects the area selected before it
bool XqlExists(std::string_view query, const Params& params = {});
Value XqlValue(std::string_view query, const Params& params = {});  // "@" and SELECT parts: the value
long long XqlRecNo();  // the record number (ID) of the selected area's row
// Makes the row of that record number current in the selected table area (the filter not applied).
bool XqlDbGoto(long long recno);
bool XqlDeleteRecord(std::string_view table);  // deletes the current query row from its table, as UsunRekord
// The text with "{1}", "{2}" ... replaced by the parameters written as SQL literals of the current
// company's backend (SqlLiteral in Database.h), or as the literal function writes them (XqlDbfParse in
// platform/expr/Literal.h: as the expression language's). Nothing in a value can end its literal early.
std::string XqlParse(std::string_view text, const Params& params);
std::string XqlParse(std::string_view text, const Params& params, std::string (*literal)(const Value&));

// --- Dictionary and backend -------------------------------------------------------------------------
bool IsSql();  // the company's data are on the SQL server
bool XdlIsSqlTable(std::string_view alias);
const TableDef& XdlTable(std::string_view alias);  // throws DataError for an unknown table
int XdlLength(std::string_view table, std::string_view field);
int XdlLength(std::string_view table, const Column& column);  // the column's width in that table
std::string XdlFill(std::string_view table, std::string_view field, std::string_view value);
// The dictionary's default rows of a table (its DATA blocks), each the (column, value) pairs as written;
// empty when it has none. DataError for an unknown table or a row naming a column the table lacks.
std::vector<std::vector<std::pair<std::string, Value>>> XdlData(std::string_view table);

// --- Transactions -----------------------------------------------------------------------------------
// Every write between its start and commit() lands whole or not at all (a destructor without commit,
// an exception or a crash rolls back; so are the changes and new rows of work areas not yet written).
// Nested transactions join the outer one; an inner one that ends
// without commit makes the outer commit roll back and throw. Atomic per database: writes to tables of
// one year folder (or one server) are; across two year folders each commits on its own.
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
// On the server `sql` (when set) is the query run; in year folders its WHERE condition filters each
// year's table. Years without a folder are skipped. An expression may be handed the walk (an Object) to
// ask the year of its row.
class EnumeratorRekordow : public Object {
 public:
  EnumeratorRekordow(std::string table, int indexOrder = 0, std::string rootFolder = {});
  ~EnumeratorRekordow() override;
  std::string className() const override { return "EnumeratorRekordow"; }
  int OdRoku = 0;
  int DoRoku = 0;
  std::string sql;  // an optional query prepared with XqlParse ("SELECT * FROM [T] WHERE ... ORDER BY ...")
  bool Otworz();
  bool Nastepny();
  void Zamknij();
  int Rok = 0;  // the year of the current row

 private:
  struct Stan;
  std::unique_ptr<Stan> stan_;
};

// The one guard of work areas. It keeps the area selected when it is made and selects it again when it
// goes or closes, on every path, so a function that opens or selects areas of its own leaves its
// caller's area selected; what it opened (a table, or the rows of a query) it closes.
class KontekstZbioru {
 public:
  KontekstZbioru() : previous_(Wybrany()) {}
  ~KontekstZbioru();
  KontekstZbioru(const KontekstZbioru&) = delete;
  KontekstZbioru& operator=(const KontekstZbioru&) = delete;

  // A table (an alias or a path, as OtworzZbior), or a table of a year (0: the current one) in an
  // index order, opened and selected; false when it does not open. What the guard had open is closed.
  bool otworz(std::string_view aliasOrPath);
  bool otworz(std::string_view table, int order, int year);
  // A query as Xql runs it: true when it found rows, the first one selected. A statement or a value
  // query opens no area.
  bool zapytanie(std::string_view query, const Params& params = {});
  bool nastepny();  // the query's next row, selected; false after the last (and for a table)
  // Takes over the query a called function left open for its caller (XQLDOKUMENTKSIEGOWY), selected,
  // to close it as the guard's own; false when no query is open. A guard made after the call selects
  // the area that was selected before the query when it closes.
  bool przejmij();
  bool otwarty() const { return area_ > 0; }
  int obszar() const { return area_; }
  void wybierz() const { Wybierz(area_); }
  void zamknij();   // closes what the guard opened and selects the caller's area
  void przywroc();  // selects the caller's area again, leaving the guard's own open

 private:
  int previous_;
  int area_ = 0;
  bool query_ = false;
};

}  // namespace platform
