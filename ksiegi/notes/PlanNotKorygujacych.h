// The list of the accounting year's correction notes (NOTY) and its actions: new, clone, edit, print
// the note, print the list, delete.
#pragma once

#include <string>

#include "platform/ui/Plan.h"

namespace ksiegi {

class PlanNotKorygujacych : public platform::Plan {
 public:
  std::string className() const override { return "PlanNotKorygujacych"; }
  // False when the window could not be built.
  bool init(platform::Window* parent = nullptr);

  // The titles are the list's own unless given.
  void nowy(const std::string& title = {}) override;
  void Edytuj(const std::string& title = {}) override;
  void klonuj(const std::string& title = {}) override;
  void usun();
  // The current note, or the list, through the printer set-up; plikPdf given: written there instead.
  bool drukujn(const std::string& plikPdf = {});
  bool drukuj();
};

}  // namespace ksiegi
