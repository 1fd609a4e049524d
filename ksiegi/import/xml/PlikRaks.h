// The reader of the accounting program's XML export (root "RAKS"): each document with its contractor,
// its settlements (paid amounts, due date, split payment), its VAT register entries (the date of
// receipt) and their positions per rate. The lines carry the document's own book column, 7 for a sale
// and 13 for a purchase; exempt and not-subject positions written in words keep their own slots.
#pragma once

#include <vector>

#include "ksiegi/import/xml/PlikXmlDokument.h"
#include "platform/services/XmlDocument.h"

namespace ksiegi {

using PlikRaksDokument = PlikXmlDokument;
using PlikRaksDokumentKwota = PlikXmlDokumentKwota;

class PlikRaks {
 public:
  explicit PlikRaks(const platform::XmlDocument& xml);

  std::vector<PlikRaksDokument> aDokumenty;
};

}  // namespace ksiegi
