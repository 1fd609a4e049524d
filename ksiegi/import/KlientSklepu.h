// The e-commerce shops' client of the hosting program (outside the books) as the import uses it: the
// shops' sales invoices of a range of dates. The host installs one (ustaw); without one the shops are
// not offered. Tests install a stand-in answering recorded invoices.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

struct AdresSklepu {
  std::string cCompany, cName, cStreet, cCity, cPostcode, cCountry, cTaxIdentificationNumber;
};

struct FakturaSklepu {
  std::string cInvoiceNumber;
  std::string cGovernmentNumber;  // the e-invoice system's number
  platform::Date cGovernmentDate;
  bool lIsCorrection = false;
  platform::Date dDate;
  platform::Date dSaleDate;
  platform::Decimal nTotal;
  platform::Date dPaymentDue;
  std::string cPaymentForm;
  std::string cCurrency;
  platform::Decimal nExchangeRate;
  std::string cExchangeRateTable;
  platform::Date dExchangeRateTable;
  std::vector<AdresSklepu> adresy;  // billing first, delivery second; either may be missing
  std::vector<LiniaPodsumowania> aTaxSummaryLines;
};

class KlientSklepu {
 public:
  virtual ~KlientSklepu() = default;
  virtual bool jestZalogowany() = 0;
  // The invoices the shops issued in the range; an error of the client is thrown.
  virtual std::vector<FakturaSklepu> GetInvoices(platform::Date od, platform::Date doDnia) = 0;

  static std::shared_ptr<KlientSklepu> biezacy() { return biezacy_; }
  static void ustaw(std::shared_ptr<KlientSklepu> klient) { biezacy_ = std::move(klient); }

 private:
  static inline std::shared_ptr<KlientSklepu> biezacy_;
};

}  // namespace ksiegi
