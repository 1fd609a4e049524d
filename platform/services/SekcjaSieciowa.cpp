// Network sections over OFD locks: unlike classic POSIX record locks they belong to the open file, so
// another descriptor of the same file in this process cannot release them by closing.
#include "platform/services/SekcjaSieciowa.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"

namespace platform {

namespace {

struct Holding {
  int fd = -1;
  int depth = 0;
  pid_t owner = 0;  // a forked child must not take its parent's holdings for its own
};

std::mutex& lock() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, Holding>& holdings() {
  static std::map<std::string, Holding> held;
  return held;
}

std::atomic<long long>& waitMilliseconds() {
  static std::atomic<long long> milliseconds{5000};
  return milliseconds;
}

enum class Attempt { Entered, Busy, Failed };

Attempt tryLock(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    Diagnostyka::raportujBlad("Nie można otworzyć pliku sekcji " + path + ": " + std::strerror(errno));
    return Attempt::Failed;
  }
  struct flock request {};
  request.l_type = F_WRLCK;
  request.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &request) == 0) return Attempt::Entered;
  const int error = errno;
  ::close(fd);
  fd = -1;
  if (error == EAGAIN || error == EACCES) return Attempt::Busy;
  Diagnostyka::raportujBlad("Nie można zablokować pliku sekcji " + path + ": " + std::strerror(error));
  return Attempt::Failed;
}

}  // namespace

std::string SekcjaSieciowa::sciezka(std::string_view name) {
  std::string safe(name);
  for (char& c : safe)
    if (c == '/' || c == '\\') c = '_';
  return host().KatalogKorzenia + "SekcjaSieciowa " + safe + ".lck";
}

bool SekcjaSieciowa::wejdz(std::string_view name, bool czekaj) {
  if (host().KatalogKorzenia.empty()) {
    Diagnostyka::raportujBlad("Sekcja sieciowa " + std::string(name) + " bez katalogu danych firmy");
    return false;
  }
  // Held per company: the same section of another company is another lock file.
  const std::string path = sciezka(name);
  {
    std::lock_guard guard(lock());
    auto found = holdings().find(path);
    if (found != holdings().end() && found->second.owner == ::getpid()) {
      ++found->second.depth;
      return true;
    }
  }
  const auto deadline = std::chrono::steady_clock::now() + czasOczekiwania();
  int fd = -1;
  Attempt attempt = tryLock(path, fd);
  while (attempt == Attempt::Busy && czekaj && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    attempt = tryLock(path, fd);
  }
  if (attempt == Attempt::Entered) {
    std::lock_guard guard(lock());
    holdings()[path] = Holding{fd, 1, ::getpid()};
    return true;
  }
  const std::string key(name);
  if (czekaj) {
    Niepowodzenie(attempt == Attempt::Busy
                      ? "Operację „" + key + "” wykonuje teraz inny użytkownik. Spróbuj ponownie za chwilę."
                      : "Nie można rozpocząć operacji „" + key + "”: brak dostępu do katalogu danych firmy.");
  }
  return false;
}

void SekcjaSieciowa::opusc(std::string_view name) {
  std::lock_guard guard(lock());
  auto found = holdings().find(sciezka(name));
  if (found == holdings().end() || found->second.owner != ::getpid()) return;
  if (--found->second.depth > 0) return;
  ::close(found->second.fd);  // closing the description releases its lock
  holdings().erase(found);
}

std::chrono::milliseconds SekcjaSieciowa::czasOczekiwania() {
  return std::chrono::milliseconds(waitMilliseconds().load());
}

void SekcjaSieciowa::ustawCzasOczekiwania(std::chrono::milliseconds time) {
  waitMilliseconds() = time.count();
}

}  // namespace platform
