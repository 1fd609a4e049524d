// The registry of plain functions reached by name.
#include "platform/expr/FunctionRegistry.h"

#include "platform/expr/NameTable.h"
#include "platform/expr/ReportError.h"

namespace platform {

namespace {

// Keeps one shared table of named functions and runs them by name. Registrars add definitions and
// later take back exactly those, while call() finds a name, checks the argument count and reports
// failures as ExpressionError. The table is a function-local static, built on first use, so
// registrars in other source files may run in any order.
NameTable<FunctionDef>& table() {
  static NameTable<FunctionDef> instance;
  return instance;
}

}  // namespace

const FunctionDef* FunctionRegistry::add(FunctionDef def) {
  // The raw pointer serves remove() as the entry's identity, since several entries may share one
  // name.
  auto entry = std::make_shared<const FunctionDef>(std::move(def));
  const FunctionDef* raw = entry.get();
  table().add(raw->name, std::move(entry));
  return raw;
}

void FunctionRegistry::remove(std::string_view name, const FunctionDef* def) { table().remove(name, def); }

bool FunctionRegistry::hasFunction(std::string_view name) { return find(name) != nullptr; }

std::shared_ptr<const FunctionDef> FunctionRegistry::find(std::string_view name) {
  return table().find(name);
}

Value FunctionRegistry::call(std::string_view name, const std::vector<Value>& args) {
  // The shared_ptr keeps the definition alive during the call, even if it is unregistered
  // meanwhile.
  auto def = find(name);
  if (!def) throw ExpressionError("Nieznana funkcja: " + std::string(name));
  checkArity(*def, args.size());
  ArgList list(args);
  try {
    return def->call(list.args());
  } catch (const ExpressionError&) {
    throw;
  } catch (const std::exception& e) {
    throw ExpressionError("Podczas wywołania " + def->name + ": " + e.what());
  }
}

void FunctionRegistry::checkArity(const FunctionDef& def, size_t count) {
  const auto n = static_cast<long long>(count);
  // With minArgs 1 and maxArgs -1, five arguments pass and none fails.
  if (n < def.minArgs || (def.maxArgs >= 0 && n > def.maxArgs)) {
    throw ExpressionError("Funkcja " + def.name + " nie przyjmuje " + std::to_string(count) +
                          (count == 1 ? " argumentu" : " argumentów"));
  }
}

Value FunctionRegistry::tryCall(std::string_view name, const std::vector<Value>& args, const Value& neutral) {
  try {
    return call(name, args);
  } catch (const std::exception& e) {
    ReportExpressionFailure(e.what());
    return neutral;
  }
}

FunctionRegistrar::FunctionRegistrar(std::vector<FunctionDef> defs) {
  for (auto& def : defs) {
    // Copied before def is moved away; the destructor needs the name.
    std::string name = def.name;
    added_.emplace_back(std::move(name), FunctionRegistry::add(std::move(def)));
  }
}

FunctionRegistrar::~FunctionRegistrar() {
  for (auto& [name, def] : added_) FunctionRegistry::remove(name, def);
}

}  // namespace platform
