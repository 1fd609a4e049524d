// A VAT-rate line: its inputs, the VAT computed from the net or the gross, the "!" marker, and its two
// columns of the document row.
#include "ksiegi/entry/vat/PozycjaStawkiVAT.h"

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Opcje.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLELICZBY.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;

namespace {

namespace K = kolumny::DZIENNIK;

// Highlighted: white in the dark scheme, else palette colour 1 (blue); dimmed: white or colour 8.
const Value kBialy(255 + 256 * 255 + 65536 * 255 + 16777216);

}  // namespace

// The settings win over what the rate code implies: a given caption, column or rate value is used
// as it is, and the code supplies the rest. The date in the settings serves only the caption;
// computing takes the date from bData.
PozycjaStawkiVAT::PozycjaStawkiVAT(platform::Control& parent, platform::Point position, const Ustawienia& u,
                                   std::optional<platform::Size> size)
    : PozycjaPolaStawek(parent, position,
                        size ? size : std::optional<platform::Size>(platform::Size{375, 20})),
      nVAT_(u.nVAT),
      cOpis_(u.cOpis
                 ? *u.cOpis
                 : "Stawka " + podstawy::StawkiVAT::opis(u.nVAT, podstawy::ArgumentyStawek::dnia(u.dData))),
      cFieldNetto_(u.cFieldNetto ? u.cFieldNetto : kolumnyKodu(u.nVAT).first),
      cFieldVat_(u.cFieldVat ? u.cFieldVat : kolumnyKodu(u.nVAT).second),
      nWartoscVAT_(u.nWartoscVAT) {
  create();
  add<platform::Napis>(platform::Point{0, 0}, cOpis_);
  if (u.lFieldNetto) oNetto = &dodajWejscie(85, 0, 12);
  if (u.lFieldVat) oVAT = &dodajWejscie(185, 1, 13);
  // A gross input needs both net and VAT beside it. A line with net alone lets its net stand for
  // the gross, as the Brutto getter and setter show.
  if (oNetto && oVAT) oBrutto = &dodajWejscie(285, 2, 1595);
}

// Leaving the input and pressing Enter (code 13) both end in Oblicz with the number of this input;
// Enter also forces the computation when the amount has not changed.
platform::POLELICZBY& PozycjaStawkiVAT::dodajWejscie(int x, int pole, int pomoc) {
  auto& w = add<platform::POLELICZBY>(platform::Point{x, 0}, platform::Size{90, 20});
  w.Ustaw(8, 2, true);
  w.killInputFocus = [this, pole] { Oblicz(pole); };
  w.keyBoard = [this, pole](int kod) {
    if (kod == 13) Oblicz(pole, true);
  };
  w.create(pomoc);
  return w;
}

// A fixed rate value comes first. Otherwise the rate is looked up on each call for the current
// document date, so a changed date takes effect at the next Oblicz. The result is a fraction, such
// as 0.22, as Oblicz uses it.
Decimal PozycjaStawkiVAT::stawka() const {
  if (nWartoscVAT_) return *nWartoscVAT_;
  const platform::Date data = bData ? bData() : platform::Date();
  return podstawy::StawkiVAT::wartoscVAT(nVAT_, podstawy::ArgumentyStawek::dnia(data));
}

void PozycjaStawkiVAT::Oblicz(int pole, bool enter) {
  const Decimal r = stawka();
  // Leaving an unchanged net computes nothing, so a VAT amount corrected by hand survives a walk
  // through the inputs. The comparison is with the amounts at the owner's last summation. At 0.22
  // a net of 100 gives a VAT of 22. Leaving the VAT input (1) changes no amount and goes straight
  // to the marker.
  if (pole == 0 && (Netto() != aWprowadzoneKwoty[0] || enter)) {
    Vat(platform::Zaokraglij(Netto() * r, 2));
  } else if (pole == 2 && (Brutto() != aWprowadzoneKwoty[2] || enter)) {
    const Decimal brutto = Brutto();
    // Only the net is rounded and the VAT is the remainder, so the two add up to the gross
    // exactly. A gross of 10.00 at 0.22 gives 8.1967, rounded to 8.20, and a VAT of 1.80.
    const Decimal netto = platform::Zaokraglij(brutto / (Decimal(1) + r), 2);
    Vat(brutto - netto);
    Netto(netto);
  }
  // Checked after the computation, on the final amounts: a net of 100 at 0.22 with a VAT typed as
  // 21.99 shows the marker. The owner's summation comes last, so it adds up finished amounts.
  Ostrzezenie(platform::Zaokraglij(Netto() * r, 2) != Vat());
  if (bOblicz) bOblicz();
}

