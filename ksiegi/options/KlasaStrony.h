// The registration by name of an option page: its row count, and what the options window sends it.
#pragma once

#include <string_view>

#include "platform/expr/ClassRegistry.h"

namespace ksiegi {

// A page class's ClassDef with Count, wczytaj, poprawnie, zapisz and scope; the page's own methods
// follow in the registration's chain.
template <class Strona>
platform::ClassDef KlasaStrony(std::string_view nazwa) {
  platform::ClassDef klasa(nazwa);
  klasa.classMethod("Count", &Strona::Count)
      .method("wczytaj", [](Strona& strona) { strona.wczytaj(); })
      .method("poprawnie", [](Strona& strona) { return strona.poprawnie(); })
      .method("zapisz", [](Strona& strona) { return strona.zapisz(); })
      .method("scope", [](const Strona& strona) { return strona.scope(); });
  return klasa;
}

}  // namespace ksiegi
