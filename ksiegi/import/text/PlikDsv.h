// A delimited text file (CSV) as the import reads it: converted to UTF-8 at the edge, split into
// records of fields, the first record its header.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ksiegi {

// Policies:
// - The text is UTF-8 when its bytes are, otherwise Windows-1250; a UTF-8 byte order mark is dropped.
// - A record ends at CR LF, LF or CR; the last one may have no line end. A field in double quotes may
//   hold the separator, line ends and doubled quotes (one quote each); blanks around an unquoted field
//   are kept, for the caller to trim.
// - The separator is the one given, or (wykryj) the one of ";", "," and TAB the header holds most of.
// - Header names are matched without regard to case, trimmed; where a name repeats, the first counts.
// - An empty record (a blank line) is skipped.
class PlikDsv {
 public:
  static PlikDsv zTekstu(std::string_view bajty, std::optional<char> separator = std::nullopt);
  char separator() const { return separator_; }
  const std::vector<std::string>& naglowek() const { return naglowek_; }
  // Whether the header names every one of these.
  bool hasColumns(const std::vector<std::string_view>& nazwy) const;
  // The position of the first of these names the header holds; none when it holds none.
  std::optional<size_t> kolumna(const std::vector<std::string>& nazwy) const;
  // The data records (the header's not among them) and, for messages, the line each begins on.
  const std::vector<std::vector<std::string>>& wiersze() const { return wiersze_; }
  const std::vector<int>& linie() const { return linie_; }

 private:
  char separator_ = ',';
  std::vector<std::string> naglowek_;
  std::map<std::string, size_t> pozycje_;  // upper-case header name -> position
  std::vector<std::vector<std::string>> wiersze_;
  std::vector<int> linie_;
};

}  // namespace ksiegi
