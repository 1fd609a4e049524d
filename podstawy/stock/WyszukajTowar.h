// From a row that names a goods item (warehouse and index) to that item in the stock module's goods
// catalogue window; its warehouse becomes the program's current one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "podstawy/common/OdnosnikDokumentu.h"

namespace podstawy {

class WyszukajTowar {
 public:
  static constexpr std::string_view kNieZnaleziono = "Nie można odnaleźć powiązanego towaru.";
  static constexpr std::string_view kTytulWyboru = "Wybierz towar lub usługę";

  // Left-out arguments: the current row's MAGAZYN and INDEX. False (after the failure box) when the
  // goods are not found; one row is shown at once, several are offered in a chooser.
  static bool wyszukaj(std::optional<std::string> magazyn = std::nullopt,
                       std::optional<std::string> indeks = std::nullopt);
  // Makes the warehouse the current one (when MAGAZYN knows it) and opens KartotekaTowarow on the row.
  static void pokaz(const std::string& magazyn, const OdnosnikDokumentu& pozycja);
  // The chooser: "OK", Enter or a double click shows the current row, "Anuluj" nothing.
  static void wybierz(const std::vector<OdnosnikDokumentu>& pozycje);
};

}  // namespace podstawy
