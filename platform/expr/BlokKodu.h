// A code block as a value: what a function reached by name answers when its result is a block (the
// column blocks of list windows); an expression evaluates it with ":eval()".
#pragma once

#include <functional>
#include <string>

#include "platform/core/Value.h"

namespace platform {

class BlokKodu : public Object {
 public:
  explicit BlokKodu(std::function<Value()> blok) : blok_(std::move(blok)) {}
  std::string className() const override { return "BlokKodu"; }
  Value eval() const { return blok_ ? blok_() : Value(); }
  const std::function<Value()>& blok() const { return blok_; }

 private:
  std::function<Value()> blok_;
};

}  // namespace platform
