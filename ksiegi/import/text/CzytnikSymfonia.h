// The reader of the Symfonia sales program's text export: every "Dokument" block not cancelled one
// staged row, its transaction type told from its VAT lines, the contractor's country and the import
// options, its amounts per rate. A document that fails is dropped whole with a message naming the file
// and the document; the documents before and after it are staged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ksiegi/import/text/SymfoniaDocument.h"
#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class PlanImportowania;

class CzytnikSymfonia {
 public:
  // zrodlo names the file in messages.
  CzytnikSymfonia(PlanImportowania& okno, std::string zrodlo);
  // Whether the file's bytes are the export: they begin with "INFO{".
  static bool rozpoznaj(std::string_view bajty);
  // The number of documents staged.
  int importuj(const SymfoniaDocument& drzewo);

 private:
  // Stages one document block; false when it was known already.
  bool dokument(const SymfoniaObject& d);

  PlanImportowania& okno_;
  std::string zrodlo_;
  OpcjeWpisu opcje_;
};

}  // namespace ksiegi
