// The form frame's life cycle of an open tax form, as the form versions call it: a new form begun, the
// previous form's handlers dropped, the window's size, the frame set up in the window (its update and
// e-declaration buttons, its scroll bars and the chooser that switches the form to another employee),
// its buttons laid out, and the form ended (saved through ZakonczIZapiszForm) or closed unasked.
#pragma once

#include "platform/ui/Geometry.h"

namespace platform {

class DrawingArea;
class Window;

void FORMULARZEINIT();              // a new form: no ORD-ZU page, no preview variables of an old one
void USUNBLOKIOBSLUGIFORMULARZA();  // the previous form's save and re-read handlers dropped
void FORMULARZUSTALWIELKOSCOKNA(Window* rodzic, int& szerokosc, int& wysokosc);
bool INICJALIZACJAFORMULARZA();  // false: the frame could not set itself up in OknoFormularza
void PRZESUNPRZYCISKI();
// Ends the open form: saves it through ZakonczIZapiszForm and leaves the frame without a form.
void ZAKONCZENIEFORMULARZA();
// Closes an open form without asking, saving it as closing does.
void ZAMKNIJFORMULARZJAKJEST();

// The position that centres a window of that size over the area.
Point SRODEKOKNA(const DrawingArea& obszar, Size rozmiar);
// A size as the screen's resolution scales it (the headless screen: unscaled).
Size DPISCALE(Size rozmiar);

}  // namespace platform
