// The scheduled task editor: switches one of the server's tasks (a row of ZADANIA) on or off and sets
// the time of day it starts at. It changes the task it was opened for only: a task without a row, or
// one another station holds, is told and nothing is written.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ui/OknoModalne.h"

namespace platform {
class Field;
}

namespace serwer {

class EdycjaZadania : public platform::OknoModalne {
 public:
  explicit EdycjaZadania(const std::string& nazwa);
  std::string className() const override { return "EdycjaZadania"; }
  // The editor of the task, nullptr for a blank name (no window is built).
  static std::shared_ptr<EdycjaZadania> Otworz(const std::string& nazwa);

  bool PolaWypelnione();
  bool Zapisz();
  void Anuluj();
  void Wypelnij();

  enum PoleZadania : int { kZadanie = 1, kAktywne, kCzas, kOstatnio, kPolZadania };
  platform::Field* Pole(PoleZadania pole) const { return aPole[pole]; }

 private:
  std::string cZadanie;
  std::array<platform::Field*, kPolZadania> aPole{};
};

}  // namespace serwer
