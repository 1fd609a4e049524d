// The base of the import option pages: each edits some of the entry and import options, reads them
// from Ustawienia.ini when loaded and stores only what its user changed since then, so that what other
// users of the company stored meanwhile (on this page or another) survives.
#pragma once

#include <string>

#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/ui/OpcjeCustom.h"

namespace ksiegi {

class StronaOpcjiWpisu : public platform::OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  std::string scope() const override { return "USTAW"; }

 protected:
  // The options as read from the file; afterwards as last stored.
  const OpcjeWpisu& wczytajOpcje();
  // Stores the changes of `zmienione` against the options loaded; a failure is told to the user and
  // answers false.
  bool zapiszOpcje(const OpcjeWpisu& zmienione);
  const OpcjeWpisu& wczytane() const { return wczytane_; }

 private:
  OpcjeWpisu wczytane_;
};

}  // namespace ksiegi
