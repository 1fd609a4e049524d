// The processing status records the e-invoice client gives back: of a session, and of one invoice sent
// in a session. Values owned by the caller; texts are never absent.
#pragma once

#include <string>

#include "platform/core/Value.h"

namespace dorv {

struct Dorv2Response : platform::Object {
  std::string className() const override { return "Dorv2Response"; }
  long nStatusCode = 0;
  std::string cStatusDescription;
  std::string cReferenceNumber;
};

// GetSessionStatus fills the code and description; the reference stays "".
struct Dorv2SessionStatusResponse : Dorv2Response {
  std::string className() const override { return "Dorv2SessionStatusResponse"; }
};

// One invoice of a session; its one reference number is the inherited one.
struct Dorv2SessionInvoice : Dorv2Response {
  std::string className() const override { return "Dorv2SessionInvoice"; }
  std::string cInvoiceHash;    // Base64 of the SHA-256 of the invoice file, as the system knows it
  std::string cDorvNumber;     // the system's number of the invoice; "" while it is not accepted
  std::string cInvoicingDate;  // as the service wrote it
  std::string cInvoiceNumber;  // the invoice's own number
};

}  // namespace dorv
