// Expressions over the data layer's selected work area: names bound through FieldPos, values read
// through FieldGetPos, positions looked up again only when another area is selected.
#include "platform/expr/DataRow.h"

#include "platform/data/DataLayer.h"
#include "platform/expr/NameTable.h"
#include "platform/expr/ReportError.h"

namespace platform::expr {

namespace {

// "", FIELD and the area's own table name all mean the selected area.
bool namesSelectedArea(std::string_view alias) {
  // The alias is compared with the area selected at the moment of the call, so the same name can
  // be accepted in one area and refused in another.
  const std::string key = NameKey(alias);
  return key.empty() || key == "FIELD" || key == NameKey(Alias());
}

}  // namespace

// Needs the area to be selected while compiling, as the field's existence is checked there. A
// field named twice shares a slot, and the alias of its first mention is the one kept.
int DataScope::bind(std::string_view alias, std::string_view name) {
  if (!namesSelectedArea(alias) || FieldPos(name) <= 0) return -1;
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (NameKey(fields_[i].name) == NameKey(name)) return static_cast<int>(i);
  }
  fields_.push_back({std::string(alias), std::string(name)});
  return static_cast<int>(fields_.size()) - 1;
}

const Value& DataRow::field(int slot, Value& scratch) const {
  const int area = Wybrany();
  // Runs for each field read, so switching areas between rows, or even within one evaluation, is
  // noticed. The result lives in scratch and lasts until the caller reuses it.
  if (area != area_ || Alias() != alias_) rebind(area);
  scratch = FieldGetPos(positions_[static_cast<size_t>(slot)]);
  return scratch;
}

// Positions are gathered in a local list and area_ is set last, so a failure halfway leaves the
// row unbound and the next read tries again.
void DataRow::rebind(int area) const {
  area_ = -1;  // stays unbound if a field is missing here
  std::vector<int> positions;
  for (const FieldName& f : fields_) {
    // An alias that was a table's own name fails once another table is selected; an empty one or
    // FIELD is simply looked up by field name there.
    const int pos = namesSelectedArea(f.alias) ? FieldPos(f.name) : 0;
    if (pos <= 0) throw ExpressionError("Obszar " + Alias() + " nie ma pola " + f.name);
    positions.push_back(pos);
  }
  positions_ = std::move(positions);
  alias_ = Alias();
  area_ = area;
}

}  // namespace platform::expr

namespace platform {

// The slots in the program index dataFields, so the collected list must move into the program
// together with the code.
Expression Expression::compile(std::string_view text) {
  expr::DataScope scope;
  auto program = expr::CompileProgram(text, scope);
  program->dataBound = true;
  program->dataFields = scope.takeFields();
  return Expression(std::move(program));
}

std::optional<Expression> Expression::tryCompile(std::string_view text) {
  try {
    return compile(text);
  } catch (const std::exception& e) {
    ReportExpressionFailure(e.what());
    return std::nullopt;
  }
}

// Built on first use. The row refers to the program's field list, so it must be dropped when
// program_ is replaced, as the copy assignment does. An expression compiled with a caller's own
// scope has no such list and throws here.
const Row& Expression::dataRow() const {
  if (!program_->dataBound) {
    throw ExpressionError("Wyrażenie \"" + program_->text +
                          "\" nie zostało skompilowane dla obszaru roboczego");
  }
  if (!dataRow_) dataRow_ = std::make_shared<expr::DataRow>(program_->dataFields);
  return *dataRow_;
}

Value Expression::evaluate() const { return evaluate(dataRow()); }
bool Expression::test() const { return test(dataRow()); }

// A failure is reported and answered with neutral, including the one dataRow() throws for an
// expression not bound to a work area.
Value Expression::tryEvaluate(const Value& neutral) const {
  try {
    return evaluate();
  } catch (const std::exception& e) {
    ReportExpressionFailure(e.what());
    return neutral;
  }
}

// Compiles on each call; for many rows, keep one Expression and evaluate that.
Value EvaluateText(std::string_view text) { return Expression::compile(text).evaluate(); }

// Unlike tryEvaluate, this also covers a text that does not compile.
Value TryEvaluateText(std::string_view text, const Value& neutral) {
  try {
    return EvaluateText(text);
  } catch (const std::exception& e) {
    ReportExpressionFailure(e.what());
    return neutral;
  }
}

}  // namespace platform
