// The tab group and its pages.
#include "platform/ui/GRUPAZAKLADEK.h"

#include <algorithm>
#include <ostream>

#include "platform/ui/UiError.h"

namespace platform {

Zakladka::Zakladka(Control& parent, std::string caption, std::function<bool()> state)
    : Control(&parent, {0, 0}, parent.size()), state_(std::move(state)) {
  setCaption(std::move(caption));
  create();
}

GRUPAZAKLADEK::GRUPAZAKLADEK(Control& parent, Point position, Size size) : Control(&parent, position, size) {}

Zakladka& GRUPAZAKLADEK::dodaj(std::string caption, std::function<bool()> state) {
  Zakladka& tab = add<Zakladka>(std::move(caption), std::move(state));
  zakladka.append(&tab);
  if (active_ == 0) active_ = 1;
  return tab;
}

void GRUPAZAKLADEK::ustawAktywna(int tab) {
  if (tab < 1 || tab > zakladka.size()) throw UiError("Brak zakładki numer " + std::to_string(tab));
  active_ = tab;
  notifyChanged();
  if (tabActivate) tabActivate(tab);
}

void GRUPAZAKLADEK::dostosuj() {
  constexpr int kMargines = 2;
  Size rozmiar = currentSize();
  for (int i = 1; i <= zakladka.size(); ++i) {
    for (const auto& c : zakladka[i]->children()) {
      rozmiar.width = std::max(rozmiar.width, c->position().x + c->currentSize().width + kMargines);
      rozmiar.height = std::max(rozmiar.height, c->position().y + c->currentSize().height + kMargines);
    }
  }
  setSize(rozmiar);
  for (int i = 1; i <= zakladka.size(); ++i) zakladka[i]->setSize(rozmiar);
}

void GRUPAZAKLADEK::describeOwn(std::ostream& out) const { out << " aktywna " << active_; }

}  // namespace platform
