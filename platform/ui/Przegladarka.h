// The array browser: the rows of aArray under columns whose blocks read the current row (nPos,
// counted from 1; 0 when the array is empty). Its cursor is a row or, by cursorMode, a cell: Left and
// Right move it between the columns, and a cell picked (a double click, Enter) runs its column's own
// itemSelected with the cell's row, else the browser's.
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
  // The column (from 1) shows pictures: its block gives the name of one of the host's bitmaps
  // (Obrazki.h).
  void obrazkowa(int column);
  bool obrazki(size_t index) const { return index < own_.size() && own_[index].pictures; }  // from 0
  // A cell of the column (from 1) as a listing writes it: a picture by its sign, else as Kolumna's.
  std::string tekstKomorki(size_t index, const Value& value) const;  // from 0
  // The user picks a cell of the column (from 1): the block gets the cell's row.
  void naWyborKomorki(int column, std::function<void(int row)> block);
  // The first columns stay in sight while the others scroll sideways.
  void setLeftFrozen(int columns) { leftFrozen_ = columns; }
  int leftFrozen() const { return leftFrozen_; }
  int Wiersze = 1;
  int nWiersze = 0;  // visible rows the window's code asks for (0: as the size gives)
  // 0 and 3 the row is the cursor; 1 and 2 a cell (rowPos, colPos), 2 where the window edits the
  // cell in place.
  int cursorMode = 0;
  bool kursorKomorki() const { return cursorMode == 1 || cursorMode == 2; }
  // The cursor's cell: its row and its column, from 1. The model's page is the whole array, so the
  // row is nPos.
  int rowPos = 0;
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
  // A key pressed in the browser: the subclass's keyboard handler gets it (the base's moves a cell
  // cursor by Left and Right).
  void key(int code) { keyboard(code); }
  // A cell cursor moves between the columns (within the first and the last); runs itemMarked.
  void doKolumny(int column);
  // The user marks a cell (a click): the cursor goes to it (to its row alone with a row cursor).
  void oznaczKomorke(int row, int column);
  // The user picks a cell (a double click, Enter on it): its column's itemSelected gets the cell's row
  // and the cursor stays where it was, for the column's code to move it; a column without one marks
  // the cell and runs the browser's itemSelected.
  void wybierzKomorke(int row, int column);

  // Each row's cells, as a renderer paints them.
  std::vector<std::vector<Value>> cells() const;
  Value cellColors(const Kolumna& column) const { return colorBlock ? colorBlock(column) : Value(); }
  void describePage(std::ostream& out) const;

 protected:
  Size defaultSize() const override { return {400, 200}; }
  virtual void keyboard(int code);

 private:
  // What the browser keeps of each column besides the column itself.
  struct OwnColumn {
    bool pictures = false;
    std::function<void(int row)> picked;
  };
  std::vector<std::unique_ptr<Kolumna>> columns_;
  std::vector<OwnColumn> own_;
  int leftFrozen_ = 0;
};

}  // namespace platform
