// The error of driving a window the way no user could: typing into a disabled field, pressing a
// button that is not there, a modal window that no script expected. Its message is Polish.
#pragma once

#include <stdexcept>

namespace platform {

class UiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
