// The e-commerce shops' client as the host loads it for the import's script (`--load`): logged in, it
// answers the sales invoices recorded here, one of February and two of March 2024, whatever the range
// asked (the import keeps those of the range).
#include <memory>
#include <string>
#include <vector>

#include "ksiegi/import/KlientSklepu.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::Decimal;

FakturaSklepu faktura(std::string numer, Date data, std::string firma, std::string nip, Decimal netto) {
  FakturaSklepu f;
  f.cInvoiceNumber = std::move(numer);
  f.dDate = f.dSaleDate = f.dPaymentDue = data;
  f.cPaymentForm = "przelew";
  const Decimal vat = (netto * Decimal(23) / Decimal(100)).rounded(2);
  f.nTotal = netto + vat;
  // The billing address left empty: the delivery address names the buyer.
  f.adresy = {AdresSklepu{}, AdresSklepu{std::move(firma), "", "ul. Sklepowa 1", "Kraków", "30-001", "Polska",
                                         std::move(nip)}};
  f.aTaxSummaryLines = {{Decimal(23), netto, vat}};
  return f;
}

class SklepNagrany : public KlientSklepu {
 public:
  bool jestZalogowany() override { return true; }
  std::vector<FakturaSklepu> GetInvoices(Date, Date) override {
    return {
        faktura("SKL/1/02", Date::fromYmd(2024, 2, 28), "Alfa sp. z o.o.", "PL5260250274", Decimal(40)),
        faktura("SKL/1/03", Date::fromYmd(2024, 3, 8), "Alfa sp. z o.o.", "PL5260250274", Decimal(80)),
        faktura("SKL/2/03", Date::fromYmd(2024, 3, 22), "Delta sp. z o.o.", "PL1234563218", Decimal(150))};
  }
};

const bool kZainstalowany = (KlientSklepu::ustaw(std::make_shared<SklepNagrany>()), true);

}  // namespace
}  // namespace ksiegi
