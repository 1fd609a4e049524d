// The button frame of the list windows: buttons added with caption, icon, help topic and action,
// then laid out in rows.
#pragma once

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Slots.h"

namespace platform {

class Button;
class PrzyciskZIkona;

class RAMKAPRZYCISKOW : public Control {
 public:
  explicit RAMKAPRZYCISKOW(Control& parent, Point position = {5, 5}, std::optional<Size> size = {});
  std::string className() const override { return "RAMKAPRZYCISKOW"; }

  int dlugoscPrzycisku = 110;                    // button length, changeable before buttons are added
  int odlegloscPomiedzyPrzyciskamiPozioma = 10;  // horizontal gap
  int odlegloscPomiedzyPrzyciskamiPionowa = 5;   // vertical gap

  PrzyciskZIkona& dodaj(std::string caption, int icon, int helpTopic, Block action);
  // Lays the buttons out, perRow in a row, the first row on top.
  void rozmiesc(int perRow);
  Slots<Button> przyciski;
};

}  // namespace platform
