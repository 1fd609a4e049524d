// The array browser.
#include "platform/ui/Przegladarka.h"

#include <algorithm>
#include <ostream>

#include "platform/core/Text.h"
#include "platform/services/FrontEnd.h"
#include "platform/ui/Obrazki.h"

namespace platform {

Przegladarka::Przegladarka(Control& parent, Point position, std::optional<Size> size)
    : Control(&parent, position, size) {}

Value Przegladarka::wiersz() const {
  if (nPos < 1 || nPos > static_cast<int>(aArray.size())) return {};
  return aArray[nPos - 1];
}

Kolumna& Przegladarka::addColumn(ColumnContent content, int width, std::string heading, std::string type,
                                 Value fifth, Value sixth, Value seventh, Value eighth) {
  columns_.push_back(std::make_unique<Kolumna>(
      std::move(content), width, std::move(heading), std::move(type),
      std::vector<Value>{std::move(fifth), std::move(sixth), std::move(seventh), std::move(eighth)}));
  own_.emplace_back();
  return *columns_.back();
}

void Przegladarka::delColumn(int column) {
  if (column < 1 || column > colCount()) return;
  columns_.erase(columns_.begin() + (column - 1));
  own_.erase(own_.begin() + (column - 1));
}

void Przegladarka::obrazkowa(int column) {
  if (column >= 1 && column <= colCount()) own_[column - 1].pictures = true;
}

std::string Przegladarka::tekstKomorki(size_t index, const Value& value) const {
  return obrazki(index) ? ZnakObrazka(value) : Kolumna::tekst(value);
}

void Przegladarka::naWyborKomorki(int column, std::function<void(int row)> block) {
  if (column >= 1 && column <= colCount()) own_[column - 1].picked = std::move(block);
}

void Przegladarka::update() {
  const int size = static_cast<int>(aArray.size());
  nPos = size == 0 ? 0 : std::clamp(nPos, 1, size);
  rowPos = nPos;
  FrontEnd::current()->rowsChanged(*this);
}

void Przegladarka::idzDoPozycji(int position) {
  const int size = static_cast<int>(aArray.size());
  const int previous = nPos;
  nPos = size == 0 ? 0 : std::clamp(position, 1, size);
  rowPos = nPos;
  if (nPos != previous) FrontEnd::current()->rowsChanged(*this);
  if (nPos != previous && nPos != 0 && itemMarked) itemMarked();
}

void Przegladarka::select() {
  if (nPos != 0 && itemSelected) itemSelected();
}

void Przegladarka::doKolumny(int column) {
  if (!kursorKomorki() || colCount() == 0) return;
  const int target = std::clamp(column, 1, colCount());
  if (target == colPos) return;
  colPos = target;
  FrontEnd::current()->rowsChanged(*this);
  if (nPos != 0 && itemMarked) itemMarked();
}

void Przegladarka::keyboard(int code) {
  constexpr int kLewo = 65536 + 0x25;
  constexpr int kPrawo = 65536 + 0x27;
  if (code == kLewo) doKolumny(colPos - 1);
  if (code == kPrawo) doKolumny(colPos + 1);
}

void Przegladarka::oznaczKomorke(int row, int column) {
  if (row < 1 || row > static_cast<int>(aArray.size())) return;
  const bool otherColumn = kursorKomorki() && column >= 1 && column <= colCount() && column != colPos;
  if (otherColumn) colPos = column;
  if (row != nPos) {
    idzDoPozycji(row);
  } else if (otherColumn) {
    FrontEnd::current()->rowsChanged(*this);
    if (itemMarked) itemMarked();
  }
}

void Przegladarka::wybierzKomorke(int row, int column) {
  if (row < 1 || row > static_cast<int>(aArray.size())) return;
  if (column >= 1 && column <= colCount()) {
    if (const auto& own = own_[column - 1].picked) {
      own(row);
      return;
    }
  }
  oznaczKomorke(row, column);
  select();
}

std::vector<std::vector<Value>> Przegladarka::cells() const {
  std::vector<std::vector<Value>> out;
  auto* self = const_cast<Przegladarka*>(this);
  const int saved = nPos;
  for (int i = 1; i <= static_cast<int>(aArray.size()); ++i) {
    self->nPos = i;
    std::vector<Value> row;
    for (const auto& c : columns_) row.push_back(c->evaluate());
    out.push_back(std::move(row));
  }
  self->nPos = saved;
  return out;
}

void Przegladarka::describePage(std::ostream& out) const {
  out << "|";
  for (const auto& c : columns_) out << ' ' << Replace(c->heading(), "\r", " ") << " |";
  out << '\n';
  int i = 1;
  for (const auto& row : cells()) {
    out << (i++ == nPos ? '>' : ' ') << '|';
    for (size_t c = 0; c < row.size(); ++c) out << ' ' << tekstKomorki(c, row[c]) << " |";
    out << '\n';
  }
}

}  // namespace platform
