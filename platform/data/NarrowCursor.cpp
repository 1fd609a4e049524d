/*
 * Serves the current row from one of three places: the first page, a server cursor holding only
 * some columns, or a single row fetched whole by its ID. next() moves from the page to the cursor,
 * while the cell readers record which columns are wanted. When the cursor lacks one, a reader
 * swaps the cursor for the whole row, and the following next() opens a new cursor after that row's
 * key. The readers are const yet change this shared state, so cursor_, whole_ and key_ have to
 * stay in step.
 */
#include "platform/data/NarrowCursor.h"

#include <algorithm>

#include "platform/data/KolumnySystemowe.h"
#include "platform/data/QueryText.h"

namespace platform::data {
namespace {

bool SameCell(const CellCopy& a, const CellCopy& b) {
  return a.from == b.from && a.to == b.to && a.fromDef == b.fromDef && a.type == b.type &&
         a.sameType == b.sameType;
}

}  // namespace

NarrowCursor::NarrowCursor(Database& db, const TableDef& def, const std::string& condition,
                           const std::vector<std::string>& order)
    : db_(db), def_(def) {
  for (const ColumnDef& c : def.columns) names_.push_back(c.name);
  names_.emplace_back(kKolumnaId);
  auto position = [&](std::string_view name) {
    return static_cast<int>(std::find(names_.begin(), names_.end(), name) - names_.begin());
  };
  // ID closes the key, so rows equal in ROK and the order's columns still have a definite order,
  // and readWhole() can take the ID from the back of key_.
  keys_.push_back(position(kKolumnaRok));
  for (const std::string& c : order) keys_.push_back(position(c));
  keys_.push_back(position(kKolumnaId));
  keyColumns_.assign(names_.size(), false);
  for (const int k : keys_) {
    if (k >= static_cast<int>(names_.size()))
      throw DataError("Tabela " + def.name + " nie ma kolumn porządku");
    keyColumns_[static_cast<size_t>(k)] = true;
    order_ += (order_.empty() ? "[" : ", [") + names_[static_cast<size_t>(k)] + "]";
  }
  // The parentheses keep an OR inside the condition from escaping the AND that declare() puts
  // after it.
  where_ = condition.empty() ? std::string("1=1") : "(" + condition + ")";
  rowsRead_.assign(names_.size(), 0);
  readAt_.assign(names_.size(), 0);
  first_ = db_.page(TranslateSql(selectOf(std::vector<bool>(names_.size(), true)) + " WHERE " + where_ +
                                     " ORDER BY " + order_,
                                 db_) +
                        " LIMIT " + std::to_string(kFirstRows),
                    {});
}

NarrowCursor::~NarrowCursor() = default;

// For numeric columns ROK and X and the key ROK, ID, all taken, the list reads [ROK], NULLIF([X],
// 0) AS [X], [ID].
std::string NarrowCursor::selectOf(const std::vector<bool>& columns) const {
  std::string list;
  for (size_t i = 0; i < names_.size(); ++i) {
    if (!columns[i]) continue;
    const std::string name = "[" + names_[i] + "]";
    list += list.empty() ? "" : ", ";
    // Only an optimisation: a zero is sent as NULL, which reads as the empty number it is, and the
    // server writes no text of it. Not the order's keys, which the cursor is asked again after.
    const ColumnDef* c = def_.column(names_[i]);
    if (c && c->type == 'N' && !keyColumns_[i]) {
      list += "NULLIF(";
      list += name;
      list += ", 0) AS ";
    }
    list += name;
  }
  return "SELECT " + list + " FROM [" + def_.name + "]";
}

bool NarrowCursor::next() {
  whole_.reset();
  ++rowNumber_;
  if (first_) {
    if (++row_ < first_->rowCount()) return true;
    // A full page of 64 may have rows after it: row_ is now 64, so the key is taken from row 63. A
    // shorter page gives false without another query.
    const bool more = first_->rowCount() == kFirstRows;
    if (more) {
      key_.clear();
      for (const int k : keys_)
        key_.push_back(first_->get(row_ - 1, k, def_.column(names_[static_cast<size_t>(k)])));
    }
    first_.reset();
    if (!more) return false;
    declare();
  } else if (!cursor_) {
    // A cursor that ran out sets done_; one given up by readWhole() leaves it false, with key_
    // naming the row to go on after.
    if (done_) return false;
    declare();
  }
  if (cursor_->next()) return true;
  cursor_.reset();
  done_ = true;
  return false;
}

void NarrowCursor::declare() {
  std::vector<bool> columns = keyColumns_;
  for (size_t i = 0; i < names_.size(); ++i) columns[i] = columns[i] || rowsRead_[i] >= 2;
  at_.assign(names_.size(), -1);
  int place = 0;
  // If columns 0, 2 and 3 of four are taken, at_ becomes 0, -1, 1, 2.
  for (size_t i = 0; i < names_.size(); ++i)
    if (columns[i]) at_[i] = place++;
  std::string after;
  // Three keys give {1}, {2}, {3}; the row comparison with them goes key by key, in the same order
  // as ORDER BY, so no row is repeated or skipped.
  for (size_t k = 0; k < keys_.size(); ++k) after += (k ? ", {" : "{") + std::to_string(k + 1) + "}";
  cursor_ = db_.query(TranslateSql(selectOf(columns) + " WHERE " + where_ + " AND (" + order_ + ") > (" +
                                       after + ") ORDER BY " + order_,
                                   db_),
                      key_);
  // The places have changed, so filled() must work out placed_ again.
  given_.clear();
}

void NarrowCursor::asked(int i) const {
  const auto c = static_cast<size_t>(i);
  // Repeated reads of a column on one row count once.
  if (readAt_[c] == rowNumber_) return;
  readAt_[c] = rowNumber_;
  if (rowsRead_[c] < 2) ++rowsRead_[c];
}

void NarrowCursor::readWhole() const {
  key_.clear();
  // The key is copied while the cursor still stands on the row; next() needs it to resume.
  for (const int k : keys_)
    key_.push_back(cursor_->get(at_[static_cast<size_t>(k)], def_.column(names_[static_cast<size_t>(k)])));
  const Value id = key_.back();
  // Given up first: a statement sent while the cursor's own transaction is open would have the server keep
  // the rest of its rows aside.
  cursor_.reset();
  whole_ = db_.page(TranslateSql(selectOf(std::vector<bool>(names_.size(), true)) + " WHERE [" +
                                     std::string(kKolumnaId) + "] = {1}",
                                 db_),
                    {id});
  if (whole_->rowCount() == 0)
    throw DataError("Wiersz " + std::to_string(id.toInt()) + " tabeli " + def_.name +
                    " został w międzyczasie usunięty przez innego użytkownika");
}

NarrowCursor::Source NarrowCursor::source(int i) const {
  asked(i);
  // Pages hold every column, so i indexes them directly; only the cursor needs at_.
  if (whole_) return {whole_.get(), 0};
  if (first_) return {first_.get(), row_};
  if (cursor_ && at_[static_cast<size_t>(i)] < 0) {
    readWhole();
    return {whole_.get(), 0};
  }
  return {};
}

Value NarrowCursor::get(int i, const ColumnDef* def) const {
  const Source s = source(i);
  if (s.page) return s.page->get(s.row, i, def);
  return cursor_ ? cursor_->get(at_[static_cast<size_t>(i)], def) : Value();
}

bool NarrowCursor::isNull(int i) const {
  const Source s = source(i);
  if (s.page) return s.page->isNull(s.row, i);
  return !cursor_ || cursor_->isNull(at_[static_cast<size_t>(i)]);
}

bool NarrowCursor::isEmpty(int i, const ColumnDef* def) const {
  const Source s = source(i);
  if (s.page) return s.page->isEmpty(s.row, i, def);
  return cursor_ && cursor_->isEmpty(at_[static_cast<size_t>(i)], def);
}

void NarrowCursor::filled(const CellCopy* cells, size_t count, Fields& out) const {
  // All the cells are counted before any is fetched, so one whole read serves the row and each
  // missing column counts towards the next cursor.
  for (const CellCopy* c = cells; c != cells + count; ++c) asked(c->from);
  if (cursor_ && !whole_ && !first_) {
    // A copy usually passes the same cells row after row, so their places are kept until the cells
    // or the cursor change.
    if (given_.size() != count || !std::equal(given_.begin(), given_.end(), cells, SameCell)) {
      given_.assign(cells, cells + count);
      placed_ = given_;
      placedWhole_ = std::all_of(placed_.begin(), placed_.end(),
                                 [&](const CellCopy& p) { return at_[static_cast<size_t>(p.from)] >= 0; });
      for (CellCopy& p : placed_) p.from = at_[static_cast<size_t>(p.from)];
    }
    // A place of -1 never reaches the cursor: one missing column sends the entire copy to the
    // whole row.
    if (placedWhole_) return cursor_->filled(placed_.data(), count, out);
    readWhole();
  }
  if (whole_) {
    whole_->filled(0, cells, count, out);
  } else if (first_) {
    first_->filled(row_, cells, count, out);
  }
}

}  // namespace platform::data
