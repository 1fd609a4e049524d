// One row of the country table KRAJ held in memory, and loading the whole table.
#pragma once

#include <string>
#include <vector>

namespace podstawy {

// Members are named like the table's columns. Values are held right-trimmed: the blanks the data layer
// pads a column with are no part of a country's name.
struct KrajRekord {
  std::string ALPHA3;  // three-letter code
  std::string KRAJ;    // two-letter code
  std::string NAZWA;   // Polish name
  std::string EN;      // English name

  // Every row of KRAJ in the table's order; empty when the table has none or cannot be opened. The
  // caller's work area is selected again afterwards.
  static std::vector<KrajRekord> inicjalizujRepozytorium();
  // Fills an empty KRAJ with the project's country list (data/kraje_swiata.inc), for a new company;
  // a table that has rows is left alone. False when the table could not be written.
  static bool wypelnijTabele();
};

}  // namespace podstawy
