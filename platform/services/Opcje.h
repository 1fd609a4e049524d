// The user's program options (the host's public Opcje): what the books read of them.
#pragma once

#include <string>

namespace platform {

class Opcje {
 public:
  bool darkMode = false;
  bool wymusProxy = false;  // web services go through the system's proxy  // the dark colour scheme: windows
                            // pick their dark colours

  // Entering documents. The date rules name the date another follows: "daty dokumentu", "daty
  // księgowania", "daty zdarzenia gospodarczego"; any other text (such as "obecnej daty") none.
  std::string KsiegowoscWprowadzanieDokumentowDataKsiegowaniaWg;
  std::string KsiegowoscWprowadzanieDokumentowDataZdarzeniaGospodarczegoWg = "daty dokumentu";
  std::string KsiegowoscWprowadzanieDokumentowDataSprzedazyWg = "daty dokumentu";
  std::string KsiegowoscWprowadzanieDokumentowDataWplywuWg = "daty dokumentu";
  bool KsiegowoscWprowadzanieDokumentowEdycjaDokumentuZaksiegowanegoUaktualniajDaty = false;
  // Asks when a sales document's VAT month is not the month of its tax point.
  bool KsiegowoscWprowadzanieDokumentowOstrzegajPrzyRoznejDacieIMiesiacaVAT = false;
  // The book column may be chosen only once an account is.
  bool KsiegowoscWprowadzanieDokumentowZmieniajPKPiR = false;
  bool uwzgledniajNiezaksiegowaneDokumenty = false;  // registers also list the documents being entered
  bool PokazAutoraZmianTabelach = false;  // lists and filters show who entered and last changed a row
  bool KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty = false;  // duplicates open on unchecked ones
  // The import's file and folder choosers start in the folder chosen last, kept here, unless the
  // switch is "U".
  std::string KsiegowoscZapamietujKatalogImportowaniaZPliku;
  std::string KsiegowoscKatalogImportowaniaDokumentow;
};

// The options of the host, or the defaults when the host has none.
const Opcje& opcje();

}  // namespace platform
