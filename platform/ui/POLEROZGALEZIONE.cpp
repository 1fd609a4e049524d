// The branching list.
#include "platform/ui/POLEROZGALEZIONE.h"

#include <functional>
#include <ostream>

#include "platform/core/Text.h"
#include "platform/ui/UiError.h"

namespace platform {

POLEROZGALEZIONE::POLEROZGALEZIONE(Control& parent, Point position, std::optional<Size> size)
    : Control(&parent, position, size) {}

void POLEROZGALEZIONE::clear() {
  current_ = nullptr;
  items_.clear();
  notifyChanged();
}

POLEROZGALEZIONEITEM& POLEROZGALEZIONE::addItem(std::string text, Value data, POLEROZGALEZIONEITEM* under) {
  auto& lista = under ? under->items : items_;
  lista.push_back(
      std::make_unique<POLEROZGALEZIONEITEM>(POLEROZGALEZIONEITEM{std::move(text), std::move(data), {}}));
  notifyChanged();
  return *lista.back();
}

void POLEROZGALEZIONE::moveTo(POLEROZGALEZIONEITEM* item) {
  current_ = item;
  notifyChanged();
  if (itemMarked) itemMarked();
}

void POLEROZGALEZIONE::selectFirst() {
  if (!items_.empty()) moveTo(items_.front().get());
}

void POLEROZGALEZIONE::mark(std::string_view text) {
  requireOperable();
  std::function<POLEROZGALEZIONEITEM*(const std::vector<std::unique_ptr<POLEROZGALEZIONEITEM>>&)> szukaj =
      [&](const auto& lista) -> POLEROZGALEZIONEITEM* {
    for (const auto& item : lista) {
      if (item->text == text) return item.get();
      if (auto* glebiej = szukaj(item->items)) return glebiej;
    }
    return nullptr;
  };
  POLEROZGALEZIONEITEM* item = szukaj(items_);
  if (!item) throw UiError("Lista nie ma pozycji „" + Shortened(text) + "”");
  moveTo(item);
}

void POLEROZGALEZIONE::open() {
  requireOperable();
  if (current_ && itemSelected) itemSelected();
}

void POLEROZGALEZIONE::describeOwn(std::ostream& out) const {
  if (lAutoRozwin) out << " [rozwinięte]";
  // Under the list's own line, as its children would be.
  size_t wciecie = 2;
  for (const Control* c = parent(); c; c = c->parent()) wciecie += 2;
  std::function<void(const std::vector<std::unique_ptr<POLEROZGALEZIONEITEM>>&, int)> wypisz =
      [&](const auto& lista, int poziom) {
        for (const auto& item : lista) {
          out << '\n'
              << std::string(wciecie + static_cast<size_t>(poziom) * 2, ' ')
              << (item.get() == current_ ? "> " : "- ") << item->text;
          wypisz(item->items, poziom + 1);
        }
      };
  wypisz(items_, 0);
}

}  // namespace platform
