// The button frame.
#include "platform/ui/RAMKAPRZYCISKOW.h"

#include <algorithm>

#include "platform/ui/PrzyciskZIkona.h"

namespace platform {

RAMKAPRZYCISKOW::RAMKAPRZYCISKOW(Control& parent, Point position, std::optional<Size> size)
    : Control(&parent, position, size) {}

PrzyciskZIkona& RAMKAPRZYCISKOW::dodaj(std::string caption, int icon, int helpTopic, Block action) {
  auto& button = add<PrzyciskZIkona>(Point{}, Size{dlugoscPrzycisku, 25}, std::move(caption), icon);
  button.setHelpTopic(helpTopic);
  button.activate = std::move(action);
  button.create();
  przyciski.append(&button);
  return button;
}

void RAMKAPRZYCISKOW::rozmiesc(int perRow) {
  perRow = std::max(1, perRow);
  const int count = przyciski.size();
  const int rows = (count + perRow - 1) / perRow;
  constexpr int kHeight = 25;
  for (int i = 0; i < count; ++i) {
    const int column = i % perRow;
    const int row = i / perRow;
    przyciski[i + 1]->setPos({column * (dlugoscPrzycisku + odlegloscPomiedzyPrzyciskamiPozioma),
                              (rows - 1 - row) * (kHeight + odlegloscPomiedzyPrzyciskamiPionowa)});
  }
  const int columns = std::min(count, perRow);
  setSize({columns * (dlugoscPrzycisku + odlegloscPomiedzyPrzyciskamiPozioma),
           rows * (kHeight + odlegloscPomiedzyPrzyciskamiPionowa)});
}

}  // namespace platform
