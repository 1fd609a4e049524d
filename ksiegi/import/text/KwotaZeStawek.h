// The gross of a staged document its file gives none of: what the readers share.
#pragma once

namespace ksiegi {

class PlanImportowania;

// On the row being staged: when its gross is 0, the nets of its rates (exempt, not subject and without
// deduction left out) with their VAT.
void uzupelnijKwoteZeStawek(PlanImportowania& okno);

}  // namespace ksiegi
