// The reader of the other accounting program's text export: comma-separated lines without a header,
// one document a line, sixty fixed columns, up to eighteen rate groups of four and a column of VAT
// marks. The file is tried split three ways until its column count fits the layout; a line that fails
// goes whole, the message naming the file and the line; the lines before and after it are staged.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ksiegi/import/text/PodzialDsv.h"
#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Codepage.h"
#include "platform/core/Date.h"
#include "platform/ui/Plan.h"

namespace ksiegi {

class PlanImportowania;

class CzytnikComarchErpKlasyka {
 public:
  CzytnikComarchErpKlasyka(PlanImportowania& okno, std::string plik);
  // The number of documents staged from the file's bytes; 0 when it is not such an export.
  int importuj(std::string_view bajty);

  // The layout: at least one row and 60 + 4k (+ 1 for the marks) columns, k from 0 to 18.
  static bool prawidlowyPlik(const PodzialDsv& plik);
  // The file's code page: UTF-8 when its bytes are, else the company's setting ERP_KOD (1 Windows-1250,
  // 2 Mazovia), else guessed.
  static platform::Codepage kodowanie(std::string_view bajty);
  // Whether the bytes hold Polish letters of the Mazovia page and none of Windows-1250.
  static bool zawieraMazoviaAleNieWindows1250(std::string_view bajty);
  // A date of the export, "RR/MM/DD" (the year in this century); an empty text gives an empty date.
  static platform::Date data(std::string_view tekst);

 private:
  bool wiersz(const PodzialDsv& plik, size_t r);

  PlanImportowania& okno_;
  std::string plik_;
  OpcjeWpisu opcje_;
};

// The reader as the import window reaches it by name.
int importujComarchErpKlasyka(const std::shared_ptr<platform::Plan>& okno, const std::string& plik);

}  // namespace ksiegi
