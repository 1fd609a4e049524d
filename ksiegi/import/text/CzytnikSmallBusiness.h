// The reader of the Small Business program's invoice export: an INI text whose "Info" names the
// program, every section named "Dokument..." one sale or purchase. A section that fails is dropped
// whole with a message naming the file and the section; the sections before and after it are staged.
#pragma once

#include <string>

#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/services/IniFile.h"

namespace ksiegi {

class PlanImportowania;

class CzytnikSmallBusiness {
 public:
  // zrodlo names the file in messages.
  CzytnikSmallBusiness(PlanImportowania& okno, std::string zrodlo);
  // Whether the data are the program's export ("Program" of "Info" holds "SMALL BUSINESS").
  static bool rozpoznaj(const platform::IniFile& dane);
  // The number of documents staged; 0 for data of another program.
  int importuj(const platform::IniFile& dane);

  // The contractor's one-line address split at a Polish postal code ("ul. Polna 5, 00-950 Warszawa PL");
  // without one the whole text is the street address.
  struct Adres {
    std::string ulica;
    std::string kod;
    std::string miasto;
  };
  static Adres rozbijAdres(std::string tekst);

 private:
  // Stages the section; false when it is of neither register or was known already.
  bool dokument(const platform::IniFile& dane, const std::string& sekcja);
  // Stages the rate groups; the groups no slot of the date takes, as a remark ("" when none).
  std::string grupyStawek(const platform::IniFile& dane, const std::string& sekcja);

  PlanImportowania& okno_;
  std::string zrodlo_;
  OpcjeWpisu opcje_;
};

}  // namespace ksiegi
