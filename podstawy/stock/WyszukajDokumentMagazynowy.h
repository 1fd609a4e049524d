// From an accounting document (a DZIENNIK or WPISY row) to the stock document it was posted from: the
// one found is shown in its list window, several are offered in a chooser first.
#pragma once

#include <string_view>
#include <vector>

#include "podstawy/common/WyszukajDokument.h"

namespace podstawy {

// Nothing found is told to the user with a failure box; a data error ends the search the same way, with
// its reason, and never escapes to the caller.
class WyszukajDokumentMagazynowy : public WyszukajDokument {
 public:
  static constexpr std::string_view kNieZnaleziono = "Nie można odnaleźć powiązanego dokumentu magazynowego.";
  static constexpr std::string_view kTytulWyboru = "Wybierz dokument magazynowy";

  // The stock documents the selected area's current row names by its NUMER_DOK. A row without a number
  // names none (a blank number would match every stock document without an invoice number).
  bool wyszukaj() override;
  // The chooser of the documents: "OK", Enter or a double click shows the current one, "Anuluj" nothing.
  // Returns when the chooser is closed. Documents that can no longer be read are left out; with none left
  // the failure box tells so and no chooser opens.
  void wybierz(const std::vector<OdnosnikDokumentu>& dokumenty) override;
};

}  // namespace podstawy
