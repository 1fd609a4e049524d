// The status records as expressions reach them: made by name, their members read by name.
#include "dorv/client/Dorv2Response.h"

#include <memory>

#include "platform/expr/ClassRegistry.h"

namespace dorv {

namespace {

// Registers the three status records under their class names, each with a factory that makes an
// empty shared object. The code, description and reference number are bound once, on the base
// class, and the two others name that class as their parent. The registrars are built in the order
// they are declared, so the base comes first.
const platform::ClassRegistrar kResponse{platform::ClassDef("Dorv2Response")
                                             .creates([] { return std::make_shared<Dorv2Response>(); })
                                             .method("nStatusCode", &Dorv2Response::nStatusCode)
                                             .method("cStatusDescription", &Dorv2Response::cStatusDescription)
                                             .method("cReferenceNumber", &Dorv2Response::cReferenceNumber)};

// Binds no member of its own, because the struct adds none to the base record.
const platform::ClassRegistrar kSessionStatus{
    platform::ClassDef("Dorv2SessionStatusResponse").inherits("Dorv2Response").creates([] {
      return std::make_shared<Dorv2SessionStatusResponse>();
    })};

const platform::ClassRegistrar kSessionInvoice{
    platform::ClassDef("Dorv2SessionInvoice")
        .inherits("Dorv2Response")
        .creates([] { return std::make_shared<Dorv2SessionInvoice>(); })
        .method("cInvoiceHash", &Dorv2SessionInvoice::cInvoiceHash)
        .method("cDorvNumber", &Dorv2SessionInvoice::cDorvNumber)
        .method("cInvoicingDate", &Dorv2SessionInvoice::cInvoicingDate)
        .method("cInvoiceNumber", &Dorv2SessionInvoice::cInvoiceNumber)};

}  // namespace

}  // namespace dorv
