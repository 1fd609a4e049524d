// The list-window base.
#include "platform/ui/Plan.h"

#include <algorithm>

#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace platform {

Plan::Plan() : Window(nullptr, {600, 400}, {}) {}

Plan::~Plan() = default;

bool Plan::init(Window* parent, Size size, std::string title, std::optional<int> distance, int windowNumber) {
  setSize(size);
  drawingArea().setSize(size);
  setTitle(std::move(title));
  Odleglosc = distance.value_or(kDomyslnaOdleglosc);
  windowNumber_ = windowNumber;
  create();
  return true;
}

OknoEdycji* Plan::otworzEdytor(const KlasaOknaEdycji& klasa, const std::string& title, long long recNo) {
  if (!klasa) return nullptr;
  auto editor = klasa(title, WorkSpace, recNo, Przegladarka);
  if (!editor || editor->isDestroyed()) return nullptr;
  OknoEdycji& shown = GOkno().adopt(std::move(editor));
  shown.show();
  return &shown;
}

bool Plan::utworzPrzegladarkeRoku(const std::string& tabela) {
  cTabela = tabela;
  Przegladarka = &drawingArea().add<PROSTAPRZEGLADARKA>(
      this, Point{5, 105}, std::nullopt, tabela,
      XqlParse("SELECT * FROM " + tabela + " WHERE ROK = {1}", {host().RokKsiegowy}));
  Przegladarka->Wiersze = 2;
  Przegladarka->create();
  WorkSpace = Przegladarka->workArea();
  return WorkSpace > 0;
}

bool Plan::naWierszu() const {
  Wybierz(WorkSpace);
  return WorkSpace > 0 && !Eof() && RecNo() != 0;
}

void Plan::Edytuj(const std::string& title) {
  KontekstZbioru keep;
  Wybierz(WorkSpace);
  if (WorkSpace == 0 || Eof() || RecNo() == 0) {
    Powiadomienie("Brak pozycji do edycji.");
    return;
  }
  otworzEdytor(oOknoEdycji, title, RecNo());
}

void Plan::nowy(const std::string& title) { otworzEdytor(oOknoNowego ? oOknoNowego : oOknoEdycji, title, 0); }

void Plan::klonuj(const std::string& title) {
  KontekstZbioru keep;
  Wybierz(WorkSpace);
  if (WorkSpace == 0 || Eof() || RecNo() == 0) {
    Powiadomienie("Brak pozycji do skopiowania.");
    return;
  }
  const KlasaOknaEdycji& klasa = oOknoNowego ? oOknoNowego : oOknoEdycji;
  if (!klasa) return;
  auto editor = klasa(title, WorkSpace, RecNo(), Przegladarka);
  if (!editor || editor->isDestroyed()) return;
  editor->jakoNowy();
  OknoEdycji& shown = GOkno().adopt(std::move(editor));
  shown.show();
}

void Plan::otworzOpcje() {
  if (!cOpcje.empty()) OKNOEDYCJIOPCJI::Stworz(cOpcje);
}

void Plan::setInputFocus() { Window::setInputFocus(); }

void Plan::drawingAreaResize(Size size) {
  setSize(size);
  drawingArea().setSize(size);
  // A browser made with no size of its own fills the window from where it stands, leaving Odleglosc
  // free above it for the window's own controls.
  if (Przegladarka && (!Przegladarka->size() || Przegladarka == ulozona_)) {
    const Point at = Przegladarka->position();
    Przegladarka->setSize({std::max(0, size.width - 2 * at.x), std::max(0, size.height - at.y - Odleglosc)});
    ulozona_ = Przegladarka;
  }
}

void Plan::destroy() {
  Window::destroy();
  if (Przegladarka) Przegladarka->close();
}

}  // namespace platform
