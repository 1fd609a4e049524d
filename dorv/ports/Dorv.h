// What the other deliverables reach in Dorv by name, as the document import calls it: the e-invoice
// client (its export of a date range, the download of one invoice and the entries of an export's
// list) and the module's invoice files (a received file read into its schema class, the system number
// a file kept by number is named after).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/expr/Port.h"

namespace dorv::ports::Dorv {

inline constexpr std::string_view klasa = "Dorv";

// The one client (oDorv2Api); nothing before the module starts.
inline const platform::ClassMethodPort<std::shared_ptr<platform::Object>()> oDorv2Api{klasa, "oDorv2Api"};
// The invoice file in the object of its schema class; nothing for a file that is no invoice of a known
// schema, and after a Polish message for one that cannot be read.
inline const platform::ClassMethodPort<std::shared_ptr<platform::Object>(std::string sciezka,
                                                                         std::optional<bool> cicho)>
    wczytajZPliku{klasa, "wczytajZPliku"};
// The system number a file is named after ("<NIP>-<YYYYMMDD>-<rest>.xml"); nothing for any other name.
inline const platform::ClassMethodPort<std::optional<std::string>(std::string sciezka)> parsujNazwePliku{
    klasa, "parsujNazwePliku"};

}  // namespace dorv::ports::Dorv

namespace dorv::ports::Dorv2Api {

inline constexpr std::string_view klasa = "Dorv2Api";

// Subject "Subject1" (sales) or "Subject2" (purchases): the invoices of the range, each file in the
// data folder's "Dorv" named by its system number; nothing after a failure.
inline const platform::InstanceMethodPort<std::optional<std::vector<std::shared_ptr<platform::Object>>>(
    std::string podmiot, platform::Date od, platform::Date doDnia)>
    InvoicesExport{klasa, "InvoicesExport"};
// One invoice's XML by its system number; nothing after a failure.
inline const platform::InstanceMethodPort<std::optional<std::string>(std::string numer)> GetInvoice{
    klasa, "GetInvoice"};

}  // namespace dorv::ports::Dorv2Api

namespace dorv::ports::Dorv2InvoiceSummary {

inline constexpr std::string_view klasa = "Dorv2InvoiceSummary";

// One entry of an export's list.
inline const platform::InstanceMethodPort<std::string()> cInvoiceHash{klasa, "cInvoiceHash"};
inline const platform::InstanceMethodPort<std::string()> cInvoicingDate{klasa, "cInvoicingDate"};
inline const platform::InstanceMethodPort<std::string()> cDorvNumber{klasa, "cDorvNumber"};
inline const platform::InstanceMethodPort<std::string()> cSchemaVersion{klasa, "cSchemaVersion"};

}  // namespace dorv::ports::Dorv2InvoiceSummary
