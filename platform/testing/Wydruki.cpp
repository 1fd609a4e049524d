#include "platform/testing/Wydruki.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/testing/HostProgram.h"

namespace platform::testing {

namespace {

constexpr std::string_view kNotice = "Wydruk zapisano w pliku ";

// Calls each(notice's start, file name's start, line's end) for every notice in the output.
template <typename Each>
void ForEachNotice(const std::string& output, Each each) {
  for (size_t at = output.find(kNotice); at != std::string::npos; at = output.find(kNotice, at)) {
    const size_t name = at + kNotice.size();
    size_t end = output.find('\n', name);
    if (end == std::string::npos) end = output.size();
    // A failure's message ends its sentence after the name ("… w pliku X."); a file name may not.
    if (end > name && output[end - 1] == '.' && !std::filesystem::exists(output.substr(name, end - name)))
      --end;
    each(at, name, end);
    at = end;
  }
}

}  // namespace

std::string PdfText(const std::string& pdf) {
  FILE* pipe = ::popen(("pdftotext -layout -enc UTF-8 " + ShellQuote(pdf) + " - 2>/dev/null").c_str(), "r");
  if (!pipe) return {};
  std::string text;
  std::array<char, 4096> buffer{};
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) text.append(buffer.data(), n);
  return ::pclose(pipe) == 0 ? text : std::string();
}

std::vector<std::string> PrintoutsNamed(const std::string& output) {
  std::vector<std::string> files;
  ForEachNotice(output,
                [&](size_t, size_t name, size_t end) { files.push_back(output.substr(name, end - name)); });
  return files;
}

std::string WithoutPrintoutNames(const std::string& output) {
  std::string result;
  size_t copied = 0;
  ForEachNotice(output, [&](size_t, size_t name, size_t end) {
    result.append(output, copied, name - copied).append("…");
    copied = end;
  });
  return result.append(output, copied);
}

std::string WithPrintoutsRead(const std::string& output) {
  std::string result;
  size_t copied = 0;
  ForEachNotice(output, [&](size_t, size_t name, size_t end) {
    result.append(output, copied, name - copied).append("…");
    const std::string text = PdfText(output.substr(name, end - name));
    if (text.empty()) result.append("\n  | (pliku nie można odczytać)");
    size_t from = 0;
    while (from < text.size()) {
      size_t to = text.find('\n', from);
      if (to == std::string::npos) to = text.size();
      std::string line = text.substr(from, to - from);
      while (!line.empty() && (line.back() == ' ' || line.back() == '\f')) line.pop_back();
      if (!line.empty() && line.front() == '\f') line = line.substr(1);
      if (!line.empty()) result.append("\n  | ").append(line);
      from = to + 1;
    }
    copied = end;
  });
  return result.append(output, copied);
}

}  // namespace platform::testing
