// A delimited text without a header row, split in one of three ways: the other accounting program's
// export is tried with each in turn until its lines come out with a column count of its layout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ksiegi {

// Policies:
// - The text is UTF-8 already (converted at the edge by the caller).
// - A line ends at CR LF, LF or CR; the last one may have none; an empty line is no row.
// - Cudzyslowy: a field that begins with a double quote runs to its closing quote, holding the
//   separator, line ends and doubled quotes (one quote each).
// - Proste: every separator ends a field; quotes are plain characters, the one each field begins and
//   ends with dropped.
// - Wymuszone: a double quote anywhere opens or closes a quoted part of the field (so a quoted part in
//   the middle of a name keeps its separator); a line end always ends the row.
// - A cell past the end of a shorter row reads as an empty text.
class PodzialDsv {
 public:
  enum class Tryb { Cudzyslowy, Proste, Wymuszone };
  static PodzialDsv zTekstu(std::string_view tekst, char separator, Tryb tryb);

  size_t rowCount() const { return wiersze_.size(); }
  // The most fields any row has.
  size_t colCount() const { return kolumny_; }
  // Row and column from 1.
  const std::string& getData(size_t wiersz, size_t kolumna) const;
  // The line of the text a row (from 1) begins on, for messages.
  int linia(size_t wiersz) const { return linie_.at(wiersz - 1); }

 private:
  std::vector<std::vector<std::string>> wiersze_;
  std::vector<int> linie_;
  size_t kolumny_ = 0;
};

}  // namespace ksiegi
