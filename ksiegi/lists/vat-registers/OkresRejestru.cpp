// The period of a VAT register view.
#include "ksiegi/lists/vat-registers/OkresRejestru.h"

#include <cstddef>

#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/services/HostContext.h"
#include "podstawy/documents/RozliczenieKwartalne.h"

namespace ksiegi {

// Turns a month number into a period inside the host's accounting year. The constructor takes the
// month or quarter exactly as asked, while rozliczeniowy first decides which of the two applies.
// zapisz then hands the result to a view's criteria.
OkresRejestru::OkresRejestru(int miesiac, bool kwartalnie)
    : miesiac(miesiac), kwartal(podstawy::RozliczenieKwartalne::Kwartal(miesiac)), kwartalnie(kwartalnie) {
  const int rok = platform::host().RokKsiegowy;
  if (kwartalnie) {
    nazwa = platform::Kwartaly(kwartal);
    od = platform::PierwszyDzienKwartalu(rok, miesiac);
    doDnia = platform::OstatniDzienKwartalu(rok, miesiac);
  } else {
    nazwa = platform::Lower(platform::MiesiacE(miesiac));
    od = platform::PierwszyDzienMiesiaca(rok, miesiac);
    doDnia = platform::OstatniDzienMiesiaca(rok, miesiac);
  }
}

OkresRejestru OkresRejestru::rozliczeniowy(int miesiac, bool naKwartal) {
  const int q = podstawy::RozliczenieKwartalne::Kwartal(miesiac);
  // The flags count from 0 and quarter q begins in month 3q - 2: May gives q = 2, flag 1 and first
  // month 4.
  if (naKwartal && platform::host().Vat_KW[static_cast<std::size_t>(q - 1)]) return {3 * q - 2, true};
  return {miesiac, false};
}

void OkresRejestru::zapisz(std::vector<platform::Value>& filtr, std::vector<bool>& zaznacznik) const {
  filtr[0] = miesiac;
  // For a month, filtr[1] keeps its earlier quarter.
  if (kwartalnie) filtr[1] = kwartal;
  zaznacznik[0] = !kwartalnie;
  zaznacznik[1] = kwartalnie;
}

}  // namespace ksiegi
