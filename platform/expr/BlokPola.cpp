// Column blocks over the selected work area.
#include "platform/expr/BlokPola.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/expr/Expression.h"
#include "platform/expr/ReportError.h"

namespace platform {

namespace {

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

std::function<Value()> BlokPola(std::string_view text, std::string_view typ) {
  struct State {
    std::string text;
    Value neutral;
    std::optional<Expression> expression;
    bool unusable = false;  // the text did not compile: the block answers the neutral value
    bool reported = false;
  };
  auto state = std::make_shared<State>(State{std::string(text), neutralOf(typ), std::nullopt});
  return [state]() -> Value {
    if (state->unusable) return state->neutral;
    try {
      if (!state->expression) {
        state->unusable = true;
        state->expression = Expression::compile(state->text);
        state->unusable = false;
      }
      return state->expression->evaluate();
    } catch (const std::exception& e) {
      if (!state->reported) ReportExpressionFailure(e.what());
      state->reported = true;
      return state->neutral;
    }
  };
}

}  // namespace platform
