// Expressions of the xBase-style language that table filters, stored conditions, column formulas and
// the host's macro texts are written in: compiled once, then evaluated on many rows.
//
//   auto filtr = Expression::compile("AllTrim(OZN_VAT) # 'FP' .OR. MIES_VAT < 10");
//   for (GoTop(); !Eof(); Skip()) if (filtr.test()) ...;   // fields of the selected work area
//
// Compiling parses the text and binds every name once: a field to a slot of the row, a function to its
// callable, "Klasa():metoda(...)" to the registered class method. Evaluating walks the bound tree over
// the row's values; nothing is parsed or looked up by name per row. The language and its comparison and
// type rules are described in Operators.h; the functions in Builtins.cpp.
//
// Errors: compile/evaluate/test throw ExpressionError (a malformed text, an unknown name, a type error,
// a failing call), with the expression in the message. The try... variants report it through
// Diagnostyka and give the caller's neutral value instead; they are what code at the edge of a
// deliverable uses.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/expr/ExpressionError.h"

namespace platform {

// What names an expression may read, resolved when it is compiled.
class FieldScope {
 public:
  virtual ~FieldScope() = default;
  // The slot under which Row::field gives that field, or -1 when there is none. alias is "" for a bare
  // name and "FIELD" for FIELD->name.
  virtual int bind(std::string_view alias, std::string_view name) = 0;
};

// The row an expression is evaluated on.
class Row {
 public:
  virtual ~Row() = default;
  // The field's value: a reference to the row's own storage, or to scratch after filling it (an
  // in-memory row answers without copying; that is only an optimisation).
  virtual const Value& field(int slot, Value& scratch) const = 0;
};

namespace expr {
struct Program;
}  // namespace expr

class Expression {
 public:
  // Compiles against the fields of the data layer's selected work area. The expression may later be
  // evaluated with another area selected: its fields are then looked up again in that area, once per
  // change of area.
  static Expression compile(std::string_view text);
  static Expression compile(std::string_view text, FieldScope& scope);
  static std::optional<Expression> tryCompile(std::string_view text);
  static std::optional<Expression> tryCompile(std::string_view text, FieldScope& scope);

  Value evaluate(const Row& row) const;
  Value evaluate() const;  // on the current row of the selected work area
  // A logical result; any other type is an error.
  bool test(const Row& row) const;
  bool test() const;
  Value tryEvaluate(const Row& row, const Value& neutral = {}) const;
  Value tryEvaluate(const Value& neutral = {}) const;

  const std::string& text() const;

  Expression(const Expression& other);
  Expression& operator=(const Expression& other);
  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;
  ~Expression();

 private:
  explicit Expression(std::shared_ptr<const expr::Program> program);
  const Row& dataRow() const;

  std::shared_ptr<const expr::Program> program_;
  mutable std::shared_ptr<const Row> dataRow_;  // the selected area's row, made on first use
};

// Compiles and evaluates once on the current row of the selected work area: the host's macro texts
// ("WybierzTaFirme(.T.)") and conditions kept in tables.
Value EvaluateText(std::string_view text);
Value TryEvaluateText(std::string_view text, const Value& neutral = {});

}  // namespace platform
