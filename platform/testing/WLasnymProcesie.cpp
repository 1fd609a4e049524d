#include "platform/testing/WLasnymProcesie.h"

#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <stdexcept>

namespace platform::testing {

std::string WLasnymProcesie(const std::function<std::string()>& praca) {
  int rura[2];
  if (::pipe(rura) != 0) throw std::runtime_error("pipe");
  const pid_t dziecko = ::fork();
  if (dziecko < 0) throw std::runtime_error("fork");
  if (dziecko == 0) {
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
  ::close(rura[1]);
  std::string s;
  char bufor[4096];
  for (ssize_t n; (n = ::read(rura[0], bufor, sizeof bufor)) > 0;) s.append(bufor, static_cast<size_t>(n));
  ::close(rura[0]);
  int status = 0;
  ::waitpid(dziecko, &status, 0);
  if (s.rfind("! ", 0) == 0) throw std::runtime_error(s.substr(2));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the measuring process failed");
  return s;
}

}  // namespace platform::testing
