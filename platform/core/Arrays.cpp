// The function library's array helpers; positions count from 1 as in the expression language.
#include "platform/core/Arrays.h"

#include <stdexcept>

#include "platform/core/Text.h"

namespace platform {

// Works on arrays of values with positions counted from 1, turning them into C++ indexes from 0 at
// the point of access. AInBound is the shared range check: AErase throws when it fails, while
// AEmptyColumn passes over the cell. Comparison rests on the equality of Value, which AContains
// uses and ADistinct uses through it.
bool AInBound(const Array& array, long long position) {
  return position >= 1 && position <= static_cast<long long>(array.size());
}

Array ASplit(std::string_view text, std::string_view separator) {
  Array out;
  for (auto& part : Split(text, separator)) out.emplace_back(std::move(part));
  return out;
}

std::string AJoin(const Array& array, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < array.size(); ++i) {
    if (i) out += separator;
    out += array[i].toText();
  }
  return out;
}

void AErase(Array& array, long long position) {
  if (!AInBound(array, position))
    throw std::out_of_range("AErase: pozycja " + std::to_string(position) + " poza tablicą o " +
                            std::to_string(array.size()) + " elementach");
  // Position 1 is index 0, so erasing position 3 of three removes index 2 and leaves two elements.
  array.erase(array.begin() + (position - 1));
}

void AFill(Array& array, const Value& value) {
  for (Value& cell : array) {
    if (cell.isArray())
      AFill(cell.asArray(), value);
    else
      cell = value;
  }
}

Value ALast(const Array& array) { return array.empty() ? Value() : array.back(); }

bool AContains(const Array& array, const Value& value) {
  for (const Value& v : array)
    if (v == value) return true;
  return false;
}

Array ADistinct(const Array& array) {
  Array out;
  // Each value is looked up among those kept so far, so the time grows with the square of the
  // length.
  for (const Value& v : array)
    if (!AContains(out, v)) out.push_back(v);
  return out;
}

Array AConcat(const Array& first, const Array& second) {
  Array out = first;
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

bool ACompare(const Array& first, const Array& second) { return first == second; }

// Rows that are not arrays, or are too short to have the column, count as empty; no rows at all
// give true.
bool AEmptyColumn(const Array& rows, long long column) {
  for (const Value& row : rows) {
    if (!row.isArray()) continue;
    const Array& cells = row.asArray();
    if (AInBound(cells, column) && !cells[column - 1].isEmpty()) return false;
  }
  return true;
}

}  // namespace platform
