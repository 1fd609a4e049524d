// The EDI++ (EPP) reader: each accepted document header of the file one staged document, its contents
// turned into amounts per VAT rate and brought into line with the header's totals; a block of JPK marks
// applied to this file's documents. A document that fails goes whole, the message naming the file and
// the section's line; the others are staged.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/import/text/PlikEpp.h"
#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class PlanImportowania;

class CzytnikEpp {
 public:
  CzytnikEpp(PlanImportowania& okno, std::string plik);
  // The number of documents staged from the file's sections.
  int importuj(PlikEpp& dane);

  // Amounts per stored rate code (-2 not subject, -1 exempt, 0 zero rate), net and VAT.
  struct Kwoty {
    platform::Decimal netto, vat;
  };
  using KwotyStawek = std::map<int, Kwoty>;
  // The eight rate slots (22, 12, 7, 3, 81..84) brought into line with the header's totals less what
  // the zero, exempt and not-subject codes hold; procent gives a slot's rate at the document's date.
  static void uzgodnij(KwotyStawek& kwoty, platform::Decimal netto, platform::Decimal brutto, bool bezPozycji,
                       const std::map<int, platform::Decimal>& procent);

 private:
  using Sekcje = std::vector<PlikEpp::Sekcja>;
  // Stages the document of a header's row and its contents' sections; false when it is not taken.
  bool dokument(const std::vector<std::string>& naglowek, const Sekcje& zawartosc);
  void znaczniki(const Sekcje& zawartosc);

  PlanImportowania& okno_;
  std::string plik_;
  OpcjeWpisu opcje_;
  // This file's staged documents: the row of each under its number and under its identity.
  std::multimap<std::string, long long> staged_;
};

}  // namespace ksiegi
