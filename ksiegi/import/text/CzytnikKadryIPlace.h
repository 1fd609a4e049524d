// The reader of a payroll program's tab-separated export for the tax book: a first line beginning with
// "KP", a line of keys, then one event a line, staged as one row for each book column (7 to 16) the line
// gives an amount for. A line that fails is dropped whole with a message naming the file and the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ksiegi/options/OpcjeWpisu.h"

namespace ksiegi {

class PlanImportowania;

class CzytnikKadryIPlace {
 public:
  // zrodlo names the file in messages.
  CzytnikKadryIPlace(PlanImportowania& okno, std::string zrodlo);
  // The file's lines (CR LF, LF or CR ending each), each split at its tabs.
  static std::vector<std::vector<std::string>> linie(std::string_view tekst);
  // Whether the lines are the export: a first line of two fields or more, the first beginning "KP".
  static bool rozpoznaj(const std::vector<std::vector<std::string>>& linie);
  // The number of event lines staged; 0 for another program's text.
  int importuj(const std::vector<std::vector<std::string>>& linie);

 private:
  // Stages the line's rows; false when every one of them was known already.
  bool linia(const std::vector<std::string>& klucze, const std::vector<std::string>& pola);

  PlanImportowania& okno_;
  std::string zrodlo_;
  OpcjeWpisu opcje_;
};

}  // namespace ksiegi
