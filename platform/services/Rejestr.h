// The registry values the suite's programs read (an outside program's installation folder), kept for
// the user in a settings file of ours, Rejestr.ini beside the printer set-up: a section per key named
// with its root ("HKEY_CURRENT_USER\Software\Vorlen 2017"), an entry per value ("InstPath=/opt/rok").
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The value; empty when the file, the key or the value is missing. Names are matched without regard to
// case, as the registry matches them.
std::string QUERYREGISTRY(std::string_view korzen, std::string_view klucz, std::string_view nazwa);

}  // namespace platform
