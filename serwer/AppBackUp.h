// The backup run of the application: after init the subclass has told it the condition of the run, a
// refusal (cBlad), what to archive and the archive's description; the run then makes the archive
// (ArchiwumKopii.h) of the company's data, tells the user how it went and reports a copy as made only
// when its file is whole.
#pragma once

#include <string>

#include "serwer/PrzebiegKopii.h"

namespace serwer {

class AppBackUp : public PrzebiegKopii {
 public:
  virtual void przedRozpoczeciem() {}

  // cBlad, then the condition; the before-step; the archive written to plik; poZakonczeniu. "" when the
  // copy is whole, else the Polish message (also shown).
  std::string wykonaj(const std::string& plik) override;
};

// The company's identifier, kept in its root data folder ("Identyfikator"), made on first need: a
// restore takes only a copy of the same company, or any into a folder without one.
std::string IdentyfikatorFirmy(const std::string& root, bool utworz);

}  // namespace serwer
