#include "platform/testing/PracaWTle.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <stdexcept>

namespace platform::testing {

PracaWTle::PracaWTle(const std::function<std::string()>& praca) {
  int rura[2];
  if (::pipe(rura) != 0) throw std::runtime_error("pipe");
  dziecko_ = ::fork();
  if (dziecko_ < 0) {
    ::close(rura[0]);
    ::close(rura[1]);
    throw std::runtime_error("fork");
  }
  if (dziecko_ == 0) {
    ::close(rura[0]);
    std::string s;
    int kod = 0;
    try {
      s = praca();
    } catch (const std::exception& e) {
      s = std::string("! ") + e.what();
      kod = 1;
    }
    const bool zapisano = ::write(rura[1], s.data(), s.size()) == static_cast<ssize_t>(s.size());
    ::_exit(zapisano ? kod : 1);
  }
  // closed here at once: a process forked later must not hold the answer's pipe open
  ::close(rura[1]);
  odczyt_ = rura[0];
}

PracaWTle::~PracaWTle() {
  if (dziecko_ < 0) return;
  ::close(odczyt_);
  int status = 0;
  ::waitpid(dziecko_, &status, 0);
}

bool PracaWTle::trwa() const {
  if (dziecko_ < 0) return false;
  pollfd p{odczyt_, POLLIN, 0};
  return ::poll(&p, 1, 0) == 0;  // the answer, or the pipe's end when the work died, makes it readable
}

std::string PracaWTle::wynik() {
  if (dziecko_ < 0) throw std::logic_error("the work's answer was read already");
  std::string s;
  char bufor[4096];
  for (ssize_t n; (n = ::read(odczyt_, bufor, sizeof bufor)) > 0;) s.append(bufor, static_cast<size_t>(n));
  ::close(odczyt_);
  int status = 0;
  ::waitpid(dziecko_, &status, 0);
  dziecko_ = -1;
  if (s.rfind("! ", 0) == 0) throw std::runtime_error(s.substr(2));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the measuring process failed");
  return s;
}

}  // namespace platform::testing