void PozycjaStawkiVAT::Sumuj() { Brutto(Netto() + Vat()); }

Decimal PozycjaStawkiVAT::Netto() const { return oNetto ? oNetto->PobierzDana().toNumber() : Decimal(0); }
void PozycjaStawkiVAT::Netto(const Value& kwota) {
  if (oNetto && kwota.isNumber()) oNetto->UstawDana(kwota);
}
Decimal PozycjaStawkiVAT::Vat() const { return oVAT ? oVAT->PobierzDana().toNumber() : Decimal(0); }
void PozycjaStawkiVAT::Vat(const Value& kwota) {
  if (oVAT && kwota.isNumber()) oVAT->UstawDana(kwota);
}
Decimal PozycjaStawkiVAT::Brutto() const {
  if (oNetto && !oVAT && !oBrutto) return Netto();
  return oBrutto ? oBrutto->PobierzDana().toNumber() : Decimal(0);
}
// On a net-only line the gross is written into the net input, which also lets Sumuj run there: it
// writes back the same net.
void PozycjaStawkiVAT::Brutto(const Value& kwota) {
  if (oNetto && !oVAT && !oBrutto) return Netto(kwota);
  if (oBrutto && kwota.isNumber()) oBrutto->UstawDana(kwota);
}

Value PozycjaStawkiVAT::PobierzDana() const { return Value(platform::Array{Netto(), Vat(), Brutto()}); }

// A short array sets only the amounts it has. The order matters on a net-only line, where the
// third element overwrites the first in the same input; an array from PobierzDana holds the same
// number in both places.
void PozycjaStawkiVAT::UstawDana(const Value& x) {
  if (x.isArray()) {
    const platform::Array& a = x.asArray();
    if (a.size() > 0) Netto(a[0]);
    if (a.size() > 1) Vat(a[1]);
    if (a.size() > 2) Brutto(a[2]);
  } else if (x.isNumber()) {
    Netto(x);
  }
}

bool PozycjaStawkiVAT::Ostrzezenie() const { return oWarning_ && oWarning_->isVisible(); }

// The marker is created the first time it is needed and afterwards only shown or hidden. Hiding
// one that was never created does nothing, and a value that is not logical changes nothing.
void PozycjaStawkiVAT::Ostrzezenie(const Value& pokaz) {
  if (!pokaz.isLogical()) return;
  if (pokaz.asLogical()) {
    if (!oWarning_) {
      oWarning_ = &add<platform::Napis>(platform::Point{278, 0}, "!");
      oWarning_->bold = true;
    }
    oWarning_->show();
  } else if (oWarning_) {
    oWarning_->hide();
  }
}

// The net input speaks for the line, and Enable and Disable use its state to skip a call that
// would change nothing.
bool PozycjaStawkiVAT::isEnabled() const { return oNetto && oNetto->isEnabled(); }

void PozycjaStawkiVAT::Enable() {
  if (isEnabled()) return;
  for (platform::POLELICZBY* w : {oNetto, oVAT, oBrutto}) {
    if (w) w->enable();
  }
}

void PozycjaStawkiVAT::Disable() {
  if (!isEnabled()) return;
  for (platform::POLELICZBY* w : {oNetto, oVAT, oBrutto}) {
    if (w) w->disable();
  }
}

// Register 0 locks the line and removes its marker, but the amounts stay. A value that is not a
// number keeps the previous register and state.
void PozycjaStawkiVAT::RodzajRejestru(const Value& rejestr) {
  if (!rejestr.isNumber()) return;
  rejestr_ = static_cast<int>(rejestr.toInt());
  if (rejestr_ == 0) {
    Disable();
    Ostrzezenie(false);
  } else {
    Enable();
  }
}

