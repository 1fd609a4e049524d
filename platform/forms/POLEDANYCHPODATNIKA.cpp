// The payer check box.
#include "platform/forms/POLEDANYCHPODATNIKA.h"

namespace platform {

POLEDANYCHPODATNIKA::POLEDANYCHPODATNIKA(Control& parent, int wiersz, int szerokosc)
    : POLEZAZNACZENIA(parent, Point{10, wiersz}, Size{szerokosc - 20, 20}, "Płatnikiem podatku jest firma") {
  UstawDana(true);
}

}  // namespace platform
