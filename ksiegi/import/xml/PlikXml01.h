// The reader of the XML01 export of one invoice (root "DocumentElement"): a sale when the seller's tax
// number is the company's own (compared without blanks, hyphens and the "PL" prefix; an empty number
// matches nothing), the contractor from the other side, and the positions' amounts per rate.
#pragma once

#include <vector>

#include "ksiegi/import/xml/PlikXmlDokument.h"
#include "platform/services/XmlDocument.h"

namespace ksiegi {

using PlikXml01Dokument = PlikXmlDokument;
using PlikXml01DokumentKwota = PlikXmlDokumentKwota;

class PlikXml01 {
 public:
  explicit PlikXml01(const platform::XmlDocument& xml);

  std::vector<PlikXml01Dokument> aDokumenty;
};

}  // namespace ksiegi
