// The questions of the closing of periods as the other deliverables reach them by name: asked before a
// change touches a closed period or a month of suspended business.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/expr/Port.h"

namespace ksiegi::ports::ZamknijOkres {

inline constexpr std::string_view klasa = "ZamknijOkres";

// The user's answer, true to go on; the document's number names it in the question, none gives a
// general sentence.
inline const platform::ClassMethodPort<bool(std::optional<std::string> dokument)> pytanie{klasa, "pytanie"};
inline const platform::ClassMethodPort<bool(std::optional<std::string> dokument)> pytanieZawieszenie{
    klasa, "pytanieZawieszenie"};

}  // namespace ksiegi::ports::ZamknijOkres
