// Opens a company for the host: its root data folder (an empty company made from the data dictionary
// on first use), the backend it lives on, the accounting year and month, and the company record and
// settings (oFirma from FIRMA, oUstawieniaFirmy from USTAW).
#pragma once

#include <ostream>
#include <string>

namespace platform {

struct HostOptions;

// Throws std::runtime_error with a Polish message when the company cannot be opened.
void OpenCompany(const HostOptions& options, std::ostream& out);

}  // namespace platform
