// The list of the accounting year's notes (NKS) with the items of the note under the cursor, and its
// actions: new, clone, edit, post, print, change of the posting state, delete. Posting opens the entry
// editor filled through its typed setters; the note is marked posted inside the document's own save
// transaction, found by its key, so a note posted, deleted or held meanwhile refuses the document and
// two editors on one note make one document.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/PlanPodwojny.h"

namespace ksiegi {

class EdycjaWpisu;
class PasywnaPrzegladarkaNotKsiegowych;

class PlanNotKsiegowych : public platform::PlanPodwojny {
 public:
  std::string className() const override { return "PlanNotKsiegowych"; }
  // False when the window could not be built.
  bool init(platform::Window* parent = nullptr);

  // The titles are the list's own unless given.
  void nowy(const std::string& title = {}) override;
  void edytuj();
  void klonuj(const std::string& title = {}) override;
  // The entry editor it opened, shown; nullptr when nothing opened.
  EdycjaWpisu* ksieguj();
  void usun();
  // The current note through the printer set-up; plikPdf given: written there instead.
  bool drukuj(const std::string& plikPdf = {});
  void zmienStanKsiegowania(bool pytaj = true);

  PasywnaPrzegladarkaNotKsiegowych& pozycje() const { return *pozycje_; }
  void destroy() override;

 private:
  PasywnaPrzegladarkaNotKsiegowych* pozycje_ = nullptr;
  std::shared_ptr<bool> otwarta_ = std::make_shared<bool>(true);  // for the entry editors it opened
};

}  // namespace ksiegi
