// A row as an area read it, to learn after RecLock has read it again whether another user changed it
// meanwhile (a list's stale row, an editor's form loaded long ago).
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// The selected area's current row as it has read it, each cell in its column order (ID included); a cell
// a walk has not read yet (it reads only the columns asked for) is left out, not read now.
using OdczytanyRekord = std::vector<std::optional<Value>>;
OdczytanyRekord OdczytajRekord();
// The selected area's current row differs from `odczytany` (of the same row, earlier) in a cell that holds.
bool RekordZmieniony(const OdczytanyRekord& odczytany);

}  // namespace platform
