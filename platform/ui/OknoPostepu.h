// The progress window: made with the number of steps (and a title), advanced one step at a time,
// ended with destroy(). It is shown at once and stays until destroyed. Each step is reported to the
// front end, which shows it and handles the user's events meanwhile: a caller that checks isOpen()
// after a step takes the window closed by the user as cancel.
#pragma once

#include "platform/ui/Window.h"

namespace platform {

class OknoPostepu : public Window {
 public:
  explicit OknoPostepu(long long steps, std::string title = {});
  std::string className() const override { return "OknoPostepu"; }
  void Zrob();
  void zrob() { Zrob(); }
  long long steps() const { return steps_; }
  long long done() const { return done_; }

 protected:
  void describeOwn(std::ostream& out) const override;

 private:
  long long steps_;
  long long done_ = 0;
};

}  // namespace platform
