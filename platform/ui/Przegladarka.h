// The array browser: the rows of aArray under columns whose blocks read the current row (nPos,
// counted from 1; 0 when the array is empty).
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Kolumna.h"

namespace platform {

class Przegladarka : public Control {
 public:
  Przegladarka(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "Przegladarka"; }

  Array aArray;          // the rows
  int nPos = 0;          // the current row
  Value wiersz() const;  // the current row's element; Nil when there is none

  Kolumna& addColumn(ColumnContent content, int width, std::string heading, std::string type = "C",
                     Value fifth = {}, Value sixth = {}, Value seventh = {}, Value eighth = {});
  const std::vector<std::unique_ptr<Kolumna>>& columns() const { return columns_; }
  int colCount() const { return static_cast<int>(columns_.size()); }
  void delColumn(int column);  // from 1; a column beyond the last is ignored
  // The first columns stay in sight while the others scroll sideways.
  void setLeftFrozen(int columns) { leftFrozen_ = columns; }
  int leftFrozen() const { return leftFrozen_; }
  int Wiersze = 1;
  int nWiersze = 0;    // visible rows the window's code asks for (0: as the size gives)
  int cursorMode = 0;  // 0 the row is the cursor, 1 a cell (rowPos, colPos)
  int rowPos = 0;      // the marked cell: its row on the page and its column, from 1
  int colPos = 0;
  Block itemSelected;
  Block itemMarked;
  // The colours {foreground, background} of the column's cell on the current row, Nil (or a Nil
  // element) for the browser's own.
  std::function<Value(const Kolumna&)> colorBlock;

  // After the rows changed: keeps nPos on a row (or 0 for an empty array).
  virtual void update();
  void refreshAll() { update(); }
  void idzDoPozycji(int position);
  void goBottom() { idzDoPozycji(static_cast<int>(aArray.size())); }
  void skoczNaKoniec() { goBottom(); }

  // Driving.
  void down(int rows = 1) { idzDoPozycji(nPos + rows); }
  void up(int rows = 1) { idzDoPozycji(nPos - rows); }
  void select();
  // A key pressed in the browser: the subclass's keyboard handler gets it.
  void key(int code) { keyboard(code); }

  // Each row's cells, as a renderer paints them.
  std::vector<std::vector<Value>> cells() const;
  Value cellColors(const Kolumna& column) const { return colorBlock ? colorBlock(column) : Value(); }
  void describePage(std::ostream& out) const;

 protected:
  Size defaultSize() const override { return {400, 200}; }
  virtual void keyboard(int code) {}

 private:
  std::vector<std::unique_ptr<Kolumna>> columns_;
  int leftFrozen_ = 0;
};

}  // namespace platform
