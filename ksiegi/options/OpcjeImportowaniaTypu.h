// The rows through which the user sets the import options of one document type, income or cost
// (OpcjeWpisuTypu): accounts, transaction type, VAT markings, date rules, event description, book column
// and VAT register. Not a page of its own: the general import page places two of them on itself.
#pragma once

#include <string>

#include "ksiegi/options/OpcjeWpisuTypu.h"
#include "platform/core/Value.h"

namespace platform {
class OpcjeCustom;
class POLEKONTAKSIEGOWEGO;
class POLEKSIEGI;
class POLEOPISUZDARZENIA;
class POLEREJESTRU;
class POLEZAZNACZENIA;
class PoleZwijane;
}  // namespace platform

namespace ksiegi {

// The VAT rows (transaction, VAT month, register and its choice) exist for a VAT payer or a company
// keeping VAT registers all the same; the book rows (column and its choice) for a tax-book company.
// A member whose row is not shown stays nullptr, and its option keeps the value read from the file.
class OpcjeImportowaniaTypu : public platform::Object {
 public:
  std::string className() const override { return "OpcjeImportowaniaTypu"; }

  static bool PKPiR();  // the company keeps the tax book (or returned to it)
  static bool VAT();    // a VAT payer, or VAT registers kept all the same
  static int Count();
  // Builds the rows on the page from nY down, lowering nY by 30 a row.
  void tworzPola(int& nY, platform::OpcjeCustom& strona, bool lKoszt);
  void wczytaj(const OpcjeWpisuTypu& opcje);
  void zapisz(OpcjeWpisuTypu& opcje) const;

  platform::POLEKONTAKSIEGOWEGO* oDomyslneKonto = nullptr;
  platform::PoleZwijane* oPreferowaneKonto = nullptr;
  platform::POLEZAZNACZENIA* oDomyslneKontoWazniejszeOdKontaDokumentu = nullptr;
  platform::PoleZwijane* oOznaczenieVATZKontaKsiegowego = nullptr;
  platform::PoleZwijane* oDataKsiegowania = nullptr;
  platform::PoleZwijane* oMiesiacZaliczeniaDoVAT = nullptr;
  platform::PoleZwijane* oDataZdarzeniaGospodarczego = nullptr;
  platform::PoleZwijane* oTypTransakcji = nullptr;
  platform::POLEOPISUZDARZENIA* oOpisZdarzeniaGospodarczego = nullptr;
  platform::PoleZwijane* oOpisZdarzeniaGospodarczegoZrodlo = nullptr;
  platform::POLEKSIEGI* oKolumna = nullptr;
  platform::POLEREJESTRU* oRejestr = nullptr;
  platform::PoleZwijane* oWprowadzanieKolumny = nullptr;
  platform::PoleZwijane* oWprowadzanieRejestru = nullptr;
};

}  // namespace ksiegi
