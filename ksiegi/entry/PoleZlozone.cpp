// The maker of the entry form's compound fields.
#include "ksiegi/entry/PoleZlozone.h"

#include <utility>

#include "ksiegi/entry/PoleKwotProste.h"
#include "ksiegi/entry/vat/IstotnoscJpk.h"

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

// A field without positions of its own only learns the sides.
PoleZlozone::StronyJpk PoleZlozone::podswietlIstotnePola(
    const std::vector<std::pair<std::string, platform::Value>>& dane, int typTransakcji) {
  const auto w = IstotnoscJpk::podswietlIstotnePola({}, dane, typTransakcji);
  return {w.lSprzedaz, w.lZakup};
}

TworcaPolaZlozonego UstawTworcowPolZlozonych(TworcaPolaZlozonego t) {
  return std::exchange(tworca(), std::move(t));
}

}  // namespace ksiegi
