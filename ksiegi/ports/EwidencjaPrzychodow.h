// The lump-sum income register builder as the other deliverables reach it by name: the income of a
// period as one amount.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/expr/Port.h"

namespace ksiegi::ports::EwidencjaPrzychodow {

inline constexpr std::string_view klasa = "EwidencjaPrzychodow";

// The register of the period built in the year of its first day and summed over the partners' rate
// columns. rekordWspolnika: one partner's register (default 0, all); zNajmemPrywatnym false leaves out
// rows on private-rental accounts; sumaZwykla false leaves out rows with N_ZDROW and counts ZDROW_WSP;
// the last argument is handed on to the build.
inline const platform::ClassMethodPort<platform::Decimal(
    const platform::Date& od, const platform::Date& do_, std::optional<long long> rekordWspolnika,
    std::optional<bool> zNajmemPrywatnym, std::optional<bool> sumaZwykla, platform::Value dalej)>
    przychodZaOkres{klasa, "przychodZaOkres"};

}  // namespace ksiegi::ports::EwidencjaPrzychodow
