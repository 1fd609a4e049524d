// The "Pomiń" and "Usuń" buttons an import walk gives the entry editor: each asks once, closes the
// editor unsaved and runs the import's block, which skips or deletes the staged row.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace ksiegi {

namespace {

platform::PrzyciskZIkona& przycisk(EdycjaWpisu& okno, const std::string& napis, int ikona) {
  const platform::Button* ostatni = okno.Przycisk.size() > 0 ? okno.Przycisk[okno.Przycisk.size()] : nullptr;
  const int x = ostatni ? ostatni->position().x + 110 : 10;
  auto& p = okno.drawingArea().add<platform::PrzyciskZIkona>(platform::Point{x, 10}, platform::Size{100, 25},
                                                             napis, ikona);
  okno.Przycisk.append(&p);
  okno.organizujPrzyciski();
  return p;
}

// The window goes before the block runs: the block must not touch the editor.
bool zakoncz(EdycjaWpisu& okno, const std::string& pytanie, const std::function<void()>& blok) {
  if (!platform::Pytanie(pytanie)) return false;
  const std::function<void()> kopia = blok;
  okno.destroy();
  if (kopia) kopia();
  return false;
}

}  // namespace

EdycjaWpisu& EdycjaWpisu::naPomin(std::function<void()> blok) {
  bNaPomin = std::move(blok);
  if (!oPomin) {
    oPomin = &przycisk(*this, "Pomiń", 131);
    oPomin->activate = [this] { pomin(); };
  }
  return *this;
}

EdycjaWpisu& EdycjaWpisu::naUsun(std::function<void()> blok) {
  bNaUsun = std::move(blok);
  if (!oUsun) {
    oUsun = &przycisk(*this, "Usuń", 12);
    oUsun->activate = [this] { usun(); };
  }
  return *this;
}

bool EdycjaWpisu::pomin() { return zakoncz(*this, "Czy chcesz pominąć dokument?", bNaPomin); }
bool EdycjaWpisu::usun() { return zakoncz(*this, "Czy chcesz usunąć dokument?", bNaUsun); }

}  // namespace ksiegi
