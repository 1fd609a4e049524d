// The table browser: rows of a table's work area under columns, a cursor that is the area's current
// row, marks, colour blocks and summed columns. It loads page by page: opening reads one page, a move
// that leaves the page reads the page around the new cursor, and nothing walks the whole table except a
// browser whose paging was switched off and the footer totals of columns that are not a number field
// alone (those of fields are one aggregate query, read when asked for). A change of the
// rows or the cursor is reported to the front end, which repaints by reading rows(): only a page.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Kolumna.h"

namespace platform {

class DRAGANDDROP;
class Window;

class PROSTAPRZEGLADARKA : public Control {
 public:
  struct Row {
    long long recno = 0;
    std::vector<Value> cells;  // one per column, hidden ones included
    Value colors;              // what colorBlock gave: nothing, or {foreground, background}
  };

  // table: the alias to open; sqlQuery: "SELECT ... WHERE cond" whose condition filters the rows when
  // the table lives on the SQL server. create() opens the table and leaves its area selected.
  PROSTAPRZEGLADARKA(Control& parent, Window* owner, Point position, std::optional<Size> size,
                     std::string table, std::string sqlQuery = {});
  ~PROSTAPRZEGLADARKA() override;
  std::string className() const override { return "PROSTAPRZEGLADARKA"; }

  int workArea() const { return area_; }
  Window* owner() const { return owner_; }  // the window the browser works for
  const std::string& table() const { return table_; }
  void close();  // closes the browser's table (the window ends)
  // Lists another work area of the same table (a register rebuilt for another period): the table it
  // listed is closed, the new one is the browser's from now on, its first row current.
  void ustawObszar(int obszar);

  Kolumna& addColumn(ColumnContent content, int width, std::string heading, std::string type,
                     Value fifth = {}, Value sixth = {}, Value seventh = {}, Value eighth = {});
  void hideLastColumn();
  int colCount() const { return static_cast<int>(columns_.size()); }
  void delColumn(int column);  // from 1; a column beyond the last is ignored
  // The first columns (hidden ones counted) stay in sight while the others scroll sideways.
  void setLeftFrozen(int columns) { leftFrozen_ = columns; }
  int leftFrozen() const { return leftFrozen_; }
  // Re-sorting by a column: a column tied to an index order of the table (addColumn's sixth argument)
  // lists the rows in that order when the user picks it, unless the window froze the order.
  void setOrderFrozen(bool frozen) { orderFrozen_ = frozen; }
  bool orderFrozen() const { return orderFrozen_; }
  // The index order the column (from 1) sorts by; 0 when it sorts by none: no order given, one the
  // table does not have, or the order frozen.
  int porzadekKolumny(int column) const;
  // The rows in the column's order, the cursor on its row, then bOnReIndex; false, and nothing changed,
  // when the column sorts by none.
  bool przesortuj(int column);
  Block bOnReIndex;  // after the user re-sorted
  const std::vector<std::unique_ptr<Kolumna>>& columns() const { return columns_; }
  int Wiersze = 1;  // heading lines

  Block ItemMarked;    // the cursor moved to another row (the row is current)
  Block ItemSelected;  // the user selected the row (Enter, double click)
  std::function<Value()> colorBlock;
  bool notifyEnabled = true;  // false: a method walks the table; no ItemMarked meanwhile
  Block onCursorMoved;        // the list window's own follower of the cursor, after ItemMarked

  void skoczNaKoniec();
  void skoczNaPoczatek();
  bool idzDoRekordu(long long recno);  // false when there is no such row
  void refreshFooter();                // totals the summed columns again
  void repaint();                      // the rows' cells are read again when next painted
  // Reloads the rows, keeping the cursor's row when it is still there; with a condition, first
  // filters the rows with it (SQL tables).
  void RefreshAll(std::optional<std::string> sqlCondition = {});
  bool IsPaging() const { return paging_; }
  void wylaczPaging();
  void wlaczPaging();
  void setPageSize(int rows);
  int pageSize() const;

  // What a renderer paints: the loaded rows, the cursor's row, the footer.
  const std::vector<Row>& rows();
  long long current() const { return cursor_; }
  // The totals of the summed columns (Nil for the others), read when first asked after a reload.
  const std::vector<Value>& stopka();
  long long rowsRead() const { return rowsRead_; }      // rows whose columns were evaluated for display
  long long rowsSummed() const { return rowsSummed_; }  // rows walked for the footer (not by a query)

  // Marks of rows, by record number.
  bool isMarked(long long recno) const { return marks_.count(recno) != 0; }
  void mark(long long recno, bool marked);
  const std::set<long long>& marked() const { return marks_; }
  void clearMarks() { marks_.clear(); }

  // Driving, as the user moves in the list.
  void down(int rows = 1);
  void up(int rows = 1);
  void pageDown() { down(pageSize()); }
  void pageUp() { up(pageSize()); }
  void select();  // Enter on the cursor's row: ItemSelected

  // Files dropped on the browser (DRAGANDDROP::allowDrop); none: the browser takes no drop.
  void ustawCelUpuszczania(std::shared_ptr<const DRAGANDDROP> cel) { celUpuszczania_ = std::move(cel); }
  const DRAGANDDROP* celUpuszczania() const { return celUpuszczania_.get(); }
  // Files dropped by the user: false, and nothing done, when the browser takes no drop or not these files.
  bool upusc(const std::vector<std::string>& pliki);

  void describePage(std::ostream& out);  // the page and its totals as the table is now

 protected:
  void onCreate() override;
  void describeOwn(std::ostream& out) const override;
  Size defaultSize() const override { return {600, 400}; }

 private:
  void applyCondition(const std::string& condition);
  void load();
  Row readRow();
  void restoreCursor() const;
  bool inPage(long long recno) const;
  void moveTo(long long recno, bool downward);
  long long recnoBefore(long long recno, int rows) const;
  void notify();

  Window* owner_;
  std::string table_;
  std::string sqlQuery_;
  int area_ = 0;
  std::vector<std::unique_ptr<Kolumna>> columns_;
  int leftFrozen_ = 0;
  bool orderFrozen_ = false;
  bool paging_ = true;
  int pageSize_ = 0;  // 0: from the browser's height
  std::vector<Row> rows_;
  bool dirty_ = true;
  long long top_ = 0;
  long long cursor_ = 0;
  std::vector<Value> footer_;
  bool footerValid_ = false;
  std::set<long long> marks_;
  long long rowsRead_ = 0;
  long long rowsSummed_ = 0;
  std::shared_ptr<const DRAGANDDROP> celUpuszczania_;
};

}  // namespace platform
