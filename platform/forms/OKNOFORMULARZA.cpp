// The form window.
#include "platform/forms/OKNOFORMULARZA.h"

#include "platform/forms/FormHost.h"

namespace platform {

OKNOFORMULARZA::OKNOFORMULARZA(Window* wlasciciel, Point polozenie, Size rozmiar, std::string tytul)
    : Window(wlasciciel, rozmiar, std::move(tytul)) {
  setPos(polozenie);
}

bool OKNOFORMULARZA::ShowOrDestroy() {
  if (formHost().odmowPokazania) {
    destroy();
    return false;
  }
  show();
  return true;
}

void OKNOFORMULARZA::onCloseBox() {
  if (close)
    close();
  else
    destroy();
}

}  // namespace platform
