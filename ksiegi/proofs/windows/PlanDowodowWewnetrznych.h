// The list of the accounting year's internal proofs (DW) with the items of the proof under the cursor,
// and its actions: new, clone (into this or a later year), preview, edit, print, post, change of the
// posting state, delete.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/PlanPodwojny.h"

namespace ksiegi {

class EdycjaWpisu;
class PasywnaPrzegladarkaDowodowWewnetrznych;

class PlanDowodowWewnetrznych : public platform::PlanPodwojny {
 public:
  std::string className() const override { return "PlanDowodowWewnetrznych"; }
  // False when the window could not be built.
  bool init(platform::Window* parent = nullptr);

  // The titles are the list's own unless given.
  void nowy(const std::string& title = {}) override;
  void podglad();
  void Edytuj(const std::string& title = {}) override;
  // Without a year the user chooses the accounting year or a later one that has data.
  void klonuj(const std::string& title = {}) override { klonujDoRoku(std::nullopt, title); }
  void klonujDoRoku(std::optional<int> rok, const std::string& title = {});
  // The entry editor it opened, shown; nullptr when nothing opened.
  EdycjaWpisu* ksieguj();
  void usun();
  void zmienStanKsiegowania(bool pytaj = true);
  // The current proof, or the list, through the printer set-up; plikPdf given: written there instead.
  bool drukujDowod(const std::string& plikPdf = {});
  bool drukuj();
  void itemSelected();

  PasywnaPrzegladarkaDowodowWewnetrznych& pozycje() const { return *pozycje_; }

 private:
  PasywnaPrzegladarkaDowodowWewnetrznych* pozycje_ = nullptr;
};

}  // namespace ksiegi
