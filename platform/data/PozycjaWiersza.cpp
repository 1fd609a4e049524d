// Row positions under a caller's SQL condition.
#include "platform/data/PozycjaWiersza.h"

#include "platform/data/Areas.h"
#include "platform/data/WorkArea.h"

namespace platform {

long long OrdKeyNo(std::string_view sqlCondition) { return data::SelectedArea().ordKeyNo(sqlCondition); }

}  // namespace platform