platform::POLELICZBY* PozycjaStawkiVAT::wejscie(std::string_view pole) const {
  if (pole == "Netto") return oNetto;
  if (pole == "Vat") return oVAT;
  if (pole == "Brutto") return oBrutto;
  return nullptr;
}

// In the dark scheme this and darken use the same white, so there the two calls differ only in the
// help link.
void PozycjaStawkiVAT::lighten(std::string_view pole, const std::string& helpLink) {
  if (platform::POLELICZBY* w = wejscie(pole))
    w->ustawWyroznienie(platform::opcje().darkMode ? kBialy : Value(1), helpLink);
}

void PozycjaStawkiVAT::darken(std::string_view pole) {
  if (platform::POLELICZBY* w = wejscie(pole))
    w->ustawWyroznienie(platform::opcje().darkMode ? kBialy : Value(8), "");
}

// A code not listed has no columns of its own. Unless the settings name some, such a line is
// neither loaded, compared nor written, because wTabeli rejects a null column.
std::pair<const platform::Column*, const platform::Column*> PozycjaStawkiVAT::kolumnyKodu(int kod) {
  switch (kod) {
    case 22:
      return {&K::NETTO22, &K::VAT22};
    case 12:
      return {&K::NETTO12, &K::VAT12};
    case 7:
      return {&K::NETTO07, &K::VAT07};
    case 3:
      return {&K::NETTO03, &K::VAT03};
    case 81:
      return {&K::NETTO81, &K::VAT81};
    case 82:
      return {&K::NETTO82, &K::VAT82};
    case 83:
      return {&K::NETTO83, &K::VAT83};
    case 84:
      return {&K::NETTO84, &K::VAT84};
    default:
      return {nullptr, nullptr};
  }
}

namespace {
// The line's input has a column, and the document table has it.
bool wTabeli(const platform::POLELICZBY* wejscie, const platform::Column* kolumna) {
  return wejscie && kolumna && platform::IsFieldVar(*kolumna);
}
}  // namespace

// The gross is not read from the row but summed from net and VAT. The rate is not applied, so a
// stored VAT that differs from it is loaded unchanged.
void PozycjaStawkiVAT::WypelnijPola() {
  if (wTabeli(oNetto, cFieldNetto_)) Netto(platform::FieldN(*cFieldNetto_));
  if (wTabeli(oVAT, cFieldVat_)) Vat(platform::FieldN(*cFieldVat_));
  Sumuj();
}

// The gross is left out, having no column to compare with. ZapiszZmiany writes under the same
// conditions, so a change reported here is one it can store.
bool PozycjaStawkiVAT::SaZmiany() const {
  if (wTabeli(oNetto, cFieldNetto_) && platform::FieldN(*cFieldNetto_) != Netto()) return true;
  return wTabeli(oVAT, cFieldVat_) && platform::FieldN(*cFieldVat_) != Vat();
}

void PozycjaStawkiVAT::ZapiszZmiany() {
  if (wTabeli(oNetto, cFieldNetto_)) platform::FieldPut(*cFieldNetto_, Netto());
  if (wTabeli(oVAT, cFieldVat_)) platform::FieldPut(*cFieldVat_, Vat());
}

// Net or VAT alone is enough: a net of 100 with a VAT of 0 counts as filled, and so does a
// negative amount.
bool PozycjaStawkiVAT::Wypelnione() const { return !Netto().isZero() || !Vat().isZero(); }

void PozycjaStawkiVAT::SetInputFocus(std::function<void()> naFokus) {
  for (platform::POLELICZBY* w : {oNetto, oVAT, oBrutto}) {
    if (w) w->naFokus = naFokus;
  }
}

// The first input that exists, in the order net, VAT, gross, takes the focus; a line without
// inputs does nothing.
void PozycjaStawkiVAT::SetInputFocus() {
  for (platform::POLELICZBY* w : {oNetto, oVAT, oBrutto}) {
    if (w) {
      w->setInputFocus();
      return;
    }
  }
}

// The shortcut belongs to the net input, so a line without one gets none.
void PozycjaStawkiVAT::ustawSkrotKlawiszowyPozycji(int kod) {
  if (oNetto) oNetto->skrotKlawiszowy(kod);
}

}  // namespace ksiegi
