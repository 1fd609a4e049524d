// The reader of the other program's XML export of documents (root "ROOT"): documents with a header,
// items and a VAT table ("DOKUMENT"), and entries of the sales and purchase VAT registers
// ("REJESTRY_SPRZEDAZY_VAT", "REJESTRY_ZAKUPU_VAT") with their payments and JPK codes, freely mixed.
// Only the root's own children are read. The records are split by book column and totalled.
#pragma once

#include <string>
#include <vector>

#include "ksiegi/import/xml/PlikXmlDokument.h"
#include "platform/services/XmlDocument.h"

namespace ksiegi {

class PlikOptima {
 public:
  explicit PlikOptima(const platform::XmlDocument& xml);

  std::vector<PlikOptimaDokument> aDokumenty;
  // The numbers of the documents with an item that gave neither a VAT nor a gross amount (its VAT
  // taken as 0), one for each such item.
  std::vector<std::string> bezKwotyVat;

 private:
  void dokument(const platform::XmlNode& wezel);
  void rejestr(const platform::XmlNode& wezel);
  void dodajKwoty(PlikOptimaDokument& d, const platform::XmlNode& pozycja);
  static void dodajLinieVat(PlikOptimaDokument& d, const platform::XmlNode& linia);
};

}  // namespace ksiegi
