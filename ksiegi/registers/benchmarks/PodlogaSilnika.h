// What SQLite alone takes for the rows a register build reads and writes: a floor no builder that
// reads the journal's rows through the engine's public interface and writes its rows back goes below.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Date.h"

namespace ksiegi::pomiary {

struct PodlogaSilnika {
  double odczyt = 0;  // CPU seconds to step the rows read and read their cells
  double zapis = 0;   // CPU seconds to write the register's rows in 64-row INSERTs
  double razem() const { return odczyt + zapis; }
};

// A read of a build beside its walk: the rows of a year table the condition takes within the years (:od
// and :do the period's first and last day), in that order, with those columns.
struct Odczyt {
  std::string tabela;
  std::vector<std::string> kolumny;
  std::string warunek;
  std::string porzadek;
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
};

// The journal columns a row of the work table keeps of its journal row: its columns that are the
// journal's, less those it reads from the journal row by ID (its JOIN line) and those a build never
// copies (`pominiete`).
std::vector<std::string> zapisaneKolumnyDziennika(const std::string& tabelaRobocza,
                                                  const std::vector<std::string>& pominiete);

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
// journal row's ID and year and the kept columns some row fills, in one transaction.
PodlogaSilnika zmierzPodloge(const PracaRejestru& praca, int odRoku, int doRoku, long long wiersze);

}  // namespace ksiegi::pomiary
