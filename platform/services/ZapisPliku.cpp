// Writing a whole file through a temporary one beside it.
#include "platform/services/ZapisPliku.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/core/SystemError.h"

namespace platform {

bool ZapiszPlikWCalosci(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
  const auto fail = [&](int errnum) {
    error = "Nie można zapisać pliku " + path + ": " + SystemErrorText(errnum);
    ::unlink(temporary.c_str());
    return false;
  };
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "Nie można zapisać pliku " + path + ": " + SystemErrorText(errno);
    return false;
  }
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int errnum = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return fail(errnum);
    }
    done += static_cast<size_t>(n);
  }
  // A file system that reserves space late reports a full disk only here.
  if (::close(fd) != 0) return fail(errno);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
  return true;
}

}  // namespace platform
