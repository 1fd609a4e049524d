// Row positions under a caller's SQL condition.
#include "platform/data/PozycjaWiersza.h"

#include "platform/data/Areas.h"
#include "platform/data/WorkArea.h"

namespace platform {

long long OrdKeyNo(std::string_view sqlCondition) { return data::SelectedArea().ordKeyNo(sqlCondition); }

std::optional<KrokWiersza> OstatniKrok() {
  bool wstecz = false;
  const long long z = data::SelectedArea().stepFrom(wstecz);
  if (z == 0) return std::nullopt;
  return KrokWiersza{z, wstecz};
}

void WierszyStrony(int wierszy) { data::SelectedArea().setFirstBatch(wierszy); }

}  // namespace platform
