// The line without deduction: two amounts held as given, the "!" check, and the columns BEZODL and
// VAT_BEZODL of the document row.
#include "ksiegi/entry/vat/PozycjaStawkiVATBezOdliczen.h"

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLELICZBY.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;
namespace K = kolumny::DZIENNIK;

// Keeps an amount and the VAT included in it in two numeric inputs and moves them between those
// inputs and the document row. Leaving an input or pressing Enter runs Oblicz, which sets the "!"
// and then tells the owner through bOblicz. WypelnijPola loads the row, SaZmiany compares it with
// the inputs and ZapiszZmiany writes it back, with Netto and Vat as the common way to the inputs.
// The setters do not call Oblicz themselves. RodzajRejestru switches the inputs on or off by the
// register number.
PozycjaStawkiVATBezOdliczen::PozycjaStawkiVATBezOdliczen(platform::Control& parent, platform::Point position,
                                                         std::optional<platform::Size> size)
    : PozycjaPolaStawek(parent, position,
                        size ? size : std::optional<platform::Size>(platform::Size{375, 20})) {
  create();
  add<platform::Napis>(platform::Point{0, 0}, Opis());
  oWarning_ = &add<platform::Napis>(platform::Point{258, 0}, "!");
  oWarning_->bold = true;
  oWarning_->hide();
  oNetto = &dodajWejscie(85, 22);
  oWTymVATNapis_ = &add<platform::Napis>(platform::Point{220, 0}, "W tym VAT");
  oVAT = &dodajWejscie(285, 0);
}

// The handlers capture this, so the line must outlive its inputs. A pomoc of 0 creates the input
// without a help number.
platform::POLELICZBY& PozycjaStawkiVATBezOdliczen::dodajWejscie(int x, int pomoc) {
  auto& w = add<platform::POLELICZBY>(platform::Point{x, 0}, platform::Size{90, 20});
  w.Ustaw(8, 2, true);
  w.killInputFocus = [this] { Oblicz(); };
  w.keyBoard = [this](int kod) {
    if (kod == 13) Oblicz();
  };
  if (pomoc)
    w.create(pomoc);
  else
    w.create();
  return w;
}

// Both arguments are ignored. An amount of 100 with VAT 120 shows the "!", and so does -100 with
// -120; VAT equal to the amount does not.
void PozycjaStawkiVATBezOdliczen::Oblicz(int, bool) {
  // A correction's amounts are negative: its VAT is beyond the amount below it, not above.
  Ostrzezenie(Netto().sign() < 0 ? Vat() < Netto() : Vat() > Netto());
  if (bOblicz) bOblicz();
}

Decimal PozycjaStawkiVATBezOdliczen::Netto() const { return oNetto->PobierzDana().toNumber(); }
// A value that is not a number leaves the old amount standing; clearing takes an explicit 0.
void PozycjaStawkiVATBezOdliczen::Netto(const Value& kwota) {
  if (kwota.isNumber()) oNetto->UstawDana(kwota);
}
Decimal PozycjaStawkiVATBezOdliczen::Vat() const { return oVAT->PobierzDana().toNumber(); }
void PozycjaStawkiVATBezOdliczen::Vat(const Value& kwota) {
  if (kwota.isNumber()) oVAT->UstawDana(kwota);
}

Value PozycjaStawkiVATBezOdliczen::PobierzDana() const {
  return Value(platform::Array{Netto(), Vat(), Netto()});
}

// Takes back what PobierzDana gives: {100, 19, 100} sets 100 and 19, and the third element is
// skipped because gross is the same amount as net. A plain number leaves the VAT as it was.
void PozycjaStawkiVATBezOdliczen::UstawDana(const Value& x) {
  if (x.isArray()) {
    const platform::Array& a = x.asArray();
    if (a.size() > 0) Netto(a[0]);
    if (a.size() > 1) Vat(a[1]);
  } else if (x.isNumber()) {
    Netto(x);
  }
}

bool PozycjaStawkiVATBezOdliczen::Ostrzezenie() const { return oWarning_->isVisible(); }

void PozycjaStawkiVATBezOdliczen::Ostrzezenie(const Value& pokaz) {
  if (!pokaz.isLogical()) return;
  if (pokaz.asLogical())
    oWarning_->show();
  else
    oWarning_->hide();
}

// The amount input answers for both, so the two must be switched together.
bool PozycjaStawkiVATBezOdliczen::isEnabled() const { return oNetto->isEnabled(); }

void PozycjaStawkiVATBezOdliczen::Enable() {
  if (isEnabled()) return;
  oNetto->enable();
  oVAT->enable();
  oVAT->show();
  oWTymVATNapis_->show();
}

void PozycjaStawkiVATBezOdliczen::Disable() {
  if (!isEnabled()) return;
  oNetto->disable();
  oVAT->disable();
}

void PozycjaStawkiVATBezOdliczen::RodzajRejestru(const Value& rejestr) {
  if (!rejestr.isNumber()) return;
  rejestr_ = static_cast<int>(rejestr.toInt());
  if (rejestr_ == 0 || rejestr_ == 1) {
    Disable();
    Ostrzezenie(false);
  } else {
    Enable();
  }
}

const platform::Column* PozycjaStawkiVATBezOdliczen::FieldNetto() const { return &K::BEZODL; }

void PozycjaStawkiVATBezOdliczen::WypelnijPola() {
  if (platform::IsFieldVar(K::BEZODL)) Netto(platform::FieldN(K::BEZODL));
  if (platform::IsFieldVar(K::VAT_BEZODL)) Vat(platform::FieldN(K::VAT_BEZODL));
  Sumuj();
}

// Compares with the row as it stands now, so ask before moving to another document.
bool PozycjaStawkiVATBezOdliczen::SaZmiany() const {
  return platform::FieldN(K::BEZODL) != Netto() || platform::FieldN(K::VAT_BEZODL) != Vat();
}

void PozycjaStawkiVATBezOdliczen::ZapiszZmiany() {
  platform::FieldPut(K::BEZODL, Netto());
  platform::FieldPut(K::VAT_BEZODL, Vat());
}

bool PozycjaStawkiVATBezOdliczen::Wypelnione() const { return !Netto().isZero() || !Vat().isZero(); }

// Both inputs get their own copy of the callback, hence no move.
void PozycjaStawkiVATBezOdliczen::SetInputFocus(std::function<void()> naFokus) {
  oNetto->naFokus = naFokus;
  oVAT->naFokus = naFokus;
}

void PozycjaStawkiVATBezOdliczen::SetInputFocus() { oNetto->setInputFocus(); }

void PozycjaStawkiVATBezOdliczen::ustawSkrotKlawiszowyPozycji(int kod) { oNetto->skrotKlawiszowy(kod); }

}  // namespace ksiegi
