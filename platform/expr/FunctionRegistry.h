// Plain functions reached by name: the language's own (AllTrim, DToS...) and those a deliverable
// exports for expressions and the host's macro texts ("WybierzTaFirme(.T.)", "NipKod(NAZWA_SKR)").
// Each registers itself with a table in its own .cpp:
//
//   const FunctionRegistrar kFunkcje{{
//       {"STAWKARYCZALTUFORMATUJ", &STAWKARYCZALTUFORMATUJ},  // by its C++ signature (Conversion.h)
//       {"NipKod", 1, 1, [](const Args& a) -> Value {...}},     // name, least and most arguments
//       {"WybierzTaFirme", [](const Args& a) -> Value {...}},  // any number of arguments
//   }};
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/Args.h"
#include "platform/expr/ExpressionError.h"
#include "platform/expr/TypedCall.h"

namespace platform {

using Function = Callable;

struct FunctionDef {
  FunctionDef(std::string functionName, int least, int most, Function fn)
      : name(std::move(functionName)), minArgs(least), maxArgs(most), call(std::move(fn)) {}
  // A function of any signature the conversions cover, or one taking Args as they come (any number).
  template <class F>
  FunctionDef(std::string functionName, F fn) : name(std::move(functionName)) {
    auto typed = typed::Function(std::move(fn), "Funkcja " + name);
    call = std::move(typed.call);
    minArgs = static_cast<int>(typed.signature.required);
    maxArgs = typed.signature.variadic ? -1 : static_cast<int>(typed.signature.parameters.size());
  }

  std::string name;  // case-insensitive
  int minArgs;
  int maxArgs;  // -1: any number
  Function call;
};

// Lookups fail with an ExpressionError ("Nieznana funkcja: X"); an expression checks the number of
// arguments when it is compiled.
class FunctionRegistry {
 public:
  static bool hasFunction(std::string_view name);
  static std::shared_ptr<const FunctionDef> find(std::string_view name);  // nullptr when unknown
  static Value call(std::string_view name, const std::vector<Value>& args = {});
  static Value tryCall(std::string_view name, const std::vector<Value>& args = {}, const Value& neutral = {});
  // Throws unless the function takes that many arguments.
  static void checkArity(const FunctionDef& def, size_t count);

 private:
  friend class FunctionRegistrar;
  static const FunctionDef* add(FunctionDef def);
  static void remove(std::string_view name, const FunctionDef* def);
};

// Registers functions for the registrar's lifetime (a static object next to the functions); a name
// registered again shadows the earlier function until the newer registrar ends.
class FunctionRegistrar {
 public:
  explicit FunctionRegistrar(std::vector<FunctionDef> defs);
  ~FunctionRegistrar();
  FunctionRegistrar(const FunctionRegistrar&) = delete;
  FunctionRegistrar& operator=(const FunctionRegistrar&) = delete;

 private:
  std::vector<std::pair<std::string, const FunctionDef*>> added_;
};

}  // namespace platform
