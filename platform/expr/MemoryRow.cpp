// In-memory rows for expressions.
#include "platform/expr/MemoryRow.h"

#include "platform/expr/NameTable.h"

namespace platform {

// Turns column names into positions once, so that rows are then read by position alone. Names are
// compared as upper-case keys.
MemoryScope::MemoryScope(const std::vector<std::string>& columns, std::string_view table)
    : table_(NameKey(table)) {
  for (const auto& c : columns) columns_.push_back(NameKey(c));
}

int MemoryScope::bind(std::string_view alias, std::string_view name) {
  const std::string aliasKey = NameKey(alias);
  // A scope without a table name accepts only a bare name or FIELD.
  if (!aliasKey.empty() && aliasKey != "FIELD" && (table_.empty() || aliasKey != table_)) return -1;
  const std::string key = NameKey(name);
  for (size_t i = 0; i < columns_.size(); ++i) {
    // Of columns with the same name, the first wins.
    if (columns_[i] == key) return static_cast<int>(i);
  }
  return -1;
}

const Value& MemoryRow::field(int slot, Value& scratch) const {
  // The cast makes a negative slot huge, so it reads as NIL too.
  if (static_cast<size_t>(slot) < values_->size()) return (*values_)[static_cast<size_t>(slot)];
  scratch = Value();  // a short row reads as NIL past its end
  return scratch;
}

}  // namespace platform
