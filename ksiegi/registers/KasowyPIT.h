// What the cash method of income tax takes alike in the tax book and the lump-sum register, of the
// current journal row.
#pragma once

#include <optional>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

// What revenue left unpaid enters on its 730th day `przekazanie`: the settlement value less the payments
// up to the day before (of the row's year `rok`). Payments from that day on enter nothing, so they leave
// the rest as it was; none when nothing is left, or when the document was paid over its value.
std::optional<platform::Decimal> resztaPrzekazania(const platform::Date& przekazanie, int rok);

// The net a sale's payments share: without the not-subject amount when it stays outside the settlement
// (`bezNP`), as the payments' shares of the rates leave it out; the whole net otherwise.
platform::Decimal nettoZaplat(bool bezNP);

}  // namespace ksiegi
