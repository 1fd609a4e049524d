// The documents a reader of another program's XML export found, staged through the import window's
// writer one row each. The formats differ in a few fields (the table of FormatXml); a document that
// fails goes whole (its row rolled back) and the message names the file and the document, the others
// are staged. An amount whose rate has no slot on the document's date is named in the remarks. The shop
// platform's documents are sales of their own shorter record, in the register and column of a sale as
// the options allow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ksiegi/import/xml/PlikSkyShopDokument.h"
#include "ksiegi/import/xml/PlikXmlDokument.h"
#include "ksiegi/options/OpcjeWpisu.h"

namespace ksiegi {

class PlanImportowania;

struct FormatXml {
  std::string_view zwolniony;   // the rate text of an exempt line
  std::string_view niePodlega;  // that of a line not subject to VAT
  bool kolumnaWgOpcji = false;  // a document without a column takes its kind's from the options
  bool nrEwid = false;          // the register's number and the JPK marks staged
  bool dzienKsiegowania = false;
  bool waluta = false;
  bool dataSprzedazy = false;     // the delivery and sale dates from the date of sale
  bool datyPrzedKwotami = false;  // the dates completed once more before the amounts
  bool oznaczenieVat = false;
};

class ImportDokumentowXml {
 public:
  // plik: the file's name, as messages give it.
  ImportDokumentowXml(PlanImportowania& okno, std::string plik, const FormatXml& format);
  // The number of documents staged; a document the writer finds known already is not counted.
  int importuj(std::vector<PlikXmlDokument>& dokumenty);
  int importuj(std::vector<PlikSkyShopDokument>& dokumenty);

 private:
  template <class Dokument>
  int wszystkie(std::vector<Dokument>& dokumenty);
  bool dokument(PlikXmlDokument& d);
  bool dokument(const PlikSkyShopDokument& d);

  PlanImportowania& okno_;
  std::string plik_;
  const FormatXml& format_;
  OpcjeWpisu opcje_;
};

}  // namespace ksiegi
