// The period bar of the VAT register views.
#include "ksiegi/lists/vat-registers/PasekOkresow.h"

#include <optional>

#include "platform/core/Words.h"
#include "platform/services/HostContext.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/RAMKA.h"
#include "podstawy/documents/RozliczenieKwartalne.h"

namespace ksiegi {

using platform::Point;
using platform::Size;

// Builds the bar's buttons and keeps pointers to them by month, so that framing a period is a
// lookup by slot. utworz has to run first: it fills the slots that the marking methods read and
// creates the frame that the placing methods measure. A slot without a button stays null and is
// skipped.
bool PasekOkresow::potrzebnyWiekszy() {
  const auto& kw = platform::host().Vat_KW;
  return kw[0] || kw[1] || kw[2] || kw[3];
}

void PasekOkresow::utworz(platform::Control& rodzic, bool miesiace, bool wszystkieKwartaly,
                          const std::function<void(int, bool)>& filtruj) {
  if (wszystkieKwartaly) miesiace = true;
  // Two rows are needed only if at least one quarter button will be made.
  const bool dwaRzedy = wszystkieKwartaly || (miesiace && potrzebnyWiekszy());
  aPrzyciskKwartal.fill(nullptr);
  aPrzyciskMiesiac.fill(nullptr);
  Pasek = &rodzic.add<platform::RAMKA>(Point{0, 0}, Size{770, dwaRzedy ? 62 : 35});
  Pasek->create();
  const auto przycisk = [this, &filtruj](Point p, Size s, const std::string& napis, int miesiac,
                                         bool kwartal) {
    auto& b = Pasek->add<platform::PROSTYPRZYCISK>(p, s, napis);
    b.helpLink = "195";
    // The callback is copied into the button, because the click comes after utworz has returned
    // and its reference parameter is gone.
    b.activate = [filtruj, miesiac, kwartal] { filtruj(miesiac, kwartal); };
    b.create();
    return &b;
  };
  const auto& kw = platform::host().Vat_KW;
  for (int i = 1; i <= 12;) {
    const int q = podstawy::RozliczenieKwartalne::Kwartal(i);
    // Here i is the first month of a quarter: the other branch steps through all three months of a
    // quarter before the next is tested.
    if (miesiace && (wszystkieKwartaly || kw[static_cast<size_t>(q - 1)])) {
      // A quarter button spans three months of 63: the second starts at 7 + 3 * 63 = 196 and is
      // 189 wide.
      aPrzyciskKwartal[static_cast<size_t>(i)] =
          przycisk({7 + (i - 1) * 63, 32}, {189, 25}, platform::Kwartaly(q), i, true);
      for (int j = i; j <= i + 2; ++j) {
        aPrzyciskMiesiac[static_cast<size_t>(j)] =
            przycisk({7 + (j - 1) * 63, 5}, {63, 25}, platform::MiesiacE(j), j, false);
      }
      i += 3;
    } else {
      // In a two-row bar a lone month is 52 tall, filling both rows from 5 to 57.
      aPrzyciskMiesiac[static_cast<size_t>(i)] =
          przycisk({7 + (i - 1) * 63, 5}, {63, dwaRzedy ? 52 : 25}, platform::MiesiacE(i), i, false);
      ++i;
    }
  }
}

void PasekOkresow::oznacz(int miesiac, bool kwartal) {
  for (size_t i = 1; i <= 12; ++i) {
    const bool ten = static_cast<int>(i) == miesiac;
    if (auto* b = aPrzyciskKwartal[i])
      b->UstawKolorRamki(kwartal && ten ? std::optional(kKolorWybranego) : std::nullopt);
    if (auto* b = aPrzyciskMiesiac[i])
      b->UstawKolorRamki(!kwartal && ten ? std::optional(kKolorWybranego) : std::nullopt);
  }
}

void PasekOkresow::oznaczWszystkieMiesiace() {
  for (size_t i = 1; i <= 12; ++i) {
    if (auto* b = aPrzyciskKwartal[i]) b->UstawKolorRamki();
    if (auto* b = aPrzyciskMiesiac[i]) b->UstawKolorRamki(kKolorWybranego);
  }
}

void PasekOkresow::wysrodkuj(Size obszar) {
  if (!Pasek) return;
  const Size pasek = Pasek->currentSize();
  Pasek->setPos({obszar.width / 2 - pasek.width / 2, obszar.height - pasek.height - 5});
}

// The bar's current position is read, so after a resize wysrodkuj must come first.
void PasekOkresow::umiescNad(platform::Control& kontrolka, Size obszar) const {
  if (!Pasek) return;
  const Size rozmiar = kontrolka.currentSize();
  kontrolka.setPos({obszar.width / 2 - rozmiar.width / 2, Pasek->position().y - 30 - rozmiar.height});
}

}  // namespace ksiegi
