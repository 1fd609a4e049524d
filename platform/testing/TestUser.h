// What a test's user does while the program works: between the steps of a wait (each pump of the front
// end's events), at each step of a progress window, when a window opens. A front end installed for its
// lifetime over the one in use; what it has no action for goes to the one below.
//   TestUser user;
//   user.whileWaiting = [] { GOkno().active()->button("Anuluj").press(); };
#pragma once

#include <functional>
#include <memory>

#include "platform/services/FrontEnd.h"

namespace platform {

class TestUser {
 public:
  TestUser();
  ~TestUser();
  TestUser(const TestUser&) = delete;
  TestUser& operator=(const TestUser&) = delete;

  std::function<void()> whileWaiting;
  std::function<void(OknoPostepu&)> atProgress;
  std::function<void(Window&)> atOpening;

  int pumps() const { return pumps_; }  // how many times the program handled events while waiting

 private:
  class Hands;
  std::shared_ptr<Hands> hands_;
  FrontEndScope scope_;
  int pumps_ = 0;
};

}  // namespace platform
