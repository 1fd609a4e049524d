// Group totals under a caller's SQL condition.
#include "platform/data/SumyGrupami.h"

#include "platform/data/Areas.h"
#include "platform/data/WorkArea.h"

namespace platform {

// Forwards a request for group totals to the selected work area, which builds the SQL.
std::vector<std::vector<Value>> SumujGrupami(std::string_view sqlCondition,
                                             const std::vector<std::string>& grupy,
                                             const std::vector<std::string>& sumy) {
  // Writes the area's pending changes first; empty grupy gives one total row, or none if nothing
  // passes.
  return data::SelectedArea().groupSums(sqlCondition, grupy, sumy);
}

}  // namespace platform
