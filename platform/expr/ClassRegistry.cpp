// The registry of classes reached by name: lookups, lazy class initialisation, inheritance by name.
#include "platform/expr/ClassRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "platform/expr/NameTable.h"
#include "platform/expr/ReportError.h"

namespace platform {

// Holds the registered classes in one table and answers every lookup, creation and call by name
// from it. Member lookups and creation reach an entry through named(), which runs the class's
// initClass before handing the entry out; method lookups then climb from the class to its bases by
// name. A call finds its member, checks the argument count against the signature, and only then
// runs it, with foreign exceptions rewrapped as ExpressionError. The try... variants wrap the
// throwing ones, reporting the failure and answering a neutral value.
struct ClassRegistry::Entry {
  explicit Entry(ClassDef d) : def(std::move(d)) {
    // Names equal under NameKey share one slot, so when a chain registers a method twice the later
    // one wins.
    for (auto& member : def.classMethods) classMethods[NameKey(member.name)] = member;
    for (auto& member : def.methods) methods[NameKey(member.name)] = member;
  }
  ClassDef def;
  std::map<std::string, ClassMember> classMethods;  // by NameKey
  std::map<std::string, InstanceMember> methods;
  // Mutable because named() hands entries out as const yet still has to set the flag. It belongs
  // to the entry, so a second registration of the same name runs its own initClass.
  mutable std::once_flag initialised;
};

namespace {

NameTable<ClassRegistry::Entry>& table() {
  // Built on first use, so registrars that are static objects in other .cpp files can add to it
  // whatever the order of static initialisation. Being complete before the first of them is, it is
  // also destroyed after them.
  static NameTable<ClassRegistry::Entry> instance;
  return instance;
}

// Deep enough for any real hierarchy; a base naming its own subclass must not hang the lookup.
constexpr int kMaxBaseDepth = 32;

}  // namespace

const ClassRegistry::Entry* ClassRegistry::add(ClassDef def) {
  auto entry = std::make_shared<Entry>(std::move(def));
  const Entry* raw = entry.get();
  // The name is read through raw because entry may already be moved from when the first argument
  // is evaluated.
  table().add(raw->def.name, std::move(entry));
  return raw;
}

void ClassRegistry::remove(std::string_view name, const Entry* entry) { table().remove(name, entry); }

namespace {

// The classes whose initClass runs in this thread now: naming such a class again from its own
// initClass must not wait for that very initClass to end.
thread_local std::vector<const ClassRegistry::Entry*> initialising;

// The class's entry with its initClass run; throws for an unknown name.
std::shared_ptr<const ClassRegistry::Entry> named(std::string_view className) {
  auto entry = table().find(className);
  if (!entry) throw ExpressionError("Nieznana klasa: " + std::string(className));
  // Entering call_once again on the same flag from inside its own function would deadlock. The
  // inner caller therefore gets the entry while its initClass is still unfinished.
  if (std::find(initialising.begin(), initialising.end(), entry.get()) != initialising.end()) return entry;
  initialising.push_back(entry.get());
  // Pops on return and on a throw alike. Nested calls push and pop in stack order, so the last
  // element is this call's own entry.
  struct Done {
    ~Done() { initialising.pop_back(); }
  } done;
  try {
    // Other threads naming the class wait here until initClass ends. If it throws, the flag stays
    // unset and the next call naming the class runs it again.
    std::call_once(entry->initialised, [&] {
      if (entry->def.initClass) entry->def.initClass();
    });
  } catch (const ExpressionError&) {
    throw;
  } catch (const std::exception& e) {
    throw ExpressionError("Podczas inicjalizacji klasy " + entry->def.name + ": " + e.what());
  }
  return entry;
}

// Finds a method in the class or its bases, in classMethods or methods; nullopt when none has it.
template <class Member>
std::optional<Member> lookUp(std::string_view className, std::string_view method,
                             const std::map<std::string, Member> ClassRegistry::Entry::*methods) {
  const std::string key = NameKey(method);
  std::string current(className);
  // The class itself comes first, so its method hides one of the same name in a base. At most 32
  // classes are visited: with A based on B and B on A, a missing method ends in nullopt after 32
  // steps. A base name that is not registered makes named() throw instead.
  for (int depth = 0; depth < kMaxBaseDepth && !current.empty(); ++depth) {
    auto entry = named(current);
    auto it = ((*entry).*methods).find(key);
    if (it != ((*entry).*methods).end()) return it->second;
    current = entry->def.base;
  }
  return std::nullopt;
}

// The error names the class the caller asked for, not the base where the search ended.
template <class Member>
Member findInHierarchy(std::string_view className, std::string_view method,
                       const std::map<std::string, Member> ClassRegistry::Entry::*methods, const char* kind) {
  auto found = lookUp(className, method, methods);
  if (!found) {
    throw ExpressionError("Klasa " + std::string(className) + " nie ma " + kind + " " + std::string(method));
  }
  return std::move(*found);
}

// Runs a call, adding what was called to a failure's message.
template <class Call>
Value withContext(std::string_view what, Call&& call) {
  try {
    return call();
  } catch (const ExpressionError&) {
    throw;
  } catch (const std::exception& e) {
    throw ExpressionError("Podczas wywołania " + std::string(what) + ": " + e.what());
  }
}

}  // namespace

// Looks only in the table, so asking does not run initClass.
bool ClassRegistry::hasClass(std::string_view className) { return table().find(className) != nullptr; }

bool ClassRegistry::hasClassMethod(std::string_view className, std::string_view method) {
  // A full lookup, so it can run the initClass of the class and its bases. A failing initClass or
  // an unknown base also answers false.
  try {
    findClassMethod(className, method);
    return true;
  } catch (const ExpressionError&) {
    return false;
  }
}

ClassMember ClassRegistry::findClassMethod(std::string_view className, std::string_view method) {
  return findInHierarchy(className, method, &Entry::classMethods, "metody klasy");
}

InstanceMember ClassRegistry::findMethod(std::string_view className, std::string_view method) {
  return findInHierarchy(className, method, &Entry::methods, "metody");
}

std::optional<ClassMember> ClassRegistry::findConstructor(std::string_view className) {
  // Only the class's own factory counts; unlike methods, "new" is not searched for in the bases.
  return named(className)->def.create;
}

std::optional<Signature> ClassRegistry::signature(std::string_view className, std::string_view member,
                                                  MemberKind kind) {
  // Checked first because named() would throw for an unknown class, where this method answers
  // nullopt.
  if (!hasClass(className)) return std::nullopt;
  switch (kind) {
    case MemberKind::ClassMethod:
      if (auto found = lookUp(className, member, &Entry::classMethods)) return found->signature;
      return std::nullopt;
    case MemberKind::Method:
      if (auto found = lookUp(className, member, &Entry::methods)) return found->signature;
      return std::nullopt;
    case MemberKind::Constructor:
      if (auto found = findConstructor(className)) return found->signature;
      return std::nullopt;
  }
  return std::nullopt;
}

std::shared_ptr<Object> ClassRegistry::create(std::string_view className, const std::vector<Value>& args) {
  auto entry = named(className);
  if (!entry->def.create) throw ExpressionError("Klasa " + entry->def.name + " nie tworzy obiektów");
  // A reference into the entry, valid because the local entry pointer shares ownership until the
  // method returns.
  const ClassMember& factory = *entry->def.create;
  factory.signature.checkCount(args.size(), "Klasa " + entry->def.name + ": new");
  ArgList list(args);
  Value object;
  try {
    object = factory.call(list.args());
  } catch (const ExpressionError&) {
    throw;
  } catch (const std::exception& e) {
    throw ExpressionError("Podczas tworzenia obiektu klasy " + entry->def.name + ": " + e.what());
  }
  // A factory's result is a plain Value, so it may be something other than an object or hold a
  // null pointer. Past this check the caller gets a non-null instance.
  if (!object.isObject() || !object.asObject()) {
    throw ExpressionError("Nie udało się utworzyć obiektu klasy " + entry->def.name);
  }
  return object.asObject();
}

Value ClassRegistry::callClassMethod(std::string_view className, std::string_view method,
                                     const std::vector<Value>& args) {
  // A copy of the member, not a reference into the registry's maps.
  ClassMember fn = findClassMethod(className, method);
  const std::string what = std::string(className) + ":" + std::string(method);
  fn.signature.checkCount(args.size(), "Metoda " + what);
  ArgList list(args);
  return withContext(what, [&] { return fn.call(list.args()); });
}

Value ClassRegistry::callMethod(Object& object, std::string_view method, const std::vector<Value>& args) {
  // The search starts at the name the object itself reports, so that name must be registered for
  // the call to succeed.
  const std::string className = object.className();
  InstanceMember fn = findMethod(className, method);
  const std::string what = className + ":" + std::string(method);
  fn.signature.checkCount(args.size(), "Metoda " + what);
  ArgList list(args);
  return withContext(what, [&] { return fn.call(object, list.args()); });
}

std::shared_ptr<Object> ClassRegistry::tryCreate(std::string_view className, const std::vector<Value>& args) {
  try {
    // Catches every std::exception, not only ExpressionError; nullptr is the caller's only sign of
    // failure.
    return create(className, args);
  } catch (const std::exception& e) {
    ReportExpressionFailure(e.what());
    return nullptr;
  }
}

Value ClassRegistry::tryCallClassMethod(std::string_view className, std::string_view method,
                                        const std::vector<Value>& args, const Value& neutral) {
  try {
    return callClassMethod(className, method, args);
  } catch (const std::exception& e) {
    ReportExpressionFailure(e.what());
    return neutral;
  }
}

Value ClassRegistry::tryCallMethod(Object& object, std::string_view method, const std::vector<Value>& args,
                                   const Value& neutral) {
  try {
    return callMethod(object, method, args);
  } catch (const std::exception& e) {
    ReportExpressionFailure(e.what());
    return neutral;
  }
}

// name_ is declared before entry_ and so is initialised first, copying the name before def is
// moved away.
ClassRegistrar::ClassRegistrar(ClassDef def) : name_(def.name), entry_(ClassRegistry::add(std::move(def))) {}

ClassRegistrar::~ClassRegistrar() { ClassRegistry::remove(name_, entry_); }

}  // namespace platform
