// The deletion of a side register's selected row: refused deletions are told with their reason.
#pragma once

namespace ksiegi {

// Deletes the current row of the selected area; when another user holds it, deleted it already or changed
// it since the area read it, tells the user why and answers false.
bool UsunWybranaPozycje();

}  // namespace ksiegi
