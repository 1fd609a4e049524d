// The VAT document-mark field: the mark of the VAT records a document carries ("RO", "WEW", "FP", "MK",
// "VAT_RR", "IMP"), or none. A stored mark the list does not offer is kept as it is.
#pragma once

#include "platform/ui/PoleZwijane.h"

namespace platform {

class POLEOZNACZENIADOKUMENTUVAT : public PoleZwijane {
 public:
  POLEOZNACZENIADOKUMENTUVAT(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "POLEOZNACZENIADOKUMENTUVAT"; }
  // Every mark offered, whatever the document's side (the lists and filters of all documents).
  void wszystkie();
};

}  // namespace platform
