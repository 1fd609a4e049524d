// The list of duplicate documents: the documents of the accounting year (posted and being entered) that
// look entered twice, each listed with its duplicates (of this year or the one before) as one group in
// the window's own work table DUPLIKDOK, which no other window or user sees. The bookkeeper marks a
// duplicate as checked (ZDUPLDOK of the document), shows only unchecked or checked ones, previews, edits,
// deletes or un-posts the document of a row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ksiegi/lists/PlanDokumentu.h"

namespace platform {
class PoleZwijane;
}

namespace ksiegi {

class PlanDuplikatow : public PlanDokumentu {
 public:
  std::string className() const override { return "PlanDuplikatow"; }

  bool init(platform::Window* parent = nullptr);
  // Rebuilds the list; naPoczatek: on the first row, else back on the row it stood on.
  void generuj(bool naPoczatek);
  void edytuj();
  void usun();
  void podglad();
  void ustawFiltr();
  void aktualizujFiltr(std::optional<bool> zaznacznik = {}, std::optional<bool> filtr = {});
  void zmienStatusSprawdzenia();
  void zmianaStatusu();
  void setInputFocus() override;  // the list follows only its own rebuilds
  void drawingAreaResize(platform::Size size) override;
  void inne(platform::Control& przycisk);
  void odksiegujZaksiegowany();

  bool Filtr = false;       // the ZDUPLDOK value filtered on
  bool Zaznacznik = false;  // the filter is on
  platform::PoleZwijane* oStatus = nullptr;

 private:
  podstawy::StawkiRyczaltu aStawka{};
};

}  // namespace ksiegi
