// Classes reached by name at run time: the host starting a class named in its settings, Podstawy making
// Ksiegi's windows and builders without linking against them, and expressions calling
// "Klasa():metoda(...)" or a member of an object one returned ("Kontrahent():odczytaj():nazwa"). Each
// class registers itself in its own .cpp with one declarative chain; a method registers by its C++
// signature, the arguments and result converted by the one policy of Conversion.h:
//
//   const ClassRegistrar kRejestracja{ClassDef("StawkiVAT")
//       .classMethod("opis", &StawkiVAT::opis)              // int, then std::optional<...> arguments
//       .classMethod(ports::EwidencjaVat::rokVat, &rokVat)  // checked against the port at build time
//       .creates([](std::optional<int> rok) { return std::make_shared<Obliczenia>(rok); })
//       .method("nazwa", &KontrahentObiekt::nazwa)};        // a member function or a data member read
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/expr/Args.h"
#include "platform/expr/ExpressionError.h"
#include "platform/expr/TypedCall.h"

namespace platform {

template <class Sig>
class ClassMethodPort;
template <class Sig>
class InstanceMethodPort;
template <class Sig>
class ConstructorPort;

// A member of a class as it registers: its name, the call by name and the signature it takes.
struct ClassMember {
  std::string name;
  Callable call;
  Signature signature;
};
struct InstanceMember {
  std::string name;
  InstanceCallable call;
  Signature signature;
};

// A class as it registers itself, written as one chain next to the class. Names of classes and methods
// are case-insensitive.
struct ClassDef {
  explicit ClassDef(std::string_view className) : name(className) {}

  // A registered class whose methods this one inherits (looked up by name when called).
  ClassDef& inherits(std::string className) {
    base = std::move(className);
    return *this;
  }
  // Runs once per process, the first time any code names the class.
  ClassDef& onInitClass(std::function<void()> fn) {
    initClass = std::move(fn);
    return *this;
  }
  // "new": a function answering the new instance (a std::shared_ptr to an Object).
  template <class F>
  ClassDef& creates(F factory) {
    auto typed = typed::Function(std::move(factory), "Klasa " + name + ": new");
    create = ClassMember{"new", std::move(typed.call), std::move(typed.signature)};
    return *this;
  }
  template <class Sig, class F>
  ClassDef& creates(const ConstructorPort<Sig>& port, F factory) {
    auto typed = typed::AsSignature<typename ConstructorPort<Sig>::Factory>(std::move(factory),
                                                                            "Klasa " + name + ": new");
    create = ClassMember{"new", std::move(typed.call), std::move(typed.signature)};
    return *this;
  }
  // A class method: any function or lambda whose arguments and result convert, or Value(const Args&).
  template <class F>
  ClassDef& classMethod(std::string_view methodName, F fn) {
    auto typed = typed::Function(std::move(fn), what(methodName));
    classMethods.push_back({std::string(methodName), std::move(typed.call), std::move(typed.signature)});
    return *this;
  }
  // A class method of a port: fn must take the port's arguments and answer its result.
  template <class Sig, class F>
  ClassDef& classMethod(const ClassMethodPort<Sig>& port, F fn) {
    auto typed = typed::AsSignature<Sig>(std::move(fn), what(port.method()));
    classMethods.push_back({std::string(port.method()), std::move(typed.call), std::move(typed.signature)});
    return *this;
  }
  // An instance member: a member function, a data member (read by name, without arguments), or a lambda
  // taking the object first.
  template <class M>
  ClassDef& method(std::string_view methodName, M member) {
    auto typed = typed::Member(std::move(member), what(methodName));
    methods.push_back({std::string(methodName), std::move(typed.call), std::move(typed.signature)});
    return *this;
  }
  // The same with the object's class named: .method<Plan>("odswiez", [](Plan& p, const Args& a) {...}).
  template <class T, class F>
  requires std::derived_from<T, Object> ClassDef& method(std::string_view methodName, F fn) {
    return method(methodName,
                  [fn = std::move(fn)](T& self, const Args& args) -> Value { return fn(self, args); });
  }
  template <class Sig, class M>
  ClassDef& method(const InstanceMethodPort<Sig>& port, M member) {
    auto typed = typed::MemberAsSignature<Sig>(std::move(member), what(port.method()));
    methods.push_back({std::string(port.method()), std::move(typed.call), std::move(typed.signature)});
    return *this;
  }

  std::string name;
  std::string base;                   // "" none
  std::optional<ClassMember> create;  // none for a function library, whose instances are never made
  std::function<void()> initClass;
  std::vector<ClassMember> classMethods;
  std::vector<InstanceMember> methods;

 private:
  std::string what(std::string_view methodName) const {
    return "Metoda " + name + ":" + std::string(methodName);
  }
};

// What a class answers by a name, for the port check: a class method, an instance member or "new".
enum class MemberKind { ClassMethod, Method, Constructor };

// Every lookup fails with an ExpressionError naming the class or method ("Nieznana klasa: X"); the
// try... variants report the failure through Diagnostyka and answer the neutral value instead, for
// callers at the edge of a deliverable.
class ClassRegistry {
 public:
  static bool hasClass(std::string_view className);
  static bool hasClassMethod(std::string_view className, std::string_view method);

  // A new instance made by the class's factory with the arguments.
  static std::shared_ptr<Object> create(std::string_view className, const std::vector<Value>& args = {});
  template <class T>
  static std::shared_ptr<T> createAs(std::string_view className, const std::vector<Value>& args = {}) {
    auto typed = std::dynamic_pointer_cast<T>(create(className, args));
    if (!typed) throw ExpressionError("Klasa " + std::string(className) + " ma nieoczekiwany typ");
    return typed;
  }
  static Value callClassMethod(std::string_view className, std::string_view method,
                               const std::vector<Value>& args = {});
  // An instance method, found by the object's className() and its bases.
  static Value callMethod(Object& object, std::string_view method, const std::vector<Value>& args = {});

  static std::shared_ptr<Object> tryCreate(std::string_view className, const std::vector<Value>& args = {});
  static Value tryCallClassMethod(std::string_view className, std::string_view method,
                                  const std::vector<Value>& args = {}, const Value& neutral = {});
  static Value tryCallMethod(Object& object, std::string_view method, const std::vector<Value>& args = {},
                             const Value& neutral = {});

  // What the expression binder keeps: the member, looked up once (initClass has run).
  static ClassMember findClassMethod(std::string_view className, std::string_view method);
  static InstanceMember findMethod(std::string_view className, std::string_view method);
  // "new" of the class, when it makes instances.
  static std::optional<ClassMember> findConstructor(std::string_view className);
  // The signature of a member, inherited ones included; none when the class or member is not registered.
  static std::optional<Signature> signature(std::string_view className, std::string_view member,
                                            MemberKind kind);

  struct Entry;  // a registered class; opaque outside the registry

 private:
  friend class ClassRegistrar;
  static const Entry* add(ClassDef def);
  static void remove(std::string_view name, const Entry* entry);
};

// Registers a class for the registrar's lifetime: a static object in the class's own .cpp, so the
// class comes and goes with its deliverable. A second registration of a name shadows the first until
// it ends (tests stand in for a deliverable's class this way).
class ClassRegistrar {
 public:
  explicit ClassRegistrar(ClassDef def);
  ~ClassRegistrar();
  ClassRegistrar(const ClassRegistrar&) = delete;
  ClassRegistrar& operator=(const ClassRegistrar&) = delete;

 private:
  std::string name_;
  const ClassRegistry::Entry* entry_;
};

}  // namespace platform
