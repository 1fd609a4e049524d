// The reader of the WAPRO export (root "MAGIK_EKSPORT"): documents with their header, day-number dates,
// VAT lines per rate code and the marks of their transaction kinds, the contractor joined from the
// export's own card, register and book column from the entry options. The export is loaded through
// its content filter, which drops the elements it writes empty or at their default value.
#pragma once

#include <string>
#include <vector>

#include "ksiegi/import/xml/PlikXmlDokument.h"
#include "platform/services/XmlDocument.h"

namespace ksiegi {

using PlikWaproDokument = PlikXmlDokument;
using PlikWaproDokumentKwota = PlikXmlDokumentKwota;

class PlikWapro {
 public:
  explicit PlikWapro(const platform::XmlDocument& xml);

  std::vector<PlikWaproDokument> aDokumenty;

  // The export's text with each listed empty or default-valued element removed, the list in its order,
  // so that containers emptied by earlier removals go with the later ones.
  static std::string contentManipulate(std::string tekst);
  // A day number of the export (73782 is 31 December 2002); no number or 0 is no date.
  static platform::Date parsujDate(const std::string& tekst);
};

}  // namespace ksiegi
