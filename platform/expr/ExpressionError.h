// The one error of the expression language and of calls by name: a malformed text, an unknown name, a
// failing operator or call. Its message is Polish and says what was being done.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class ExpressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
