// Argument views of calls by name.
#include "platform/expr/Args.h"

namespace platform {

// One static NIL lets operator[] return a reference even past the end.
const Value& Args::nil() {
  static const Value kNil;
  return kNil;
}

std::vector<Value> Args::toVector() const {
  std::vector<Value> values;
  values.reserve(count_);
  for (size_t i = 0; i < count_; ++i) values.push_back(*items_[i]);
  return values;
}

// Keeps only addresses of the caller's elements, so the vector must outlive this list and keep its
// size.
ArgList::ArgList(const std::vector<Value>& values) {
  pointers_.reserve(values.size());
  for (const Value& v : values) pointers_.push_back(&v);
}

}  // namespace platform
