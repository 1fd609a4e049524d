// The array browser: the rows of aArray under columns whose blocks read the current row (nPos,
// counted from 1; 0 when the array is empty).
#pragma once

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

  Array aArray;  // the rows
  int nPos = 0;  // the current row
  Value wiersz() const;  // the current row's element; Nil when there is none

  Kolumna& addColumn(ColumnContent content, int width, std::string heading, std::string type = "C",
                     Value fifth = {}, Value sixth = {});
  const std::vector<std::unique_ptr<Kolumna>>& columns() const { return columns_; }
  void setLeftFrozen(int columns) { leftFrozen_ = columns; }
  int Wiersze = 1;
  Block itemSelected;
  Block itemMarked;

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

  // Each row's cells, as a renderer paints them.
  std::vector<std::vector<Value>> cells() const;
  void describePage(std::ostream& out) const;

 protected:
  Size defaultSize() const override { return {400, 200}; }

 private:
  std::vector<std::unique_ptr<Kolumna>> columns_;
  int leftFrozen_ = 0;
};

}  // namespace platform
