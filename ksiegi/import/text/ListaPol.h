// The documents another reader made in the import's own vocabulary (the e-invoice schema classes, the
// JPK reader, the INVOIC XML reader): a field-value list, each value named by the IMPORT field that
// takes it, staged through the import window's writer one document at a time.
#pragma once

#include <set>
#include <string>

#include "platform/core/Value.h"

namespace ksiegi {

class PlanImportowania;
class OpcjeWpisu;

class ListaPol {
 public:
  // plik: the file's name, as messages give it.
  ListaPol(PlanImportowania& okno, std::string plik);
  // An array of documents, each an array of {field name, value} pairs; NIL, an empty array or 0 is no
  // document. The number staged: a document the writer finds known already is not counted. A list
  // that is not of this shape stops at its first bad document with a message naming file and document;
  // the documents before it stay.
  int importuj(const platform::Value& lista);
  // One document's pairs alone (what the INVOIC XML reader gives); 1 when it was staged.
  int importujDokument(const platform::Value& pary);

 private:
  // zajete: the rows the list's documents before it were staged in.
  bool dokument(const platform::Value& pary, const OpcjeWpisu& opcje, size_t nr, std::set<long long>& zajete);

  PlanImportowania& okno_;
  std::string plik_;
};

}  // namespace ksiegi
