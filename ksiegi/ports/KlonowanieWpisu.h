// What the journal asks of the entry editor when it clones a posted document: a new-document editor
// (EdycjaWpisu::nowy without a work area) loads the row of that work area and record as a new document
// of WPISY (a new UID, no portal id, no e-invoice number or date, the period flags cleared, nothing
// paid unless the whole is settled), so that saving appends it.
#pragma once

#include "ksiegi/ports/EdycjaWpisu.h"
#include "platform/expr/Port.h"

namespace ksiegi::ports::KlonowanieWpisu {

inline const platform::InstanceMethodPort<void(int obszar, long long rekord)> wypelnijDoKlonowania{
    EdycjaWpisu::klasa, "wypelnijDoKlonowania"};

}  // namespace ksiegi::ports::KlonowanieWpisu
