// Ports: a class or method one deliverable reaches in another by name, declared once with its name,
// arguments and result in a header of the providing deliverable's ports/ folder, which caller and
// provider both include. The caller calls through the port as through a C++ function; the provider
// registers against it (ClassDef::classMethod(port, fn)), so a function that does not take the port's
// arguments fails the build; stand-ins in tests register the same way.
//
//   namespace ksiegi::ports::EwidencjaVat {
//   inline constexpr std::string_view klasa = "EwidencjaVat";
//   inline const platform::ClassMethodPort<int(std::optional<int>, std::optional<std::string>)> rokVat{
//       klasa, "rokVat"};
//   }
//   const int rok = ksiegi::ports::EwidencjaVat::rokVat(std::nullopt, "Z");
//
// ClassMethodPort<R(A...)> a class method, InstanceMethodPort<R(A...)> a member of the class's instances,
// ConstructorPort<std::shared_ptr<T>(A...)> its "new".
//
// Every port declares itself when a library holding its header loads; the ports test loads every
// deliverable and checks that each declared port resolves to a registered member of that signature.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Conversion.h"
#include "platform/expr/ReportError.h"
#include "platform/expr/Signature.h"

namespace platform {

struct PortDeclaration {
  MemberKind kind;
  std::string className;
  std::string member;
  Signature signature;
  std::string text() const;  // "EwidencjaVat:rokVat liczba całkowita([liczba całkowita], [tekst])"
};

void DeclarePort(PortDeclaration declaration);
// Every port declared so far, each once (a port declared twice with different signatures twice).
std::vector<PortDeclaration> DeclaredPorts();

namespace port {
// The result of a call through a port, converted to what the port says it answers.
template <class R>
R Result(const Value& result, const std::string& what) {
  if constexpr (std::is_void_v<R>) {
    return;
  } else {
    try {
      return R(Converted<R>::from(result));
    } catch (const ConversionMismatch& e) {
      throw ExpressionError("Wynik " + what + ": " + e.what());
    }
  }
}
}  // namespace port

// The class and member a port names; a port declares itself when it is made.
class PortName {
 public:
  PortName(MemberKind kind, std::string_view className, std::string_view member, Signature signature)
      : class_(className), member_(member) {
    DeclarePort({kind, class_, member_, std::move(signature)});
  }
  const std::string& className() const { return class_; }
  const std::string& method() const { return member_; }

 protected:
  std::string what() const { return "metody " + class_ + ":" + member_; }

 private:
  std::string class_;
  std::string member_;
};

template <class R, class... A>
class ClassMethodPort<R(A...)> : public PortName {
 public:
  ClassMethodPort(std::string_view className, std::string_view method)
      : PortName(MemberKind::ClassMethod, className, method, typed::SignatureFor<R, A...>()) {}
  // Whether the class registers the method now (its deliverable is loaded).
  bool available() const { return ClassRegistry::hasClassMethod(className(), method()); }

  R operator()(A... args) const {
    const Value result = ClassRegistry::callClassMethod(className(), method(), {Converted<A>::to(args)...});
    return port::Result<R>(result, what());
  }
};

// A member of the instances of a class (an object the class made, or one answering as that class).
template <class R, class... A>
class InstanceMethodPort<R(A...)> : public PortName {
 public:
  InstanceMethodPort(std::string_view className, std::string_view method)
      : PortName(MemberKind::Method, className, method, typed::SignatureFor<R, A...>()) {}

  R operator()(Object& object, A... args) const {
    const Value result = ClassRegistry::callMethod(object, method(), {Converted<A>::to(args)...});
    return port::Result<R>(result, what());
  }
};

// "new" of a class: std::shared_ptr<T>(A...), T what the caller holds the instance as (a window, an
// Object).
template <class T, class... A>
class ConstructorPort<std::shared_ptr<T>(A...)> : public PortName {
 public:
  using Factory = std::shared_ptr<T>(A...);  // what the provider registers

  ConstructorPort(std::string_view className)  // NOLINT(google-explicit-constructor)
      : PortName(MemberKind::Constructor, className, "new", typed::SignatureFor<std::shared_ptr<T>, A...>()) {
  }
  bool available() const { return ClassRegistry::hasClass(className()); }

  // Throws ExpressionError when the class is not registered or makes an instance of another type.
  std::shared_ptr<T> operator()(A... args) const {
    auto object = ClassRegistry::create(className(), {Converted<A>::to(args)...});
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) throw ExpressionError("Klasa " + className() + " ma nieoczekiwany typ");
    return typed;
  }
  // The same, reporting a failure through Diagnostyka and answering nullptr, for callers at the edge of
  // a deliverable.
  std::shared_ptr<T> tryCreate(A... args) const;
};

template <class T, class... A>
std::shared_ptr<T> ConstructorPort<std::shared_ptr<T>(A...)>::tryCreate(A... args) const {
  try {
    return (*this)(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    ReportExpressionFailure(e.what());
    return nullptr;
  }
}

}  // namespace platform
