// The data dictionary: every table's columns, index orders and home, declared once in the data files
// of platform/data/dictionary/*.xdl; creating, loading and saving rows all follow it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// C text (width characters), N number (width digits with decimals after the point), D date, L logical,
// M memo (unbounded text).
struct ColumnDef {
  std::string name;  // upper case, at most ten characters
  char type = 'C';
  int width = 0;
  int decimals = 0;
};

// An index order: a number (the order the Parts name: 10 the booking order, 4 document date ...) and
// the columns its key is made of, in order.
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
  std::vector<ColumnDef> columns;
  std::vector<IndexDef> indexes;

  const ColumnDef* column(std::string_view name) const;  // nullptr when absent (case-insensitive)
  int columnIndex(std::string_view name) const;          // -1 when absent
  const IndexDef* index(int number) const;
};

// Reads every *.xdl file of a folder. A file holds table blocks:
//   TABLE WALUTA ROOT [LOCAL]       (or YEAR; LOCAL: never on the SQL server)
//   KOD C 3
//   KURS N 12 4
//   INDEX 1 KOD
//   END
// Lines starting with '#' are comments. A duplicate table or column, an unknown type letter or a width
// out of range is an error naming the file and line.
class DataDictionary {
 public:
  static const DataDictionary& instance();  // the project's own dictionary, loaded on first use
  static std::unique_ptr<DataDictionary> loadFolder(const std::string& folder);
  void addText(std::string_view text, std::string_view sourceName);

  const TableDef* table(std::string_view name) const;  // nullptr when unknown (case-insensitive)
  std::vector<const TableDef*> tables() const;

 private:
  std::map<std::string, TableDef> tables_;
};

}  // namespace platform
