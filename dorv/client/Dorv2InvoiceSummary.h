// One entry of an invoice listing or export of the e-invoice system.
#pragma once

#include <string>

#include "platform/core/Value.h"

namespace dorv {

struct Dorv2InvoiceSummary : platform::Object {
  std::string className() const override { return "Dorv2InvoiceSummary"; }
  std::string cInvoiceHash;
  std::string cInvoicingDate;  // as the service wrote it; the import parses it
  std::string cDorvNumber;
  std::string cSchemaVersion;
};

}  // namespace dorv
