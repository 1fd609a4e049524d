// The reader of the invoicing program's XML export of its sales invoices (root "invoices"): the buyer,
// the amounts per rate, the procedure and GTU marks, and the transaction type decided from the
// positions' rates and kinds, the buyer's country and the currency under the income options' rule.
// A foreign-currency invoice keeps its currency and rate. The records come sorted by their numbers as
// the accounting year's invoice-number format reads them.
#pragma once

#include <string>
#include <vector>

#include "ksiegi/import/xml/PlikXmlDokument.h"
#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/services/XmlDocument.h"

namespace ksiegi {

class PlikFakturownia {
 public:
  PlikFakturownia(const platform::XmlDocument& xml, const OpcjeWpisu& opcje);

  std::vector<PlikFakturowniaDokument> aDokumenty;

 private:
  // regula: the income options' transaction-type rule.
  void faktura(const platform::XmlNode& w, const std::string& format, const std::string& regula);
};

}  // namespace ksiegi
