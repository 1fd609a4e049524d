// The e-invoice system as the document import reaches it by name, through the module's client: the
// session made sure of, the invoices of a range of invoicing dates listed, one invoice's XML fetched.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/expr/Port.h"

namespace dorv::ports::DorvImport {

inline constexpr std::string_view klasa = "DorvImport";

// True when the session is (or has just been) authenticated; the client reports its own failures.
inline const platform::ClassMethodPort<bool()> ensureAuthenticated{klasa, "ensureAuthenticated"};
// "Subject1" sales, "Subject2" costs: each invoice's {e-invoice number, invoicing date as the system
// wrote it}; nothing when the listing failed.
inline const platform::ClassMethodPort<std::optional<std::vector<std::array<std::string, 2>>>(
    std::string podmiot, platform::Date od, platform::Date doDnia)>
    InvoicesExport{klasa, "InvoicesExport"};
// The invoice's XML; "" when none was given, nothing when the call failed.
inline const platform::ClassMethodPort<std::optional<std::string>(std::string numer)> GetInvoice{
    klasa, "GetInvoice"};

}  // namespace dorv::ports::DorvImport
