// The JPK converter (outside the system): a JPK file in its CSV form made into JPK XML.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/expr/Port.h"

namespace platform::ports::KonwersjaJPK {

inline constexpr std::string_view klasa = "KonwersjaJPK";

// The path of a new JPK XML file made of the CSV file (the caller deletes it); nothing when the file
// is no JPK CSV.
inline const ClassMethodPort<std::optional<std::string>(std::string plik)> CSVNaXML{klasa, "CSVNaXML"};

}  // namespace platform::ports::KonwersjaJPK
