// INI files kept as their lines, so that a change rewrites one line and leaves the rest as read.
#include "platform/services/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Codepage.h"
#include "platform/core/SystemError.h"
#include "platform/core/Text.h"
#include "platform/services/ZapisPliku.h"

namespace platform {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string trimBlanks(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(begin, end - begin + 1));
}

void requireOneLine(std::string_view text, const char* what) {
  if (text.find_first_of("\r\n") != std::string_view::npos)
    throw std::invalid_argument(std::string("Znak końca wiersza w ") + what +
                                " pliku INI: " + std::string(text));
}

// An exclusive lock of a lock file, held across processes until it goes (or its process ends).
class FileLock {
 public:
  explicit FileLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ < 0) {
      error_ = SystemErrorText(errno);
      return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      error_ = SystemErrorText(errno);
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  int fd_;
  std::string error_;
};

}  // namespace

IniFile::Line IniFile::parse(std::string raw) {
  Line line;
  const std::string trimmed = trimBlanks(raw);
  line.raw = std::move(raw);
  if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') return line;
  if (trimmed[0] == '[') {
    const size_t close = trimmed.rfind(']');
    if (close != std::string::npos && close > 0) {
      line.kind = Line::Kind::Section;
      line.name = trimBlanks(std::string_view(trimmed).substr(1, close - 1));
      line.upper = Upper(line.name);
    }
    return line;
  }
  const size_t equals = trimmed.find('=');
  if (equals == std::string::npos) return line;
  line.kind = Line::Kind::Entry;
  line.name = trimBlanks(std::string_view(trimmed).substr(0, equals));
  line.upper = Upper(line.name);
  line.value = trimBlanks(std::string_view(trimmed).substr(equals + 1));
  return line;
}

bool IniFile::load() {
  lines_.clear();
  error_.clear();
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    error_ = "Nie można odczytać pliku " + path_;
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string keepPath = path_;
  loadText(bytes.str());
  path_ = keepPath;
  return true;
}

bool IniFile::load(const std::string& path) {
  path_ = path;
  return load();
}

void IniFile::loadText(std::string_view bytes) {
  lines_.clear();
  path_.clear();
  bom_ = bytes.substr(0, kBom.size()) == kBom;
  if (bom_) bytes.remove_prefix(kBom.size());
  cp1250_ = !IsValidUtf8(bytes);
  const std::string text = cp1250_ ? ToUtf8(bytes, Codepage::Cp1250) : std::string(bytes);
  const size_t firstLf = text.find('\n');
  eol_ = firstLf != std::string::npos && (firstLf == 0 || text[firstLf - 1] != '\r') ? "\n" : "\r\n";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines_.push_back(parse(text.substr(start, stop - start)));
    start = end + 1;
  }
}

long IniFile::findEntry(std::string_view section, std::string_view key) const {
  const std::string sectionUpper = Upper(section);
  const std::string keyUpper = Upper(key);
  std::string current;  // the leading entries belong to ""
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Line::Kind::Section) {
      current = line.upper;
    } else if (line.kind == Line::Kind::Entry && current == sectionUpper && line.upper == keyUpper) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

bool IniFile::sectionRange(std::string_view section, long& header, long& end) const {
  const std::string sectionUpper = Upper(section);
  const long count = static_cast<long>(lines_.size());
  header = -1;
  if (!sectionUpper.empty()) {
    while (++header < count &&
           !(lines_[header].kind == Line::Kind::Section && lines_[header].upper == sectionUpper)) {
    }
    if (header == count) return false;
  }
  end = header + 1;
  while (end < count && lines_[end].kind != Line::Kind::Section) ++end;
  return true;
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const {
  const long at = findEntry(section, key);
  if (at >= 0) return lines_[at].value;
  if (defaults_) return defaults_->find(section, key);
  return std::nullopt;
}

std::string IniFile::get(std::string_view section, std::string_view key) const {
  return find(section, key).value_or(std::string());
}

std::vector<std::string> IniFile::browse() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind == Line::Kind::Section) addOnce(names, line);
  }
  return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
  const std::string sectionUpper = Upper(section);
  std::vector<std::string> names;
  std::string current;
  for (const Line& line : lines_) {
    if (line.kind == Line::Kind::Section) current = line.upper;
    if (line.kind == Line::Kind::Entry && current == sectionUpper) addOnce(names, line);
  }
  return names;
}

void IniFile::addOnce(std::vector<std::string>& names, const Line& line) {
  for (const std::string& name : names) {
    if (Upper(name) == line.upper) return;
  }
  names.push_back(line.name);
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
  requireOneLine(section, "nazwie sekcji");
  requireOneLine(key, "nazwie klucza");
  requireOneLine(value, "wartości");
  if (key.find('=') != std::string_view::npos || trimBlanks(key).empty())
    throw std::invalid_argument("Niepoprawna nazwa klucza pliku INI: " + std::string(key));

  const long at = findEntry(section, key);
  if (at >= 0) {
    Line& line = lines_[at];
    line.value = trimBlanks(value);
    line.raw = line.name + "=" + line.value;
    return;
  }
  Line entry = parse(trimBlanks(key) + "=" + trimBlanks(value));
  long header = 0;
  long end = 0;
  if (sectionRange(section, header, end)) {
    // After the section's last entry, so that comments and blank lines closing it stay below.
    long insertAt = header + 1;
    for (long i = header + 1; i < end; ++i)
      if (lines_[i].kind == Line::Kind::Entry) insertAt = i + 1;
    lines_.insert(lines_.begin() + insertAt, std::move(entry));
    return;
  }
  if (!lines_.empty() && !trimBlanks(lines_.back().raw).empty()) lines_.push_back(parse(""));
  lines_.push_back(parse("[" + trimBlanks(section) + "]"));
  lines_.push_back(std::move(entry));
}

void IniFile::remove(std::string_view section, std::string_view key) {
  const long at = findEntry(section, key);
  if (at >= 0) lines_.erase(lines_.begin() + at);
}

std::string IniFile::text() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.raw;
    out += eol_;
  }
  return out;
}

bool IniFile::save() {
  error_.clear();
  if (path_.empty()) {
    error_ = "Nie wskazano pliku INI do zapisu";
    return false;
  }
  const std::string utf8 = text();
  std::string bytes;
  if (cp1250_) {
    bytes = FromUtf8(utf8, Codepage::Cp1250);
    if (ToUtf8(bytes, Codepage::Cp1250) != utf8) bytes = utf8;  // a value Windows-1250 cannot hold
  } else {
    bytes = (bom_ ? std::string(kBom) : std::string()) + utf8;
  }
  std::string error;
  if (!ZapiszPlikWCalosci(path_, bytes, error)) {
    error_ = error;
    return false;
  }
  return true;
}

bool IniFile::update(const std::function<bool(IniFile&)>& change) {
  error_.clear();
  if (path_.empty()) {
    error_ = "Nie wskazano pliku INI do zapisu";
    return false;
  }
  const FileLock lock(path_ + ".lock");
  if (!lock.held()) {
    error_ = "Nie można zablokować pliku " + path_ + ": " + lock.error();
    return false;
  }
  if (!load() && std::filesystem::exists(path_)) return false;  // error_ says why
  error_.clear();
  if (!change(*this)) return true;
  return save();
}

bool IniFile::save(const std::string& path) {
  path_ = path;
  return save();
}

}  // namespace platform
