// The printout of the sales structure of the VAT register: the month on display, its table of rate
// slots and its totals.
#pragma once

#include "platform/core/Value.h"

namespace ksiegi {

// Prints month `miesiac` of the twelve month tables with its totals (as StrukturaRejestruObliczenia
// holds them) through the user's printer set-up; false when it could not (the user has been told).
bool DrukujStrukture(int miesiac, const platform::Array& tabela, const platform::Array& wartosc);

}  // namespace ksiegi
