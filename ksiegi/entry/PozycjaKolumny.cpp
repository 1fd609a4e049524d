// A book-column row: its label and amount input.
#include "ksiegi/entry/PozycjaKolumny.h"

#include <utility>

#include "platform/ui/Napis.h"
#include "platform/ui/POLELICZBY.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;

// Without a given size the row is 390 by 20, wide enough for the label at 0 and the input that
// dodajWartosc places from 285 to 375. The column pointer is kept as given and may be null, so
// users of Field() test it first.
PozycjaKolumny::PozycjaKolumny(platform::Control& parent, platform::Point position, std::string opis,
                               bool drukuj, const platform::Column* kolumna,
                               std::optional<platform::Size> size)
    : XbpStaticScalable(parent, position,
                        size ? size : std::optional<platform::Size>(platform::Size{390, 20})),
      cOpis_(std::move(opis)),
      lDrukuj_(drukuj),
      cField_(kolumna) {
  create();
  add<platform::Napis>(platform::Point{0, 0}, cOpis_);
}

// Until this has run oWartosc is null, which is why the methods below test it before use. The
// handlers look at bOblicz when they fire, not here, so the owning field may set it after the row
// is built.
void PozycjaKolumny::dodajWartosc() {
  oWartosc = &add<platform::POLELICZBY>(platform::Point{285, 0}, platform::Size{90, 20});
  oWartosc->Ustaw(8, 2, true);
  oWartosc->killInputFocus = [this] {
    if (bOblicz) bOblicz();
  };
  // Key code 13 is Enter, which sums without leaving the input.
  oWartosc->keyBoard = [this](int kod) {
    if (kod == 13 && bOblicz) bOblicz();
  };
  oWartosc->create(12);
}

bool PozycjaKolumny::isEnabled() const { return oWartosc && oWartosc->isEnabled(); }

// A negative amount counts as filled too; the test is against zero, not for a positive number.
bool PozycjaKolumny::Wypelnione() const { return !PobierzDana().toNumber().isZero(); }

Value PozycjaKolumny::PobierzDana() const {
  return oWartosc ? Value(oWartosc->PobierzDana().toNumber()) : Value(Decimal(0));
}

void PozycjaKolumny::UstawDana(const Value& kwota) {
  if (oWartosc) oWartosc->UstawDana(kwota);
}

void PozycjaKolumny::SetInputFocus(std::function<void()> naFokus) {
  if (oWartosc) oWartosc->naFokus = std::move(naFokus);
}

void PozycjaKolumny::SetInputFocus() {
  if (oWartosc) oWartosc->setInputFocus();
}

}  // namespace ksiegi
