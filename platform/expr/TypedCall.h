// Turns a C++ function, lambda, member function or data member into what the registries call by name:
// a callable over Args that converts each argument and the result by the one policy (Conversion.h), and
// the Signature it has. A failure names the class, the method and the argument:
//   Metoda FunkcjeKsiegowe:kolumnaKsiazki, argument 1: oczekiwano: liczba całkowita, podano: tekst "7"
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/expr/Args.h"
#include "platform/expr/Conversion.h"
#include "platform/expr/ExpressionError.h"
#include "platform/expr/Signature.h"

namespace platform {

using Callable = std::function<Value(const Args&)>;
using InstanceCallable = std::function<Value(Object&, const Args&)>;

namespace typed {

// The parameter and result types of a plain function type.
template <class F>
struct FunctionType;
template <class R, class... A>
struct FunctionType<R(A...)> {
  using Result = R;
  using Parameters = std::tuple<A...>;
};

// The function type of anything callable without an object: a function (pointer) or a lambda.
template <class F, class = void>
struct CallableType;
template <class R, class... A>
struct CallableType<R (*)(A...)> {
  using type = R(A...);
};
template <class R, class... A>
struct CallableType<R(A...)> {
  using type = R(A...);
};
template <class F>
struct OperatorType;
template <class C, class R, class... A>
struct OperatorType<R (C::*)(A...) const> {
  using type = R(A...);
};
template <class C, class R, class... A>
struct OperatorType<R (C::*)(A...)> {
  using type = R(A...);
};
template <class F>
struct CallableType<F, std::void_t<decltype(&F::operator())>> {
  using type = typename OperatorType<decltype(&F::operator())>::type;
};
template <class F>
using SignatureOf = typename CallableType<std::decay_t<F>>::type;

// Takes its arguments as they come: R(const Args&).
template <class Sig>
constexpr bool kTakesArgs = false;
template <class R>
constexpr bool kTakesArgs<R(const Args&)> = true;

// How many positions a parameter takes: one, or several for a pack of arguments that always travel
// together (a conversion with `positions`, `typeNames()` and `fromArgs(args, first, what)`).
template <class A>
constexpr size_t PositionsOf() {
  if constexpr (requires { Converted<A>::positions; }) {
    return Converted<A>::positions;
  } else {
    return 1;
  }
}

template <class... A>
constexpr size_t kPositions = (size_t{0} + ... + PositionsOf<A>());

// The first position of each parameter.
template <class... A>
constexpr std::array<size_t, sizeof...(A)> Offsets() {
  std::array<size_t, sizeof...(A)> offsets{};
  const std::array<size_t, sizeof...(A)> widths{PositionsOf<A>()...};
  size_t at = 0;
  for (size_t i = 0; i < sizeof...(A); ++i) {
    offsets[i] = at;
    at += widths[i];
  }
  return offsets;
}

template <class A>
void AddParameter(Signature& s) {
  if constexpr (PositionsOf<A>() > 1) {
    for (auto& name : Converted<A>::typeNames()) s.parameters.push_back(std::move(name));
  } else {
    s.parameters.push_back(Converted<A>::typeName());
    if (!Converted<A>::mayBeLeftOut) s.required = s.parameters.size();
  }
}

template <class R, class... A>
Signature SignatureFor() {
  Signature s;
  if constexpr (!std::is_void_v<R>) s.result = Converted<R>::typeName();
  (AddParameter<A>(s), ...);
  return s;
}

template <class Sig>
struct SignatureOfType;
template <class R, class... A>
struct SignatureOfType<R(A...)> {
  static Signature get() { return SignatureFor<R, A...>(); }
};

inline Signature Variadic() {
  Signature s;
  s.result = "wartość";
  s.variadic = true;
  return s;
}

// One argument, converted; a missing or mistyped one is an ExpressionError naming what was called
// ("Metoda Kontrahent:nazwa", "Funkcja NIPKOD") and which argument.
template <class A>
decltype(auto) Argument(const Args& args, size_t i, const std::string& what) {
  using C = Converted<A>;
  if constexpr (PositionsOf<A>() > 1) {
    return C::fromArgs(args, i, what);
  } else {
    const Value& v = args[i];
    if (v.isNil() && !C::mayBeLeftOut) {
      throw ExpressionError(what + ": brak argumentu " + std::to_string(i + 1) + " (" + C::typeName() + ")");
    }
    try {
      return C::from(v);
    } catch (const ConversionMismatch& e) {
      throw ExpressionError(what + ", argument " + std::to_string(i + 1) + ": " + e.what());
    }
  }
}

// Converts every argument (left to right, so the first bad one is named) and calls.
template <class R, class... A, class Call, size_t... I>
Value Invoke(Call&& call, const Args& args, const std::string& what, std::index_sequence<I...>) {
  constexpr auto offsets = Offsets<A...>();
  std::tuple<decltype(Argument<A>(args, offsets[I], what))...> converted{
      Argument<A>(args, offsets[I], what)...};
  if constexpr (std::is_void_v<R>) {
    std::apply(call, std::move(converted));
    return {};
  } else {
    return Converted<R>::to(std::apply(call, std::move(converted)));
  }
}

template <class R, class... A, class F>
Callable MakeCallable(F fn, std::string what, R (*)(A...)) {
  return [fn = std::move(fn), what = std::move(what)](const Args& args) -> Value {
    if (args.size() > kPositions<A...>) SignatureFor<R, A...>().checkCount(args.size(), what);
    return Invoke<R, A...>(fn, args, what, std::index_sequence_for<A...>{});
  };
}

// A callable by name and its signature.
struct Typed {
  Callable call;
  Signature signature;
};

// A function or lambda of any signature the conversions cover, or one taking Args as they come.
template <class F>
Typed Function(F fn, std::string what) {
  using Sig = SignatureOf<F>;
  if constexpr (kTakesArgs<Sig>) {
    using R = typename FunctionType<Sig>::Result;
    Callable call = [fn = std::move(fn)](const Args& args) -> Value { return Converted<R>::to(fn(args)); };
    return {std::move(call), Variadic()};
  } else {
    return {MakeCallable(std::move(fn), std::move(what), static_cast<std::add_pointer_t<Sig>>(nullptr)),
            SignatureOfType<Sig>::get()};
  }
}

// The same call made through the signature Sig (a port's): fn must take Sig's arguments and give what
// converts to its result, or the build fails.
template <class Sig, class F>
Typed AsSignature(F fn, std::string what) {
  return [&]<class R, class... A>(R (*)(A...)) -> Typed {
    static_assert(std::is_invocable_v<F&, A...>,
                  "the registered function does not take the port's arguments");
    if constexpr (!std::is_void_v<R>) {
      static_assert(std::is_convertible_v<std::invoke_result_t<F&, A...>, R>,
                    "the registered function does not answer the port's result");
    }
    auto adapted = [fn = std::move(fn)](A... args) -> R {
      if constexpr (std::is_void_v<R>) {
        std::invoke(fn, std::forward<A>(args)...);
      } else {
        return std::invoke(fn, std::forward<A>(args)...);
      }
    };
    return {MakeCallable(std::move(adapted), std::move(what), static_cast<R (*)(A...)>(nullptr)),
            SignatureFor<R, A...>()};
  }(static_cast<std::add_pointer_t<Sig>>(nullptr));
}

// --- Instance members ------------------------------------------------------------------------------

struct TypedMember {
  InstanceCallable call;
  Signature signature;
};

template <class T>
T& Self(Object& object, const std::string& what) {
  auto* typed = dynamic_cast<T*>(&object);
  if (typed == nullptr) {
    throw ExpressionError(what + " wywołana dla obiektu innej klasy: " + object.className());
  }
  return *typed;
}

// The function type of a member: R(A...) for a member function, T() for a data member read by name.
template <class M>
struct MemberType;
template <class C, class R, class... A>
struct MemberType<R (C::*)(A...)> {
  using Class = C;
  using type = R(A...);
};
template <class C, class R, class... A>
struct MemberType<R (C::*)(A...) const> {
  using Class = C;
  using type = R(A...);
};
template <class C, class T>
requires(!std::is_function_v<T>) struct MemberType<T C::*> {
  using Class = C;
  using type = T();
};

// A member function, a data member (read), or a lambda taking the object first: (C& self, A...), or
// (C& self, const Args&) for arguments as they come.
template <class M>
TypedMember Member(M member, std::string what) {
  if constexpr (std::is_member_pointer_v<M>) {
    using C = typename MemberType<M>::Class;
    return [&]<class R, class... A>(R (*)(A...)) -> TypedMember {
      auto call = [member, what](Object& object, const Args& args) -> Value {
        if (args.size() > kPositions<A...>) SignatureFor<R, A...>().checkCount(args.size(), what);
        C& self = Self<C>(object, what);
        auto bound = [&](auto&&... a) -> decltype(auto) { return std::invoke(member, self, a...); };
        return Invoke<R, A...>(bound, args, what, std::index_sequence_for<A...>{});
      };
      return {std::move(call), SignatureFor<R, A...>()};
    }(static_cast<std::add_pointer_t<typename MemberType<M>::type>>(nullptr));
  } else {
    return [&]<class R, class Self_, class... A>(R (*)(Self_, A...)) -> TypedMember {
      using C = std::remove_cvref_t<Self_>;
      static_assert(std::is_base_of_v<Object, C>, "an instance method takes its object first");
      if constexpr (std::is_same_v<std::tuple<A...>, std::tuple<const Args&>>) {
        auto call = [member = std::move(member), what](Object& object, const Args& args) -> Value {
          return member(Self<C>(object, what), args);
        };
        return {std::move(call), Variadic()};
      } else {
        auto call = [member = std::move(member), what](Object& object, const Args& args) -> Value {
          if (args.size() > kPositions<A...>) SignatureFor<R, A...>().checkCount(args.size(), what);
          C& self = Self<C>(object, what);
          auto bound = [&](auto&&... a) -> decltype(auto) { return member(self, a...); };
          return Invoke<R, A...>(bound, args, what, std::index_sequence_for<A...>{});
        };
        return {std::move(call), SignatureFor<R, A...>()};
      }
    }(static_cast<std::add_pointer_t<SignatureOf<M>>>(nullptr));
  }
}

// The class whose object a member takes: the member pointer's class, or a lambda's first parameter.
template <class M, class = void>
struct ObjectOf {
  using type = typename MemberType<M>::Class;
};
template <class M>
struct ObjectOf<M, std::enable_if_t<!std::is_member_pointer_v<M>>> {
  using type =
      std::remove_cvref_t<std::tuple_element_t<0, typename FunctionType<SignatureOf<M>>::Parameters>>;
};

// A member registered through the signature Sig (a port's): it must take Sig's arguments after its
// object and answer what converts to Sig's result, or the build fails.
template <class Sig, class M>
TypedMember MemberAsSignature(M member, std::string what) {
  using C = typename ObjectOf<M>::type;
  return [&]<class R, class... A>(R (*)(A...)) -> TypedMember {
    static_assert(std::is_invocable_v<M&, C&, A...>,
                  "the registered member does not take the port's arguments");
    if constexpr (!std::is_void_v<R>) {
      static_assert(std::is_convertible_v<std::invoke_result_t<M&, C&, A...>, R>,
                    "the registered member does not answer the port's result");
    }
    auto adapted = [member = std::move(member)](C& self, A... args) -> R {
      if constexpr (std::is_void_v<R>) {
        std::invoke(member, self, std::forward<A>(args)...);
      } else {
        return std::invoke(member, self, std::forward<A>(args)...);
      }
    };
    return Member(std::move(adapted), std::move(what));
  }(static_cast<std::add_pointer_t<Sig>>(nullptr));
}

}  // namespace typed
}  // namespace platform
