// The progress window.
#include "platform/ui/OknoPostepu.h"

#include <ostream>

#include "platform/services/FrontEnd.h"

namespace platform {

OknoPostepu::OknoPostepu(long long steps, std::string title)
    : Window(nullptr, {400, 80}, std::move(title)), steps_(steps) {
  show();
}

void OknoPostepu::Zrob() {
  ++done_;
  FrontEnd::current()->progressed(*this);
}

void OknoPostepu::describeOwn(std::ostream& out) const { out << " krok " << done_ << '/' << steps_; }

}  // namespace platform
