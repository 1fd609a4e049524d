// What SQLite alone takes for the rows a register build reads and writes: a floor no builder that
// reads the journal's rows through the engine's public interface and writes its rows back goes below.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Date.h"

namespace ksiegi::pomiary {

struct PodlogaSilnika {
  double odczyt = 0;    // CPU seconds to step the rows read and read their cells
  double zapis = 0;     // CPU seconds to write the register's rows in 64-row INSERTs
  double poprawki = 0;  // CPU seconds of the passes over the written rows
  double razem() const { return odczyt + zapis + poprawki; }
};

// A read of a build beside its walk: the rows of a year table the condition takes within the years (:od
// and :do the period's first and last day), in that order, with those columns.
struct Odczyt {
  std::string tabela;
  std::vector<std::string> kolumny;
  std::string warunek;
  std::string porzadek;
};

// A pass of a build over its written rows in record order: the work table's columns it reads of each
// (those the work table reads from the journal row by ID among them) and those it writes back.
struct Przebieg {
  std::vector<std::string> czytane;
  std::vector<std::string> zapisane;
};

// What a build does with the journal: the columns its rules read, the rows it walks (a condition in
// SQL beside the years) and the journal columns its rows keep; and what else it reads of the period.
struct PracaRejestru {
  std::vector<std::string> czytane;
  std::string warunek;  // "" every row of the years
  std::vector<std::string> zapisane;
  std::string porzadek = "\"ID\"";  // the walk's order within a year (an index's columns and ID)
  std::vector<Odczyt> odczyty{};
  platform::Date od{}, doDnia{};
  std::string robocza{};  // the work table, where passes go over it
  std::vector<Przebieg> przebiegi{};
};

// The journal columns a row of the work table keeps of its journal row: its columns that are the
// journal's, less those it reads from the journal row by ID (its JOIN line) and those a build never
// copies (`pominiete`).
std::vector<std::string> zapisaneKolumnyDziennika(const std::string& tabelaRobocza,
                                                  const std::vector<std::string>& pominiete);

// Whether the work table reads the column from the journal row by ID (its JOIN line).
bool czytanaPoId(const std::string& tabelaRobocza, const std::string& kolumna);

// Whether a pass reads a column through its source row: only then is the source row joined.
bool czytaZeZrodla(const PracaRejestru& praca, const Przebieg& przebieg);

// The columns the passes name that the floor's table (`obecne`) has not and the work table keeps of its
// own: added to the floor's table before its passes.
std::vector<std::string> brakujaceKolumny(const PracaRejestru& praca, const std::vector<std::string>& obecne);

// A pass's value of the `k`th written column of the `w`th row: a whole number, as a number column of any
// scale takes it.
long long wartoscPoprawki(long long w, size_t k);

// What a cash-method build reads beside its walk, as its queries take them (:od and :do the period): the
// period's payments, their documents' rows (the row's ID and year, the journal columns `zapisane` a
// register row keeps of them and those the payments' rules read) and those documents' earlier payments.
std::vector<Odczyt> odczytyZaplat(const std::vector<std::string>& zapisane);

// Throws when the year table has not one of the columns (every year table has ID and ROK).
void sprawdzKolumny(const std::string& tabela, const std::vector<std::string>& kolumny);

// In the selected year folder's database, over a connection of its own: the journal rows of the years
// [odRoku, doRoku] the condition takes, in the order a build walks them, with the columns read, and the
// rows of the other reads; then
// `wiersze` rows (the journal's rows over again) into a temporary table of the register's number, the
// journal row's ID and year and the kept columns some row fills, in one transaction; then the passes,
// each reading the rows in record order and setting each one's written columns by its rowid, in one
// transaction.
PodlogaSilnika zmierzPodloge(const PracaRejestru& praca, int odRoku, int doRoku, long long wiersze);

}  // namespace ksiegi::pomiary
