// Work measured in a forked process of its own while the caller goes on, so that two pieces of work can
// be measured side by side, under the same load: what the work answers comes back as text, an
// exception's message is thrown again by wynik().
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace platform::testing {

class PracaWTle {
 public:
  explicit PracaWTle(const std::function<std::string()>& praca);  // forks and starts the work
  ~PracaWTle();  // a work not waited for is waited for here, its answer dropped
  PracaWTle(const PracaWTle&) = delete;
  PracaWTle& operator=(const PracaWTle&) = delete;

  bool trwa() const;    // whether the work has not answered yet
  std::string wynik();  // waits for the work's answer

 private:
  int odczyt_ = -1;  // the pipe's end the answer comes through
  pid_t dziecko_ = -1;
};

}  // namespace platform::testing
