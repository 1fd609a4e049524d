// The form's sums.
#include "dektar/current/SumyDektaru.h"

#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FormHost.h"

namespace dektar {

using namespace platform;

void SumyDektaru::oblicz(const WersjaDektaru& w) {
  FORMMAPA& mapa = *formHost().FMapa;
  for (const SekcjaDochodu& s : SekcjeDochodu()) {
    for (int sub = 2; sub <= s.podpola; ++sub) {
      mapa.P(s.pierwszaPozycja + sub - 2,
             mapa.WSub(s.wiersz1, sub).toNumber() + mapa.WSub(s.wiersz2, sub).toNumber());
    }
  }
  if (w.sumyUstawiajaFlage) mapa.P(w.pozycjaFlagi, mapa.W(73).isEmpty() ? "1" : "0");
}

}  // namespace dektar
