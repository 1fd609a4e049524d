// The one guard of the network section: entered when made, left when it goes, on every path, so an
// operation that throws never keeps other users out.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/SekcjaSieciowa.h"

namespace platform {

class WSekcjiSieciowej {
 public:
  // Enters as SekcjaSieciowa::wejdz does; test weszla() (or the guard itself) before going on.
  explicit WSekcjiSieciowej(std::string_view name, bool czekaj = true)
      : name_(name), weszla_(SekcjaSieciowa::wejdz(name_, czekaj)) {}
  ~WSekcjiSieciowej() { opusc(); }
  WSekcjiSieciowej(const WSekcjiSieciowej&) = delete;
  WSekcjiSieciowej& operator=(const WSekcjiSieciowej&) = delete;

  bool weszla() const { return weszla_; }
  explicit operator bool() const { return weszla_; }
  // Leaves before the guard goes, for work that must not hold the section.
  void opusc() {
    if (weszla_) SekcjaSieciowa::opusc(name_);
    weszla_ = false;
  }

 private:
  std::string name_;
  bool weszla_;
};

}  // namespace platform
