// The options window and its registered groups.
#include "platform/ui/OKNOEDYCJIOPCJI.h"

#include <map>

#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OpcjeCustom.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace platform {

namespace {

std::map<std::string, OKNOEDYCJIOPCJI::Filler, std::less<>>& groups() {
  static std::map<std::string, OKNOEDYCJIOPCJI::Filler, std::less<>> registered;
  return registered;
}

constexpr Size kSize{700, 560};
constexpr int kRowHeight = 30;

}  // namespace

OKNOEDYCJIOPCJI::OKNOEDYCJIOPCJI(std::string title) : Window(nullptr, kSize, std::move(title)) {
  tabs_ = &drawingArea().add<GRUPAZAKLADEK>(Point{5, 45}, Size{kSize.width - 10, kSize.height - 50});
  auto& ok = drawingArea().add<PrzyciskZIkona>(Point{kSize.width - 220, 10}, Size{100, 25}, "OK");
  ok.isDefault = true;
  ok.activate = [this] { Ok(); };
  auto& cancel = drawingArea().add<PrzyciskZIkona>(Point{kSize.width - 110, 10}, Size{100, 25}, "Anuluj");
  cancel.activate = [this] { Anuluj(); };
}

Control& OKNOEDYCJIOPCJI::tab(std::string caption) { return tabs_->dodaj(std::move(caption)); }

void OKNOEDYCJIOPCJI::prepare(OpcjeCustom& page, int count) {
  pages_.push_back(&page);
  int nY = std::max(count, 1) * kRowHeight;
  page.setSize({kSize.width - 10, nY + kRowHeight});
  page.tworzPola(nY);
  page.wczytaj();
}

bool OKNOEDYCJIOPCJI::Ok() {
  focus(nullptr);
  for (OpcjeCustom* page : pages_) {
    if (!page->poprawnie()) return false;
  }
  for (OpcjeCustom* page : pages_) {
    if (!page->zapisz()) return false;
  }
  destroy();
  return true;
}

void OKNOEDYCJIOPCJI::zarejestrujGrupe(std::string group, Filler filler) {
  groups()[std::move(group)] = std::move(filler);
}

std::unique_ptr<OKNOEDYCJIOPCJI> OKNOEDYCJIOPCJI::utworz(std::string_view group) {
  auto it = groups().find(group);
  if (it == groups().end()) {
    Niepowodzenie("Brak grupy opcji „" + std::string(group) + "”.");
    return nullptr;
  }
  auto window = std::make_unique<OKNOEDYCJIOPCJI>("Opcje: " + std::string(group));
  it->second(*window);
  return window;
}

OKNOEDYCJIOPCJI* OKNOEDYCJIOPCJI::Stworz(std::string_view group) {
  auto window = utworz(group);
  if (!window) return nullptr;
  OKNOEDYCJIOPCJI& shown = GOkno().adopt(std::move(window));
  shown.show();
  return &shown;
}

}  // namespace platform
