// The INVOIC XML reader (outside the system): one invoice of an XML file whose root element is
// "Document-Invoice", as the import's pairs.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/expr/Port.h"

namespace platform::ports::INVOIC_XML {

inline constexpr std::string_view klasa = "INVOIC_XML";

// An array of {IMPORT field name, value} pairs; NIL, an empty array or 0 when the file holds none.
inline const ClassMethodPort<Value(std::string plik)> importuj{klasa, "importuj"};

}  // namespace platform::ports::INVOIC_XML
