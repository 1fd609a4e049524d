// The hidden entry editors as the posters and the import reach them by name: one saves straight into
// the journal, the other into the documents being entered. Both take the setters of EdycjaWpisu.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ksiegi/ports/EdycjaWpisu.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace ksiegi::ports::EdycjaWpisuDyskretna {

inline constexpr std::string_view klasa = "EdycjaWpisuDyskretna";
inline constexpr std::string_view klasaBezKsiegowania = "EdycjaWpisuDyskretnaBezKsiegowania";

// The editor on that row of that work area (none: a new row), a list window's browser, and the date a
// new document starts from (none: the first day of the accounting month).
using Nowy = platform::ConstructorPort<std::shared_ptr<platform::OknoEdycji>(
    std::optional<std::string> tytul, std::optional<int> obszar, std::optional<long long> rekord,
    std::optional<platform::Value> przegladarka, std::optional<platform::Date> data)>;
inline const Nowy nowy{klasa};
inline const Nowy nowyBezKsiegowania{klasaBezKsiegowania};
// True when the document was saved; false when the checks kept it unsaved (no window is left).
inline const platform::InstanceMethodPort<bool()> zapiszIZamknij{klasa, "zapiszIZamknij"};

}  // namespace ksiegi::ports::EdycjaWpisuDyskretna
