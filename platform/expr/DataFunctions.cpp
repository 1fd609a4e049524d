// The data layer's side of the language, set up when the module loads: the compiler of table filters
// (the year-folder backend's filters are expressions) and the functions over the selected work area
// that stored criteria call ("XqlRecNo()==12").
#include "platform/data/DataLayer.h"
#include "platform/data/FilterCompiler.h"
#include "platform/expr/Expression.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/expr/ReportError.h"

namespace platform::expr {

namespace {

// A malformed filter throws when it is set. A row on which it fails (a type error, a failing call) does
// not pass; the failure is reported once per filter, not once per row of a long list.
CompiledFilter CompileFilter(std::string_view text) {
  struct State {
    Expression expression;
    bool reported = false;
  };
  auto state = std::make_shared<State>(State{Expression::compile(text)});
  return [state] {
    try {
      return state->expression.test();
    } catch (const std::exception& e) {
      if (!state->reported) {
        state->reported = true;
        ReportExpressionFailure(e.what());
      }
      return false;
    }
  };
}

const struct FilterCompilerRegistration {
  FilterCompilerRegistration() { UstawKompilatorFiltrow(&CompileFilter); }
} kFilterCompiler;

const FunctionRegistrar kDataFunctions{{
    {"XqlRecNo", 0, 0, [](const Args&) -> Value { return XqlRecNo(); }},
    // The selected work area and its row, as a list window hands them to an editor.
    {"Select", 0, 0, [](const Args&) -> Value { return Wybrany(); }},
    {"RecNo", 0, 0, [](const Args&) -> Value { return RecNo(); }},
}};

}  // namespace

}  // namespace platform::expr
