// Reading a printout back as poppler's pdftotext sees it: the text of each page, and each word with
// its box, so that tests check what a reader of the PDF gets, not what the writer meant.
#pragma once

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace platform {

inline std::string RunAndRead(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// The text of each page, laid out as on the page (pdftotext -layout).
inline std::vector<std::string> PdfPagesText(const std::string& path) {
  const std::string all = RunAndRead("pdftotext -layout -enc UTF-8 '" + path + "' - 2>&1");
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t end; (end = all.find('\f', start)) != std::string::npos; start = end + 1) {
    pages.push_back(all.substr(start, end - start));
  }
  return pages;
}

struct PdfWord {
  size_t page;  // from 0
  double xMin, yMin, xMax, yMax;
  std::string text;
};
struct PdfBoxes {
  std::vector<std::pair<double, double>> pages;  // width, height
  std::vector<PdfWord> words;
};

inline PdfBoxes PdfWords(const std::string& path) {
  const std::string html = RunAndRead("pdftotext -bbox -enc UTF-8 '" + path + "' - 2>&1");
  PdfBoxes boxes;
  static const std::regex tag(
      R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      boxes.pages.emplace_back(std::stod(m[1]), std::stod(m[2]));
    } else {
      boxes.words.push_back(
          {boxes.pages.size() - 1, std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6]), m[7]});
    }
  }
  return boxes;
}

}  // namespace platform
