// A walk of a year table's rows on the server that asks the server only for the columns read: its first
// rows whole, then a cursor of the columns read on them and the order's keys. A cell that cursor lacks is
// read with its row by ID, and the rest of the rows asked again after that row, the column among them
// once read on two rows; a number of 0 comes as NULL, without its text. Internal to the data layer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/CellCopy.h"
#include "platform/data/Database.h"

namespace platform::data {

class NarrowCursor : public Cursor {
 public:
  static constexpr int kFirstRows = 64;

  // The rows of the year table `def` that the condition takes (the books' SQL, no parameters), in the
  // order of ROK, the columns `order` names and ID. Its columns are the table's and ID, as a table
  // area's; the first rows are read here.
  NarrowCursor(Database& db, const TableDef& def, const std::string& condition,
               const std::vector<std::string>& order);
  ~NarrowCursor() override;
  NarrowCursor(const NarrowCursor&) = delete;
  NarrowCursor& operator=(const NarrowCursor&) = delete;

  bool next() override;
  int columnCount() const override { return static_cast<int>(names_.size()); }
  std::string columnName(int i) const override { return names_[static_cast<size_t>(i)]; }
  Value get(int i, const ColumnDef* def) const override;
  bool isNull(int i) const override;
  bool isEmpty(int i, const ColumnDef* def) const override;
  void filled(const CellCopy* cells, size_t count, Fields& out) const override;

 private:
  // Where the current row's cells are read: a page's row (the first rows, or the row read whole by ID),
  // else the cursor. The row is read whole first when the cursor lacks one of the columns.
  struct Source {
    const RowPage* page = nullptr;
    int row = 0;
  };
  Source source(int i) const;
  void asked(int i) const;
  void readWhole() const;  // the current row by its ID, the cursor given up at that row
  void declare();          // the cursor of the rows after key_, of the columns read so far
  std::string selectOf(const std::vector<bool>& columns) const;

  Database& db_;
  const TableDef& def_;
  std::vector<std::string> names_;  // the table's columns, then ID
  std::vector<int> keys_;           // ROK, the order's columns, ID
  std::string where_, order_;
  std::vector<bool> keyColumns_;

  std::shared_ptr<const RowPage> first_;  // the first rows, read whole
  int row_ = -1;
  mutable std::unique_ptr<Cursor> cursor_;
  std::vector<int> at_;  // a column's place in the cursor's rows, -1 when it lacks it
  mutable std::shared_ptr<const RowPage> whole_;
  mutable Params key_;  // the key of the last row the cursor gave up at
  bool done_ = false;

  // The rows each column was read on (two at most counted), the last row counted.
  mutable std::vector<unsigned char> rowsRead_;
  mutable std::vector<long long> readAt_;
  long long rowNumber_ = 0;

  // A copy's cells in the cursor's places, for the cells last given (whole: the cursor has them all).
  mutable std::vector<CellCopy> given_, placed_;
  mutable bool placedWhole_ = false;
};

}  // namespace platform::data
