// The JPK files (outside the system): nowy makes the file of a kind ("JPK_PKPIR") for a period; a JPK
// XML file is read back as the import's field-value list.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/expr/Port.h"

namespace platform::ports::JPK {

inline constexpr std::string_view klasa = "JPK";

inline const ClassMethodPort<void(std::string rodzaj, Date od, Date doDnia)> nowy{klasa, "nowy"};
// A reader of the JPK XML file; nothing for a file it does not read (cicho: no message then).
inline const ClassMethodPort<std::shared_ptr<Object>(std::string plik, bool cicho)> wczytajZPliku{
    klasa, "wczytajZPliku"};
// The reader's documents: an array of documents, each an array of {IMPORT field name, value} pairs;
// NIL, an empty array or 0 when it holds none.
inline const InstanceMethodPort<Value()> importuj{klasa, "importuj"};

}  // namespace platform::ports::JPK
