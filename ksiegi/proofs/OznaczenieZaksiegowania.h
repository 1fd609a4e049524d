// The posting mark of a document (its STAN set to 1), shared by the documents posted through the entry
// editor: it is set inside the entry's own save transaction, on the row found again by its key and held
// under its lock, so a document posted, deleted or held meanwhile refuses the entry; given the row as the
// posting read it, one changed meanwhile refuses it too.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/DataLayer.h"
#include "platform/data/OdczytanyRekord.h"

namespace ksiegi {

// What the user is told when the mark is refused, in the document's own words.
struct OdmowaZaksiegowania {
  std::string usuniety;      // another user deleted the document
  std::string uzywany;       // another user holds it
  std::string zaksiegowany;  // it is posted already
  std::string zmieniony;     // it changed since the entry was filled from it
};

// Marks posted the row of tabela that warunek (with its parametry) finds; false, the user told why, when
// it is gone, held, posted already, or changed since the entry was filled from it (odczytany).
bool oznaczZaksiegowany(std::string_view tabela, const platform::Column& stan, std::string_view warunek,
                        const platform::Params& parametry, const OdmowaZaksiegowania& odmowa,
                        const platform::OdczytanyRekord& odczytany);

}  // namespace ksiegi
