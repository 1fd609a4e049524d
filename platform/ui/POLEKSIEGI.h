// The book field of the catalogue library: the tax-book column code, or the lump-sum rate code for a
// lump-sum company.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/CatalogueField.h"

namespace platform {

class POLEKSIEGI : public CatalogueField {
 public:
  POLEKSIEGI(Control& parent, Point position, std::optional<Size> size = {}, bool lRyczalt = false)
      : CatalogueField(parent, position, size, lRyczalt ? "RYCZALT" : "KSIEGA", Kind::Number),
        lRyczalt_(lRyczalt) {}
  std::string className() const override { return "POLEKSIEGI"; }
  bool ryczalt() const { return lRyczalt_; }
  // The label of the field for a lump-sum company or a tax-book one.
  static std::string napis(bool lRyczalt) { return lRyczalt ? "Stawka ryczałtu" : "Kolumna KPiR"; }

  // One row of a tax-book layout as the form lists it: a column with its own stored code (wybieralna),
  // or a total of the columns above it; whether it belongs to the income or the cost split.
  struct Wiersz {
    std::string opis;
    bool wybieralna = false;
    bool przychod = false;
    bool koszt = false;
  };
  // The rows of book layout 1 to 4 (the company's PobierzRodzajPKPiR), the first the empty choice; in
  // the order of the published forms, the selectable ones in the order of the drop-down's codes. Another
  // layout has none.
  static const std::vector<Wiersz>& typKsiazki(int uklad);

 private:
  bool lRyczalt_;
};

}  // namespace platform
