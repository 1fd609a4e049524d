// Classes reached by name at run time: the host starting a class named in its settings, Podstawy making
// Ksiegi's windows and builders without linking against them, and expressions calling
// "Klasa():metoda(...)". Each class registers itself in its own .cpp with one declarative table:
//
//   const ClassRegistrar kRejestracja{ClassDef("PlanDziennika")
//       .inherits("PlanDokumentuZaksiegowanego")
//       .creates([](const Args& a) { return std::make_shared<PlanDziennika>(a[0]); })
//       .classMethod("rokVat", [](const Args&) -> Value { return EwidencjaVat::rokVat(); })
//       .method<PlanDziennika>("filtruj", [](PlanDziennika& p, const Args&) -> Value { ... })};
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/expr/Args.h"
#include "platform/expr/ExpressionError.h"

namespace platform {

using ClassMethod = std::function<Value(const Args&)>;
using InstanceMethod = std::function<Value(Object&, const Args&)>;
using ClassFactory = std::function<std::shared_ptr<Object>(const Args&)>;

// A class as it registers itself, written as one chain next to the class. Names of classes and methods
// are case-insensitive.
struct ClassDef {
  explicit ClassDef(std::string className) : name(std::move(className)) {}

  // A registered class whose methods this one inherits (looked up by name when called).
  ClassDef& inherits(std::string className) {
    base = std::move(className);
    return *this;
  }
  ClassDef& creates(ClassFactory factory) {
    create = std::move(factory);
    return *this;
  }
  // Runs once per process, the first time any code names the class.
  ClassDef& onInitClass(std::function<void()> fn) {
    initClass = std::move(fn);
    return *this;
  }
  ClassDef& classMethod(std::string methodName, ClassMethod fn) {
    classMethods.emplace_back(std::move(methodName), std::move(fn));
    return *this;
  }
  ClassDef& method(std::string methodName, InstanceMethod fn) {
    methods.emplace_back(std::move(methodName), std::move(fn));
    return *this;
  }
  // A method of the typed instance: .method<PlanDziennika>("odswiez", [](PlanDziennika& p, const Args&)
  // {...})
  template <class T, class F>
  ClassDef& method(std::string methodName, F fn) {
    return method(std::move(methodName),
                  InstanceMethod([fn = std::move(fn)](Object& object, const Args& args) -> Value {
                    auto* typed = dynamic_cast<T*>(&object);
                    if (typed == nullptr)
                      throw ExpressionError("Metoda wywołana dla obiektu innej klasy: " + object.className());
                    return fn(*typed, args);
                  }));
  }

  std::string name;
  std::string base;     // "" none
  ClassFactory create;  // empty for a function library, whose instances are never made
  std::function<void()> initClass;
  std::vector<std::pair<std::string, ClassMethod>> classMethods;
  std::vector<std::pair<std::string, InstanceMethod>> methods;
};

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

  // What the expression binder keeps: the callable, looked up once (initClass has run).
  static ClassMethod findClassMethod(std::string_view className, std::string_view method);
  static InstanceMethod findMethod(std::string_view className, std::string_view method);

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
