// The hidden entry editors as the posters and the import reach them by name: one saves straight into
// the journal, the other into the documents being entered. Both take the setters of EdycjaWpisu.
#pragma once

#include <string_view>

#include "ksiegi/ports/EdycjaWpisu.h"

namespace ksiegi::ports::EdycjaWpisuDyskretna {

inline constexpr std::string_view klasa = "EdycjaWpisuDyskretna";
inline constexpr std::string_view klasaBezKsiegowania = "EdycjaWpisuDyskretnaBezKsiegowania";

inline const EdycjaWpisu::Nowy nowy{klasa};
inline const EdycjaWpisu::Nowy nowyBezKsiegowania{klasaBezKsiegowania};
// True when the document was saved; false when the checks kept it unsaved (no window is left).
inline const platform::InstanceMethodPort<bool()> zapiszIZamknij{klasa, "zapiszIZamknij"};

}  // namespace ksiegi::ports::EdycjaWpisuDyskretna
