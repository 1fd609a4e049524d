// The reader of the sales and purchase program's XML export (root "FormatXML"): each trade document
// ("DokumentHandlowy") with its contractor and its footer's amounts per rate; exempt and not-subject
// rates written in words keep their own slots.
#pragma once

#include <vector>

#include "ksiegi/import/xml/PlikXmlDokument.h"
#include "platform/services/XmlDocument.h"

namespace ksiegi {

using PlikSageDokument = PlikXmlDokument;
using PlikSageDokumentKwota = PlikXmlDokumentKwota;

class PlikSage {
 public:
  explicit PlikSage(const platform::XmlDocument& xml);

  std::vector<PlikSageDokument> aDokumenty;
};

}  // namespace ksiegi
