// The code blocks that windows evaluate on events. A change block may take the previous and the
// current value, or nothing; both shapes are accepted where one is stored.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Value.h"

namespace platform {

using Block = std::function<void()>;

class ChangeBlock {
 public:
  ChangeBlock() = default;
  template <class F>
  requires std::is_invocable_v<F, const Value&, const Value&> ChangeBlock(F f)
      : fn_(std::move(f)) {}  // NOLINT(google-explicit-constructor)
  template <class F>
  requires(std::is_invocable_v<F> && !std::is_invocable_v<F, const Value&, const Value&>)
      ChangeBlock(F f)  // NOLINT(google-explicit-constructor)
      : fn_([g = std::move(f)](const Value&, const Value&) mutable { g(); }) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(const Value& previous, const Value& current) const {
    if (fn_) fn_(previous, current);
  }

 private:
  std::function<void(const Value&, const Value&)> fn_;
};

}  // namespace platform
