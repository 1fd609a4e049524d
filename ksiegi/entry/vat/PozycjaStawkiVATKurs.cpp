// The euro-rate line: its rate input and the column KURS_EUR of the document row.
#include "ksiegi/entry/vat/PozycjaStawkiVATKurs.h"

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/ui/POLEKURSU.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;
namespace K = kolumny::DZIENNIK;

// Holds one number, the rate, in a rate input and moves it between that input and KURS_EUR of the
// document row. Loading, comparing and writing go through the two Kurs methods. The methods that
// use the input check it for null first, directly or through isEnabled.
PozycjaStawkiVATKurs::PozycjaStawkiVATKurs(platform::Control& parent, platform::Point position,
                                           std::string opis, std::function<std::string()> waluta,
                                           std::function<platform::Date()> data,
                                           std::optional<platform::Size> size)
    : PozycjaBezKwot(parent, position, std::move(opis), size), bWaluta(std::move(waluta)) {
  bData = std::move(data);
  oKurs = &add<platform::POLEKURSU>(platform::Point{85, 0}, platform::Size{90, 20});
  oKurs->create();
  // WypelnijPola does not test for the column itself, so the test has to come before this call.
  if (platform::Wybrany() != 0 && platform::IsFieldVar(K::KURS_EUR)) WypelnijPola();
}

// Without an input the rate is 1, which leaves an amount multiplied or divided by it unchanged.
Decimal PozycjaStawkiVATKurs::Kurs() const { return oKurs ? oKurs->PobierzDana().toNumber() : Decimal(1); }

void PozycjaStawkiVATKurs::Kurs(const Value& kurs) {
  if (oKurs && kurs.isNumber()) oKurs->UstawDana(kurs);
}

// An empty answer means the column is not this line's, which differs from a rate of 0. Columns are
// matched by name, not by object.
std::optional<Value> PozycjaStawkiVATKurs::pobierz(const platform::Column& kolumna) const {
  if (kolumna.name() == K::KURS_EUR.name() && oKurs) return Value(Kurs());
  return std::nullopt;
}

bool PozycjaStawkiVATKurs::isEnabled() const { return oKurs && oKurs->isEnabled(); }

void PozycjaStawkiVATKurs::Enable() {
  if (oKurs && !isEnabled()) oKurs->enable();
}

void PozycjaStawkiVATKurs::Disable() {
  if (isEnabled()) oKurs->disable();
}

void PozycjaStawkiVATKurs::WypelnijPola() { Kurs(platform::FieldN(K::KURS_EUR)); }

bool PozycjaStawkiVATKurs::SaZmiany() const { return platform::FieldN(K::KURS_EUR) != Kurs(); }

void PozycjaStawkiVATKurs::ZapiszZmiany() { platform::FieldPut(K::KURS_EUR, Kurs()); }

void PozycjaStawkiVATKurs::SetInputFocus(std::function<void()> naFokus) {
  if (oKurs) oKurs->naFokus = std::move(naFokus);
}

void PozycjaStawkiVATKurs::SetInputFocus() {
  if (oKurs) oKurs->setInputFocus();
}

void PozycjaStawkiVATKurs::ustawSkrotKlawiszowyPozycji(int kod) {
  if (oKurs) oKurs->skrotKlawiszowy(kod);
}

}  // namespace ksiegi
