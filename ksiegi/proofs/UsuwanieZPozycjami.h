// The deletion of a document with its items (an accounting note, a trip, an internal proof): the
// document's row and its items' rows go together in one transaction, or neither does.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/DataLayer.h"

namespace ksiegi {

// Deletes the current row of obszar and the rows of tabelaPozycji that warunek (with its parametry)
// finds. The user is told of a held row, or of what broke, in the document's words: dokument its name
// in the genitive ("noty księgowej"), uzywany the participle of its gender ("używana"). A row another user
// changed since the list read it (renumbered, say) is not deleted. False when a held row refused it and
// nothing changed; true when the list should be read again.
bool usunZPozycjami(int obszar, std::string_view tabelaPozycji, std::string_view warunek,
                    const platform::Params& parametry, const std::string& dokument, std::string_view uzywany);

}  // namespace ksiegi
