// The array browser.
#include "platform/ui/Przegladarka.h"

#include <algorithm>
#include <ostream>

#include "platform/core/Text.h"
#include "platform/services/FrontEnd.h"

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
  return *columns_.back();
}

void Przegladarka::delColumn(int column) {
  if (column < 1 || column > colCount()) return;
  columns_.erase(columns_.begin() + (column - 1));
}

void Przegladarka::update() {
  const int size = static_cast<int>(aArray.size());
  nPos = size == 0 ? 0 : std::clamp(nPos, 1, size);
  FrontEnd::current()->rowsChanged(*this);
}

void Przegladarka::idzDoPozycji(int position) {
  const int size = static_cast<int>(aArray.size());
  const int previous = nPos;
  nPos = size == 0 ? 0 : std::clamp(position, 1, size);
  if (nPos != previous) FrontEnd::current()->rowsChanged(*this);
  if (nPos != previous && nPos != 0 && itemMarked) itemMarked();
}

void Przegladarka::select() {
  if (nPos != 0 && itemSelected) itemSelected();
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
    for (const Value& v : row) out << ' ' << Kolumna::tekst(v) << " |";
    out << '\n';
  }
}

}  // namespace platform
