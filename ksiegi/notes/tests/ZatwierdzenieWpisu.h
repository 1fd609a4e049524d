// The entry editor a note or a proof opens to be posted, read and confirmed as the user does.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleWpisu.h"
#include "platform/core/Text.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Field.h"

namespace ksiegi::testy {

inline std::string pole(EdycjaWpisu& e, PoleWpisu::Numer p) {
  return platform::AllTrim(e.Pole[p]->PobierzDana().toText());
}

// Completes the document as the user does (its book account) and confirms the entry editor; by
// default it is saved and the offer to post it at once is declined.
inline bool zatwierdz(EdycjaWpisu& e, std::vector<platform::ScriptedDialogs::Step> kroki = {
                                          {platform::DialogKind::Pytanie,
                                           "Czy chcesz od razu zaksięgować dokument?", false}}) {
  e.Pole.get<platform::Field>(PoleWpisu::Konto).enter("201");
  platform::ScriptedDialogs dialogi(std::move(kroki));
  return e.Ok();
}

}  // namespace ksiegi::testy
