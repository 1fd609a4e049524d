// A delimited text file (CSV) as the import reads it: record by record, so that a file of any length
// takes the memory of one record; converted to UTF-8 at the edge, its first record the header.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ksiegi/import/text/PlikWBlokach.h"

namespace ksiegi {

// Policies:
// - The text is UTF-8 when its bytes are, otherwise Windows-1250; a UTF-8 byte order mark is dropped.
// - A record ends at CR LF, LF or CR; the last one may have no line end. A field in double quotes may
//   hold the separator, line ends and doubled quotes (one quote each); blanks around an unquoted field
//   are kept, for the caller to trim.
// - The separator is the one given, or the one of ";", "," and TAB the first line holds most of.
// - Header names are matched without regard to case, trimmed; where a name repeats, the first counts.
// - An empty record (a blank line) is skipped.
class PlikDsv {
 public:
  // Reads the file's bytes once (PlikWBlokach), then its header; throws BladImportu when it cannot.
  static PlikDsv zPliku(const std::string& sciezka, std::optional<char> separator = std::nullopt);
  static PlikDsv zTekstu(std::string bajty, std::optional<char> separator = std::nullopt);

  char separator() const { return separator_; }
  const std::vector<std::string>& naglowek() const { return naglowek_; }
  // Whether the header names every one of these.
  bool hasColumns(const std::vector<std::string_view>& nazwy) const;
  // The position of the first of these names the header holds; none when it holds none.
  std::optional<size_t> kolumna(const std::vector<std::string>& nazwy) const;
  // The SHA-256 digest of the file's bytes.
  const std::string& skrot() const { return bajty_.skrot(); }

  // Moves to the next data record; false past the last.
  bool nastepny();
  const std::vector<std::string>& rekord() const { return rekord_; }
  int linia() const { return poczatek_; }  // the line the record begins on, for messages

 private:
  PlikDsv(PlikWBlokach bajty, std::optional<char> separator);
  bool czytajRekord();

  PlikWBlokach bajty_;
  char separator_ = ',';
  std::vector<std::string> naglowek_;
  std::map<std::string, size_t> pozycje_;  // upper-case header name -> position
  std::vector<std::string> rekord_;
  int linia_ = 1;
  int poczatek_ = 1;
};

}  // namespace ksiegi
