// The language's code block as a value: a callable a caller hands to a method by name ("the block to
// run after the edit"), taken by a C++ parameter of type std::function through the one conversion.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/expr/Args.h"
#include "platform/expr/Conversion.h"

namespace platform {

class CodeBlock final : public Object {
 public:
  using Body = std::function<Value(const std::vector<Value>&)>;
  explicit CodeBlock(Body body) : body_(std::move(body)) {}
  std::string className() const override { return "CodeBlock"; }
  Value eval(const std::vector<Value>& args) const { return body_(args); }
  // The block as a value.
  static Value of(Body body) {
    return Value(std::shared_ptr<Object>(std::make_shared<CodeBlock>(std::move(body))));
  }

 private:
  Body body_;
};

// A block argument; NIL gives an empty function (no block).
template <class R, class... A>
struct Conversion<std::function<R(A...)>> {
  static constexpr bool mayBeLeftOut = true;
  static std::string typeName() { return "blok kodu"; }
  static std::function<R(A...)> from(const Value& v) {
    if (v.isNil()) return {};
    auto block = v.isObject() ? std::dynamic_pointer_cast<CodeBlock>(v.asObject()) : nullptr;
    if (!block) ThrowMismatch(typeName(), v);
    return [block](A... args) -> R {
      const Value result = block->eval({Converted<A>::to(args)...});
      if constexpr (!std::is_void_v<R>) return R(Converted<R>::from(result));
    };
  }
  // A C++ callable handed on by name (through a port) as a block; an empty one as NIL.
  static Value to(const std::function<R(A...)>& f) {
    if (!f) return Value();
    return CodeBlock::of([f](const std::vector<Value>& args) -> Value {
      return call(f, args, std::index_sequence_for<A...>{});
    });
  }

 private:
  template <std::size_t... I>
  static Value call(const std::function<R(A...)>& f, const std::vector<Value>& args,
                    std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      f(Converted<A>::from(I < args.size() ? args[I] : Value())...);
      return Value();
    } else {
      return Converted<R>::to(f(Converted<A>::from(I < args.size() ? args[I] : Value())...));
    }
  }
};

}  // namespace platform
