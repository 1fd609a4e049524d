// The dark frame of the main window.
#include "platform/ui/CiemnaRamka.h"

#include "platform/services/FrontEnd.h"
#include "platform/ui/MainWindow.h"

namespace platform {

namespace {
bool gCiemna = false;
}  // namespace

void UstawCiemnaRamke(bool ciemna) {
  gCiemna = ciemna;
  // The front end draws the main window's bar and frame anew.
  FrontEnd::current()->menuChanged(GOkno());
}

bool CiemnaRamka() { return gCiemna; }

}  // namespace platform
