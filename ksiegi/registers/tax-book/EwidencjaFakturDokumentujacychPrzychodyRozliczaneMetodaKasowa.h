// The register of invoices documenting income settled by the cash method of income tax, each with the
// date of its last payment, in the work table EFDPRMK.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/registers/EwidencjaKsiegowa.h"

namespace ksiegi {

class EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa : public EwidencjaKsiegowa {
 public:
  using EwidencjaKsiegowa::EwidencjaKsiegowa;
  std::string className() const override {
    return "EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa";
  }

  // The work area of EFDPRMK, selected, in order 1 on its first row.
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<int> numerEwidencji = {}, std::optional<bool> niezaksiegowane = {},
                    const std::optional<std::string>& katalog = {}, std::optional<bool> bezOkna = {});
  void przygotuj() override;
  void przegladajDokumenty(const std::string& tabela) override;
  // DATA_UN of the work table's current row: the latest payment date of its document, or empty.
  platform::Date UzupelnijDateUregulowaniaNaleznosci(const platform::EnumeratorRekordow& enumerator);

 private:
  int nNumer = 1;
};

}  // namespace ksiegi
