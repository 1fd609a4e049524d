// The reader of the accounting program's purchase-invoice export (root "RAKS_R3"): each invoice with
// its supplier and positions per rate and kind of article, goods in column 10 and services in column
// 11, an invoice of both split into a record each; exempt and not-subject positions written in words
// keep their own slots.
#pragma once

#include <vector>

#include "ksiegi/import/xml/PlikXmlDokument.h"
#include "platform/services/XmlDocument.h"

namespace ksiegi {

using PlikRaksR3Dokument = PlikXmlDokument;
using PlikRaksR3DokumentKwota = PlikXmlDokumentKwota;

class PlikRaksR3 {
 public:
  explicit PlikRaksR3(const platform::XmlDocument& xml);

  std::vector<PlikRaksR3Dokument> aDokumenty;
};

}  // namespace ksiegi
