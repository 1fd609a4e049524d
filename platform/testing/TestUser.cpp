// A test's user acting through the front end.
#include "platform/testing/TestUser.h"

namespace platform {

class TestUser::Hands : public FrontEnd {
 public:
  explicit Hands(TestUser& user) : user_(user) {}

  void pumpEvents() override {
    ++user_.pumps_;
    if (user_.whileWaiting) {
      user_.whileWaiting();
    } else {
      FrontEnd::pumpEvents();
    }
  }
  void progressed(OknoPostepu& window) override {
    if (user_.atProgress) {
      user_.atProgress(window);
    } else {
      FrontEnd::progressed(window);
    }
  }
  void windowOpened(Window& window) override {
    FrontEnd::windowOpened(window);
    if (user_.atOpening) user_.atOpening(window);
  }

 private:
  TestUser& user_;
};

TestUser::TestUser() : hands_(std::make_shared<Hands>(*this)), scope_(hands_) {}

TestUser::~TestUser() = default;

}  // namespace platform
