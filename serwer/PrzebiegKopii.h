// What the backup and the restore run share: init tells the run its condition, a refusal (cBlad), the
// data folder and the archive's description; uruchom is init, the run and destroy; the run ends with
// the user told how it went.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Value.h"

namespace serwer {

class PrzebiegKopii : public platform::Object {
 public:
  virtual void init() {}
  virtual void poZakonczeniu() {}
  virtual void destroy() {}

  // "" when the run ended well, else the Polish message (also shown).
  virtual std::string wykonaj(const std::string& plik) = 0;
  // init, wykonaj, destroy: what creating the class by its name does.
  std::string uruchom(const std::string& plik);

  std::function<bool()> bWarunek;
  std::string cBlad;
  std::string cKatalogArchiwizacji;  // the root data folder; the backup's with the mask "*.*"
  std::string cOpis;

 protected:
  // Shows the note when wynik is "", else wynik as a failure; answers wynik.
  static std::string Zakoncz(std::string wynik, const std::string& powodzenie);
};

}  // namespace serwer
