// The settings of the host's stock module and of the user that the invoice writers and the schema
// check read: which details invoices print, how the program names itself, the company's taxpayer status.
#pragma once

#include <string>

namespace dorv {

struct UstawieniaFaktur {
  bool lFakturaDrukujEMailWNaglowku = false;    // the company's e-mail in the invoice header
  bool lFakturaDrukujTelefonWNaglowku = false;  // its telephones there
  bool MagazynIndex = false;                    // invoices print the goods index ...
  bool MagazynINDEXWOsobnejKolumnie = false;    // ... or print it in a column of its own
  // The classification code invoices print: 1 or 4 PKWiU, 3 PKOB, 6 CN for goods and PKWiU for services.
  int DrukarkaDrukujPKWIUczyEAN = 0;
  std::string NazwaProgramu = "Księgowość";  // the program's title and version, as invoices name them
  std::string NumerWersji = "1.0";
  std::string statusPodatnika;                  // the company's "L", "R", "U" or "S" (StatusInfoPodatnika)
  bool spradzajPoprawnoscDokumentowXml = true;  // "Sprawdzaj poprawność dokumentów XML"
};

// The host's settings, as it sets them when a company is opened; tests set them directly.
UstawieniaFaktur& ustawieniaFaktur();

}  // namespace dorv
