// The tax book's numbering as the journal reaches it by name: a context in which month after month of
// builds carries the running number on, and the build of one period (writing the persistent numbers
// PKPIR of DZIENNIK when the company keeps them), which leaves its work table selected.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/expr/Port.h"

namespace ksiegi::ports::PodatkowaKsiegaPrzychodowIRozchodow {

inline constexpr std::string_view klasa = "PodatkowaKsiegaPrzychodowIRozchodow";

inline const platform::ClassMethodPort<void()> rozpocznijKontekst{klasa, "rozpocznijKontekst"};
// The first and last day and the sub-register (none: all); the work area of the built table.
inline const platform::ClassMethodPort<int(platform::Date od, platform::Date doDnia,
                                           std::optional<int> ewidencja)>
    otworz{klasa, "otworz"};
inline const platform::ClassMethodPort<void()> zakonczKontekst{klasa, "zakonczKontekst"};

}  // namespace ksiegi::ports::PodatkowaKsiegaPrzychodowIRozchodow
