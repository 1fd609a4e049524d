// Programs started by path with a fork, never by a shell.
#include "platform/services/Proces.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& argumenty) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : argumenty) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

ssize_t ReadFull(int fd, void* buf, size_t n) {
  ssize_t r = 0;
  do {
    r = ::read(fd, buf, n);
  } while (r < 0 && errno == EINTR);
  return r;
}

}  // namespace

bool UruchomOdlaczony(const std::string& program, const std::vector<std::string>& argumenty,
                      std::string* blad, int* pid) {
  std::vector<char*> argv = Argv(program, argumenty);
  // exec's errno comes back through a pipe closed on a successful exec.
  // The grandchild's id comes back through another, written by the child that forked it.
  int rura[2];
  int rura_pid[2];
  if (::pipe2(rura, O_CLOEXEC) != 0) {
    if (blad) *blad = std::strerror(errno);
    return false;
  }
  if (::pipe2(rura_pid, O_CLOEXEC) != 0) {
    if (blad) *blad = std::strerror(errno);
    ::close(rura[0]);
    ::close(rura[1]);
    return false;
  }
  const pid_t dziecko = ::fork();
  if (dziecko < 0) {
    if (blad) *blad = std::strerror(errno);
    for (const int fd : {rura[0], rura[1], rura_pid[0], rura_pid[1]}) ::close(fd);
    return false;
  }
  if (dziecko == 0) {
    ::close(rura[0]);
    ::close(rura_pid[0]);
    ::setsid();
    const pid_t wnuk = ::fork();
    if (wnuk != 0) {
      if (wnuk < 0) {
        const int e = errno;
        (void)!::write(rura[1], &e, sizeof e);
      } else {
        (void)!::write(rura_pid[1], &wnuk, sizeof wnuk);
      }
      ::_exit(0);
    }
    ::close(rura_pid[1]);
    // It outlives the caller: it keeps none of the caller's terminal or pipes, whose reader would
    // otherwise wait for it to end.
    const int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      for (const int fd : {0, 1, 2}) ::dup2(devnull, fd);
    }
    ::execv(program.c_str(), argv.data());
    const int e = errno;
    (void)!::write(rura[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(rura[1]);
  ::close(rura_pid[1]);
  int status = 0;
  while (::waitpid(dziecko, &status, 0) < 0 && errno == EINTR) {
  }
  pid_t wnuk = 0;
  const bool mamyPid = ReadFull(rura_pid[0], &wnuk, sizeof wnuk) == static_cast<ssize_t>(sizeof wnuk);
  ::close(rura_pid[0]);
  if (pid) *pid = mamyPid ? static_cast<int>(wnuk) : 0;
  int e = 0;
  const ssize_t n = ReadFull(rura[0], &e, sizeof e);
  ::close(rura[0]);
  if (n == static_cast<ssize_t>(sizeof e)) {
    if (blad) *blad = std::strerror(e);
    return false;
  }
  return true;
}

WynikProgramu WykonajProgram(const std::string& program, const std::vector<std::string>& argumenty) {
  WynikProgramu wynik;
  std::vector<char*> argv = Argv(program, argumenty);
  // Its standard output, its error output, and exec's errno (the pipe closed on a successful exec).
  int rura[2] = {-1, -1};
  int rura_bledow[2] = {-1, -1};
  int rura_exec[2] = {-1, -1};
  const auto zamknij = [](int(&r)[2]) {
    for (int& fd : r) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  };
  if (::pipe2(rura, O_CLOEXEC) != 0 || ::pipe2(rura_bledow, O_CLOEXEC) != 0 ||
      ::pipe2(rura_exec, O_CLOEXEC) != 0) {
    zamknij(rura);
    zamknij(rura_bledow);
    zamknij(rura_exec);
    return wynik;
  }
  const pid_t rodzic = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // It dies with the caller: a console killed in the middle of a restore leaves no psql going on
    // with the company's schema after it, nor a pg_dump writing into a copy's work folder.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != rodzic) ::_exit(127);
    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devnull < 0 || ::dup2(devnull, 0) < 0 || ::dup2(rura[1], 1) < 0 || ::dup2(rura_bledow[1], 2) < 0) {
      const int e = errno;
      (void)!::write(rura_exec[1], &e, sizeof e);
      ::_exit(127);
    }
    if (program.find('/') == std::string::npos) {
      ::execvp(program.c_str(), argv.data());
    } else {
      ::execv(program.c_str(), argv.data());
    }
    const int e = errno;
    (void)!::write(rura_exec[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(rura[1]);
  ::close(rura_bledow[1]);
  ::close(rura_exec[1]);
  if (pid > 0) {
    int e = 0;
    const bool uruchomiony = ReadFull(rura_exec[0], &e, sizeof e) != static_cast<ssize_t>(sizeof e);
    // Both read as they come: a program filling one pipe while we wait on the other would never end.
    pollfd zrodla[2] = {{rura[0], POLLIN, 0}, {rura_bledow[0], POLLIN, 0}};
    std::string* cele[2] = {&wynik.wyjscie, &wynik.bledy};
    char bufor[4096];
    for (int otwarte = uruchomiony ? 2 : 0; otwarte > 0;) {
      if (::poll(zrodla, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      for (int i = 0; i < 2; ++i) {
        if (zrodla[i].fd < 0 || zrodla[i].revents == 0) continue;
        const ssize_t n = ReadFull(zrodla[i].fd, bufor, sizeof bufor);
        if (n > 0) {
          cele[i]->append(bufor, static_cast<size_t>(n));
        } else {
          zrodla[i].fd = -1;
          --otwarte;
        }
      }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (uruchomiony && WIFEXITED(status)) wynik.kod = WEXITSTATUS(status);
  }
  ::close(rura[0]);
  ::close(rura_bledow[0]);
  ::close(rura_exec[0]);
  return wynik;
}

std::string OpisZakonczenia(const std::string& nazwa, const WynikProgramu& wynik) {
  constexpr size_t kNajwyzej = 600;  // a dialog's worth; a failing program's last words say most
  std::string bledy = wynik.bledy;
  const auto bialy = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!bledy.empty() && bialy(static_cast<unsigned char>(bledy.back()))) bledy.pop_back();
  size_t od = 0;
  while (od < bledy.size() && bialy(static_cast<unsigned char>(bledy[od]))) ++od;
  bledy.erase(0, od);
  if (bledy.size() > kNajwyzej) {
    size_t ciecie = bledy.size() - kNajwyzej;
    while (ciecie < bledy.size() && (static_cast<unsigned char>(bledy[ciecie]) & 0xC0) == 0x80) ++ciecie;
    bledy = "…" + bledy.substr(ciecie);
  }
  std::string opis = nazwa + (wynik.kod < 0 ? " nie uruchomił się lub został przerwany"
                                            : " zakończył się kodem " + std::to_string(wynik.kod));
  return bledy.empty() ? opis : opis + ": " + bledy;
}

}  // namespace platform
