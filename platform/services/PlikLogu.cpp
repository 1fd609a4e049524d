// Log files written line by line; the folder of a log is made on demand.
#include "platform/services/PlikLogu.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace {

std::FILE* openForAppend(const std::string& path) {
  std::error_code ignored;
  const auto folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  return std::fopen(path.c_str(), "ab");
}

bool writeLine(std::FILE* file, std::string_view text) {
  const bool written =
      std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fputc('\n', file) != EOF;
  return std::fflush(file) == 0 && written;
}

}  // namespace

PlikLogu::PlikLogu(std::string path) : path_(std::move(path)) {}

PlikLogu::~PlikLogu() { zamknij(); }

void PlikLogu::zapisz(std::string_view text) {
  if (file_ == nullptr) file_ = openForAppend(path_);
  if (file_ != nullptr) writeLine(file_, text);
}

void PlikLogu::zamknij() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

bool PlikLogu::dopisz(const std::string& path, std::string_view text) {
  std::FILE* file = openForAppend(path);
  if (file == nullptr) return false;
  const bool written = writeLine(file, text);
  return std::fclose(file) == 0 && written;
}

}  // namespace platform
