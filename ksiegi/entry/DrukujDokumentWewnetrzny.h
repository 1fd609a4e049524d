// The printout of the document open in the entry editor, as the form holds it (saved or not): its
// header fields, its VAT amounts by rate and its tax-book columns or lump-sum rates.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Slots.h"

namespace ksiegi {

class PoleZlozone;

// Pole: the editor's numbered fields. False when the printout could not be made (the user was told).
bool DrukujDokumentWewnetrzny(bool lRyczalt, const platform::Slots<platform::Control>& Pole,
                              const PoleZlozone& PoleStawekVAT, const PoleZlozone& PoleKolumn);

}  // namespace ksiegi
