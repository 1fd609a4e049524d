// The listing entry as expressions reach it.
#include "dorv/client/Dorv2InvoiceSummary.h"

#include <memory>

#include "dorv/ports/Dorv.h"
#include "platform/expr/ClassRegistry.h"

namespace dorv {

namespace {

// Registers the listing entry so that expressions can create it and reach its four texts. The
// member names come from the constants in ports::Dorv2InvoiceSummary, so a name changed there
// changes here too, while the class name is a literal.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Dorv2InvoiceSummary")
        .creates([] { return std::make_shared<Dorv2InvoiceSummary>(); })
        .method(ports::Dorv2InvoiceSummary::cInvoiceHash, &Dorv2InvoiceSummary::cInvoiceHash)
        .method(ports::Dorv2InvoiceSummary::cInvoicingDate, &Dorv2InvoiceSummary::cInvoicingDate)
        .method(ports::Dorv2InvoiceSummary::cDorvNumber, &Dorv2InvoiceSummary::cDorvNumber)
        .method(ports::Dorv2InvoiceSummary::cSchemaVersion, &Dorv2InvoiceSummary::cSchemaVersion)};

}  // namespace

}  // namespace dorv
