// A text log file that grows by whole lines (the call log, the diagnostics log): one line per write,
// flushed at once, so a crash loses nothing that was written before it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// Opens the file for appending on the first write (its folder made when missing) and keeps it open
// until zamknij. A file that cannot be opened makes writes do nothing: a log never stops the work it
// records.
class PlikLogu {
 public:
  explicit PlikLogu(std::string path);
  ~PlikLogu();
  PlikLogu(const PlikLogu&) = delete;
  PlikLogu& operator=(const PlikLogu&) = delete;

  // Writes the text and a line end.
  void zapisz(std::string_view text);
  void zamknij();
  const std::string& sciezka() const { return path_; }

  // One line appended to a file without keeping it open; false when it could not be written.
  static bool dopisz(const std::string& path, std::string_view text);

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace platform
