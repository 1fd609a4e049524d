// Rows held in memory under named columns, for expressions over values that are not a work area's
// (tests, benchmarks, rows a window keeps in an array).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/Expression.h"

namespace platform {

// Columns by name, case-insensitive; a slot is the column's position. Answers FIELD->name and
// table->name for its own table name as the bare name.
class MemoryScope final : public FieldScope {
 public:
  explicit MemoryScope(const std::vector<std::string>& columns, std::string_view table = {});
  int bind(std::string_view alias, std::string_view name) override;

 private:
  std::vector<std::string> columns_;  // upper case
  std::string table_;                 // upper case
};

// One row's values in column order; point() moves it to another row without copying.
class MemoryRow final : public Row {
 public:
  explicit MemoryRow(const std::vector<Value>& values) : values_(&values) {}
  void point(const std::vector<Value>& values) { values_ = &values; }
  const Value& field(int slot, Value& scratch) const override;

 private:
  const std::vector<Value>* values_;
};

}  // namespace platform
