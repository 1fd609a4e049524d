// The book field of the catalogue library: the tax-book column code, or the lump-sum rate code for a
// lump-sum company.
#pragma once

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

 private:
  bool lRyczalt_;
};

}  // namespace platform
