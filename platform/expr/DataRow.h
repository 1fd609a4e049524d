// The data layer's side of expressions: fields of the selected work area. Internal to the module.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/Program.h"

namespace platform::expr {

// Binds names to the fields of the selected work area; the slots index the fields it collects.
class DataScope final : public FieldScope {
 public:
  int bind(std::string_view alias, std::string_view name) override;
  std::vector<FieldName> takeFields() { return std::move(fields_); }

 private:
  std::vector<FieldName> fields_;
};

// The current row of the selected work area. Field positions are looked up by name once per change of
// the selected area, not per row.
class DataRow final : public Row {
 public:
  explicit DataRow(const std::vector<FieldName>& fields) : fields_(fields) {}
  const Value& field(int slot, Value& scratch) const override;

 private:
  void rebind(int area) const;
  const std::vector<FieldName>& fields_;  // owned by the expression's program
  mutable int area_ = -1;
  mutable std::string alias_;  // area numbers are reused: the table tells a reopened area apart
  mutable std::vector<int> positions_;
};

}  // namespace platform::expr
