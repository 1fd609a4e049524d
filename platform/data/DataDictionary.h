// The data dictionary: every table's columns, index orders and home, declared once in the data files
// of platform/data/dictionary/*.xdl; creating, loading and saving rows all follow it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// C text (width characters), N number (width digits with decimals after the point), D date, L logical,
// M memo (unbounded text).
struct ColumnDef {
  std::string name;  // upper case, at most ten characters
  char type = 'C';
  int width = 0;
  int decimals = 0;
};

// An index order: the number callers choose it by (UstawPorzadek; 10 the booking order, 4 the document
// date ...) and the columns its key is made of, in order.
struct IndexDef {
  int number = 0;
  std::string name;
  std::vector<std::string> columns;
};

enum class TableHome {
  YearFolder,  // one table per accounting year: the year's folder, or ROK rows on the SQL server
  Root,        // one table for the company: the root data folder, or a table without ROK on the server
};

struct TableDef {
  std::string name;
  TableHome home = TableHome::YearFolder;
  bool sql = true;  // lives on the SQL server when the company's data are there; else always local
  // A private work table (a scratch row, a register being built): every open makes a new empty table
  // of these columns that no other open and no other process sees, dropped when it is closed.
  bool work = false;
  // A work table whose rows copied from a row of another table (a JOIN line) may hold that row's ID in
  // `key` in place of `columns`: its readers see those as the source row has them now (empty when it is
  // gone), through a view under the table's name over the table that stores the rows (StoredWorkTable).
  struct Join {
    std::string table;
    std::string key;
    std::vector<std::string> columns;
  };
  std::optional<Join> join;
  std::vector<ColumnDef> columns;
  std::vector<IndexDef> indexes;

  const ColumnDef* column(std::string_view name) const;  // nullptr when absent (case-insensitive)
  int columnIndex(std::string_view name) const;          // -1 when absent
  const IndexDef* index(int number) const;
};

// A dictionary file holds table blocks:
//   TABLE WALUTA ROOT [LOCAL] [WORK] (or YEAR; LOCAL: never on the SQL server; WORK: a private work table)
//   KOD C 3
//   KURS N 12 4
//   INDEX 1 KOD
//   END
// A WORK table may name the table its rows are copied from, the column holding the source row's ID and
// the source's columns read from it (each in both tables, none in an index):
//   JOIN DZIENNIK ID_DZ NAZWA_SKR NUMER_DOK OPIS
// Default rows of a table (the rows a year or a company starts from, XdlData) stand in DATA blocks,
// one row a line of NAME=value pairs (numbers, "texts", .T./.F., dates 0dYYYYMMDD):
//   DATA ROK
//   ROK_KS=2024 ULGA_POD=30000 STAWKA1=12
//   END
// The table may be declared in another file; XdlData checks the names against it when asked.
// Lines starting with '#' are comments. A duplicate table or column, an unknown type letter or a width
// out of range is an error (DataError) naming the file and line. Widths are the stored tables': a
// number's width counts its sign, digits and point (N 12 2 holds -99999999.99 .. 999999999.99); D, L
// and M take no width. A column named INDEX is told from an order by its type letter ("INDEX C 30").
// A YEAR table without its own ROK column gets one (N 4), filled by the data layer
// with the row's accounting year. Every table also has the identity column ID, given by the data layer
// and not listed in columns.
//
// The project's dictionary is the files each library carries: the platform's tables that several
// deliverables read (platform/data/dictionary) and each deliverable's own (podstawy/dictionary ...).
// The build embeds them in their library, which registers them as it loads (DictionaryFile), and makes
// a header of column handles per table (Column.h).
class DataDictionary {
 public:
  // The project's dictionary: every file registered so far, read on first use after its registration.
  static const DataDictionary& instance();
  // The same, for adding tables at run time (tests): global().addText(...). Adding a table again with
  // the same definition is accepted; with another definition it is an error.
  static DataDictionary& global();
  void addText(std::string_view text, std::string_view sourceName);

  const TableDef* table(std::string_view name) const;  // nullptr when unknown (case-insensitive)
  std::vector<const TableDef*> tables() const;

  // The default rows of a table, in the order of their files and lines; empty when it has none.
  struct DataRow {
    std::string source;  // "file, wiersz N", for messages
    std::vector<std::pair<std::string, Value>> values;
  };
  std::vector<const DataRow*> rows(std::string_view table) const;

 private:
  std::map<std::string, TableDef> tables_;
  std::map<std::string, std::vector<DataRow>> rows_;  // by table name, upper case
};

// A dictionary file embedded in a library, registered with the project's dictionary when the library
// loads; a static object of the generated source. The text must outlive the program (a literal).
struct DictionaryFile {
  DictionaryFile(std::string_view sourceName, std::string_view text);
};

}  // namespace platform
