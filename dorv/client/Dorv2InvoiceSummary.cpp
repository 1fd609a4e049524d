// The listing entry as expressions reach it.
#include "dorv/client/Dorv2InvoiceSummary.h"

#include <memory>

#include "platform/expr/ClassRegistry.h"

namespace dorv {

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Dorv2InvoiceSummary")
        .creates([] { return std::make_shared<Dorv2InvoiceSummary>(); })
        .method("cInvoiceHash", &Dorv2InvoiceSummary::cInvoiceHash)
        .method("cInvoicingDate", &Dorv2InvoiceSummary::cInvoicingDate)
        .method("cDorvNumber", &Dorv2InvoiceSummary::cDorvNumber)
        .method("cSchemaVersion", &Dorv2InvoiceSummary::cSchemaVersion)};

}  // namespace

}  // namespace dorv
