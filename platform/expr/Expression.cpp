// Compiling and evaluating expressions over any row; the data layer's rows are in DataRow.cpp.
#include "platform/expr/Expression.h"

#include "platform/core/Text.h"
#include "platform/expr/Program.h"
#include "platform/expr/ReportError.h"

namespace platform {

namespace expr {

// Puts the expression's text before the cause, shortened to 120 so a long one does not swamp the
// message.
ExpressionError InExpression(std::string_view text, const std::exception& error) {
  return ExpressionError("W wyrażeniu \"" + Shortened(text, 120) + "\": " + error.what());
}

// The program keeps its own copy of the text, since the view may end before later errors need to
// quote it.
std::shared_ptr<Program> CompileProgram(std::string_view text, FieldScope& scope) {
  try {
    auto program = std::make_shared<Program>();
    program->text = std::string(text);
    program->root = Bind(text, scope);
    return program;
  } catch (const std::exception& e) {
    throw InExpression(text, e);
  }
}

}  // namespace expr

Expression::Expression(std::shared_ptr<const expr::Program> program) : program_(std::move(program)) {}
// Copies share the constant program but not dataRow_, so each copy builds its own row and tracks
// the selected area for itself.
Expression::Expression(const Expression& other) : program_(other.program_) {}
Expression& Expression::operator=(const Expression& other) {
  if (this != &other) {
    program_ = other.program_;
    // The old row refers to the previous program's fields, which may be gone once program_ is
    // replaced.
    dataRow_.reset();
  }
  return *this;
}
// A move can take the row along, because the program it refers to stays at the same place on the
// heap.
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

Expression Expression::compile(std::string_view text, FieldScope& scope) {
  return Expression(expr::CompileProgram(text, scope));
}

std::optional<Expression> Expression::tryCompile(std::string_view text, FieldScope& scope) {
  try {
    return compile(text, scope);
  } catch (const std::exception& e) {
    ReportExpressionFailure(e.what());
    return std::nullopt;
  }
}

// Whatever std::exception the tree throws leaves as an ExpressionError naming the expression, so
// callers need to handle one type.
Value Expression::evaluate(const Row& row) const {
  try {
    return program_->root->eval(row);
  } catch (const std::exception& e) {
    throw expr::InExpression(program_->text, e);
  }
}

// Calls the root's own test instead of converting the result of evaluate, with the same wrapping
// of errors.
bool Expression::test(const Row& row) const {
  try {
    return program_->root->test(row);
  } catch (const std::exception& e) {
    throw expr::InExpression(program_->text, e);
  }
}

// Goes through evaluate, so the reported message already quotes the expression.
Value Expression::tryEvaluate(const Row& row, const Value& neutral) const {
  try {
    return evaluate(row);
  } catch (const std::exception& e) {
    ReportExpressionFailure(e.what());
    return neutral;
  }
}

const std::string& Expression::text() const { return program_->text; }

}  // namespace platform
