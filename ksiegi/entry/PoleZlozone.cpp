// The maker of the entry form's compound fields.
#include "ksiegi/entry/PoleZlozone.h"

#include "ksiegi/entry/PoleKwotProste.h"

namespace ksiegi {

namespace {
TworcaPolaZlozonego& tworca() {
  static TworcaPolaZlozonego t;
  return t;
}
}  // namespace

PoleZlozone& UtworzPoleZlozone(RodzajPolaZlozonego rodzaj, platform::Control& rodzic,
                               platform::Point polozenie, platform::Size rozmiar) {
  if (tworca()) return tworca()(rodzaj, rodzic, polozenie, rozmiar);
  return rodzic.add<PoleKwotProste>(rodzaj, polozenie, rozmiar);
}

void UstawTworcowPolZlozonych(TworcaPolaZlozonego t) { tworca() = std::move(t); }

}  // namespace ksiegi
