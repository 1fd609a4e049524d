// The posting of an internal proof: the entry editor opened on a new document filled from the proof
// through its typed setters (the proof's special contractor, its number with the company's prefix, the
// total split at the basic rate, its dates, a single item as the description, the rate table as the
// remarks). The proof is marked posted, found by its key, inside the document's own save transaction:
// a proof posted, deleted or held meanwhile refuses the document, and two editors on one proof make one
// document; a proof changed while the editor was open refuses it too, so no proof is marked posted with
// a total its document does not hold. Cancelling the editor leaves the proof as it was.
#pragma once

#include "platform/data/OdczytanyRekord.h"

namespace ksiegi {

class EdycjaWpisu;

// The contractor the postings of proofs are booked on: a contractor's short name holds 20 characters,
// too few for "Księgowanie dowodów wewnętrznych".
inline constexpr const char* kKontrahentDowodowWewnetrznych = "Księg. dow. wewn.";

// Posts the current row of the DW area: the entry editor it opened, shown; nullptr without a current
// proof or for a proof already posted (the user told so).
EdycjaWpisu* KsiegowanieDowoduWewnetrznego(int nWorkArea);
// Marks the proof {year, month, number} posted under its row's lock; false (the user told why) when it
// is gone, held, posted already, or changed since the document was filled from it (odczytany). Run
// inside the document's save transaction.
bool ZaznaczDowodWewnentrzyZaksiegowany(int rok, int miesiac, int numer,
                                        const platform::OdczytanyRekord& odczytany);

}  // namespace ksiegi
