// The main window's frame drawn in the dark colour scheme: the front end draws it, and through it the
// title bars and backgrounds of the windows inside it, dark.
#pragma once

namespace platform {

void UstawCiemnaRamke(bool ciemna);
bool CiemnaRamka();

}  // namespace platform
