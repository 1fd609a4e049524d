// Column blocks over the selected work area.
#include "platform/expr/BlokPola.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Text.h"
#include "platform/expr/Expression.h"
#include "platform/expr/ReportError.h"
#include "platform/expr/Syntax.h"

namespace platform {

namespace {

// Only the first letter counts, and only in upper case: "N10" gives 0, "n" gives NIL. An empty
// type is replaced by a space, so typ[0] is not read.
Value neutralOf(std::string_view typ) {
  switch (typ.empty() ? ' ' : typ[0]) {
    case 'C':
    case 'M':
      return "";
    case 'N':
      return 0;
    case 'D':
      return Date();
    case 'L':
      return false;
    default:
      return Value();
  }
}

}  // namespace

// Shared by all copies of a block, so they compile the text once and report once between them.
struct BlokPola::State {
  std::string text;
  Value neutral;
  std::string field;
  std::optional<Expression> expression;
  bool unusable = false;  // the text did not compile: the block answers the neutral value
  bool reported = false;
};

BlokPola::BlokPola(std::string_view text, std::string_view typ)
    : state_(std::make_shared<State>(State{std::string(text), neutralOf(typ), {}, std::nullopt})) {
  try {
    auto tree = expr::Parse(text);
    // Only a lone field sets the name: "FIELD->kwota" gives "KWOTA", while another alias leaves it
    // empty.
    const std::string alias = Upper(tree->alias);
    if (tree->kind == expr::SyntaxKind::Field && (alias.empty() || alias == "FIELD"))
      state_->field = Upper(tree->name);
  } catch (const std::exception&) {
    // reported when the block first runs
  }
}

const std::string& BlokPola::pole() const { return state_->field; }

Value BlokPola::operator()() const {
  State& state = *state_;
  if (state.unusable) return state.neutral;
  try {
    if (!state.expression) {
      // Set before compiling and cleared after, so a throw leaves it set and later rows skip the
      // compilation. A failed evaluation finds it already cleared, and the next row is tried
      // again.
      state.unusable = true;
      state.expression = Expression::compile(state.text);
      state.unusable = false;
    }
    return state.expression->evaluate();
  } catch (const std::exception& e) {
    if (!state.reported) ReportExpressionFailure(e.what());
    state.reported = true;
    return state.neutral;
  }
}

}  // namespace platform
