// What SQLite alone takes for the rows a register build reads and writes: a floor no builder that
// reads the journal's rows through the engine's public interface and writes its rows back goes below.
#pragma once

#include <string>

namespace ksiegi::pomiary {

struct PodlogaSilnika {
  double odczyt = 0;  // CPU seconds to step the journal's rows: the engine makes each kept cell, none is read
  double zapis = 0;   // CPU seconds to write as many rows of the same cells in 32-row INSERTs
  double razem() const { return odczyt + zapis; }
};

// In the selected year folder's database, over a connection of its own: the journal rows of the years
// [odRoku, doRoku] in the walk's order, with the columns the work table `rejestr` shares with the
// journal; then `wiersze` rows of those cells (the journal's rows over again) into a temporary table of
// the journal's columns, naming the columns some row fills, in one transaction.
PodlogaSilnika zmierzPodloge(const std::string& rejestr, int odRoku, int doRoku, long long wiersze);

}  // namespace ksiegi::pomiary
