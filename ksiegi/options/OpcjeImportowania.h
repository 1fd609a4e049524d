// The general import option page: posting at once, completing a document already staged, the missing
// e-invoice type, importing into the tax book and the VAT registers, documents with reduced VAT, the
// options of JPK import, and the panels of income and of cost documents (OpcjeImportowaniaTypu).
#pragma once

#include <memory>
#include <string>

#include "ksiegi/options/OpcjeImportowaniaTypu.h"
#include "ksiegi/options/StronaOpcjiWpisu.h"

namespace platform {
class POLEZAZNACZENIA;
class PoleTypuTransakcji;
class PoleZwijane;
}  // namespace platform

namespace ksiegi {

// Rows shown only for a VAT payer (or with VAT registers kept all the same): "Importuj do ewidencji
// VAT" and the JPK_FA transaction; for a tax-book company: "Importuj do PKPiR"; from accounting year
// 2026: the missing e-invoice type. A member of a row not shown stays nullptr, and its option keeps
// the value stored.
class OpcjeImportowania : public StronaOpcjiWpisu {
 public:
  using StronaOpcjiWpisu::StronaOpcjiWpisu;
  std::string className() const override { return "OpcjeImportowania"; }

  static bool PKPiR();
  static int Count();
  void tworzPola(int& nY) override;
  void wczytaj() override;
  bool zapisz() override;

  platform::POLEZAZNACZENIA* oKsiegujWiele = nullptr;
  platform::PoleZwijane* oVatObnizony = nullptr;
  platform::POLEZAZNACZENIA* oUzupelniajBrakujacyDORV = nullptr;
  platform::POLEZAZNACZENIA* oImportujPKPIR = nullptr;
  platform::POLEZAZNACZENIA* oImportujVAT = nullptr;
  platform::PoleZwijane* oJPKVATNPN0Jako = nullptr;
  platform::PoleTypuTransakcji* oJPKFAtransakcjaNiePodlega = nullptr;
  platform::PoleZwijane* oJPKFAkursWgDnia = nullptr;
  platform::POLEZAZNACZENIA* oImportujTenSamDokument = nullptr;
  std::unique_ptr<OpcjeImportowaniaTypu> oPrzychod;
  std::unique_ptr<OpcjeImportowaniaTypu> oKoszt;
};

}  // namespace ksiegi
