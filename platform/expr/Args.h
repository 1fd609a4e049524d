// The arguments of a function or method called by name: values by position; a left-out argument
// ("f(1,,3)") or one past the end reads as NIL, as the language passes optional arguments.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// A view over values owned by the caller, valid for the duration of one call.
class Args {
 public:
  Args() = default;
  Args(const Value* const* items, size_t count) : items_(items), count_(count) {}

  size_t size() const { return count_; }
  const Value& operator[](size_t i) const { return i < count_ ? *items_[i] : nil(); }
  std::vector<Value> toVector() const;

 private:
  static const Value& nil();
  const Value* const* items_ = nullptr;
  size_t count_ = 0;
};

// Owns the values of a call made from typed code and lends them as Args.
class ArgList {
 public:
  ArgList(const std::vector<Value>& values);  // NOLINT(google-explicit-constructor)
  ArgList(const ArgList&) = delete;
  ArgList& operator=(const ArgList&) = delete;
  Args args() const { return Args(pointers_.data(), pointers_.size()); }

 private:
  std::vector<const Value*> pointers_;
};

}  // namespace platform
