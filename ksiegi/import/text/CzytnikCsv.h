// The generic CSV import: a delimited file with a header row whose columns name staged fields under
// the accepted aliases; every data record one document, staged through the import window's writer
// (so it passes the writer's rules: the short name, the tax number's prefix, the UID of its place in
// the file). A record that fails goes whole; the message names the file and its line.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ksiegi/import/text/PlikDsv.h"
#include "ksiegi/options/OpcjeWpisu.h"

namespace ksiegi {

class PlanImportowania;

class CzytnikCsv {
 public:
  CzytnikCsv(PlanImportowania& okno, std::string plik);
  // The number of documents staged from the records after the header; 0 when no column of the header
  // names a staged field.
  int importuj(PlikDsv& dane);
  // Each staged field with the headers that feed it, in the order they are tried.
  static std::vector<std::pair<std::string, std::vector<std::string>>> aliasy();

 private:
  bool wiersz(const std::vector<std::pair<std::string, size_t>>& pola,
              const std::vector<std::string>& rekord);

  PlanImportowania& okno_;
  std::string plik_;
  OpcjeWpisu opcje_;
};

}  // namespace ksiegi
