// The entry form's compound fields are these: the library installs their makers as it loads.
#include "ksiegi/entry/PoleKolumnPKPiR.h"
#include "ksiegi/entry/PoleKolumnRyczaltu.h"
#include "ksiegi/entry/vat/PoleStawekVAT.h"
#include "ksiegi/entry/vat/PoleUstawienVat.h"

namespace ksiegi {

namespace {

// Turns a field kind into the control class created for it, and registers that function together
// with a maker of the VAT settings field. The registration runs in the initialiser of a constant,
// so no explicit call is needed.
PoleZlozone& UtworzPole(RodzajPolaZlozonego rodzaj, platform::Control& rodzic, platform::Point polozenie,
                        platform::Size rozmiar) {
  switch (rodzaj) {
    case RodzajPolaZlozonego::StawkiVAT:
      return rodzic.add<PoleStawekVAT>(polozenie, rozmiar);
    case RodzajPolaZlozonego::KolumnyPKPiR:
      return rodzic.add<PoleKolumnPKPiR>(polozenie, rozmiar);
    // Leaves the switch for the shared return below, so a value outside the enumeration also
    // yields a field.
    case RodzajPolaZlozonego::KolumnyRyczaltu:
      break;
  }
  return rodzic.add<PoleKolumnRyczaltu>(polozenie, rozmiar);
}

const bool kZainstalowane = [] {
  UstawTworcowPolZlozonych(UtworzPole);
  UstawTworceUstawienVat(
      [](platform::Control& rodzic, platform::Point polozenie, platform::Size rozmiar) -> UstawieniaVat& {
        return rodzic.add<PoleUstawienVat>(polozenie, rozmiar);
      });
  return true;
}();

}  // namespace

}  // namespace ksiegi
