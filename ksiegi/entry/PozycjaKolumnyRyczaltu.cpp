// A lump-sum rate row: its column by the rate code, the amount it loads and writes.
#include "ksiegi/entry/PozycjaKolumnyRyczaltu.h"

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/entry/KolumnyKsiegi.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/ui/POLELICZBY.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/StawkiRyczaltu.h"

namespace ksiegi {

using platform::Decimal;

namespace {
// Uses the decimal comma, so a code of 2.5 reads "2,5" in both messages.
std::string Tekst(const Decimal& kod) { return kod.toString(-1, ','); }
}  // namespace

BladStawkiRyczaltu::BladStawkiRyczaltu(const Decimal& kod)
    : std::runtime_error("Nieprawidłowa stawka ryczałtu " + Tekst(kod)), kod_(kod) {}

// The exception's own text knows just the code; the document number must come from the caller,
// which has the document at hand. It is inserted as passed, without trimming.
std::string BladStawkiRyczaltu::komunikat(std::string_view numerDokumentu) const {
  return "Dokument " + std::string(numerDokumentu) + " ma zapisaną nieprawidłową stawkę ryczałtu (kod " +
         Tekst(kod_) + "). Wybierz w nim stawkę ryczałtu ponownie.";
}

// Turns a code into a slot and the slot into a column: code 7 is slot 6, and 6 + 6 gives K_12. The
// placeholder test comes first, so -0.5 yields no column instead of an error.
const platform::Column* PozycjaKolumnyRyczaltu::kolumna(const Decimal& ksiega) {
  if (ksiega <= Decimal(0)) return nullptr;
  // The cast below would cut 2.5 down to 2 and book the amount under another rate, so a fraction
  // is refused before it.
  if (ksiega != ksiega.rounded(0)) throw BladStawkiRyczaltu(ksiega);
  const int slot = podstawy::STAWKARYCZALTUBAZADOCOMBO(static_cast<int>(ksiega.toLongLong()));
  return kolumnaKsiegi(6 + slot);
}

// The column is looked up while the base class's arguments are evaluated, so a code with a
// fraction throws before the row or its label exists. The cast to nKsiega_ runs later and sees
// whole codes alone.
PozycjaKolumnyRyczaltu::PozycjaKolumnyRyczaltu(platform::Control& parent, platform::Point position,
                                               const Decimal& ksiega, std::string opis, bool drukuj,
                                               std::optional<platform::Size> size)
    : PozycjaKolumny(parent, position, std::move(opis), drukuj, kolumna(ksiega), size),
      nKsiega_(ksiega <= Decimal(0) ? 0 : static_cast<int>(ksiega.toLongLong())) {
  // The placeholder gets an input as well and merely hides it, which lets Enable, Disable and the
  // constructor use oWartosc without a null test.
  dodajWartosc();
  if (nKsiega_ == 0) oWartosc->hide();
}

void PozycjaKolumnyRyczaltu::Enable() { oWartosc->enable(); }
void PozycjaKolumnyRyczaltu::Disable() { oWartosc->disable(); }

PozycjaKolumnyRyczaltu& PozycjaKolumnyRyczaltu::Oblicz() {
  if (bOblicz) bOblicz();
  return *this;
}

// The order of the sources matters: a register's row is recognised by NR and answered first,
// before the document columns are looked at.
void PozycjaKolumnyRyczaltu::WypelnijPola() {
  using podstawy::FunkcjeKsiegowe;
  if (platform::IsFieldVar(kolumny::EWIDVAT::NR)) {  // a register's row
    UstawDana(FunkcjeKsiegowe::wartoscKsiegowa(nKsiega_));
    return;
  }
  bool pusty = true;
  namespace K = kolumny::DZIENNIK;
  // Looks through the columns of the ten rate slots; one missing from the work area counts as
  // empty. A single nonzero amount makes each row read its own column, so with 200 in K_7 the row
  // of code 2 loads K_8 and may show 0.
  for (const platform::Column* k :
       {&K::K_7, &K::K_8, &K::K_9, &K::K_10, &K::K_11, &K::K_12, &K::K_13, &K::K_14, &K::K_15, &K::K_16}) {
    if (platform::IsFieldVar(*k) && !platform::FieldN(*k).isZero()) pusty = false;
  }
  if (pusty) {
    UstawDana(FunkcjeKsiegowe::wartoscKsiegowaCalkowita(nKsiega_));
  } else if (Field()) {
    // The placeholder has no column, so for a split document its hidden input is left as it was.
    UstawDana(platform::FieldN(*Field()));
  }
}

// Measures the input against the stored column, so a nonzero book value loaded for a document
// without a split already counts as a change.
bool PozycjaKolumnyRyczaltu::SaZmiany() const {
  if (nKsiega_ == 0 || !Field()) return false;
  return platform::FieldN(*Field()) != PobierzDana().toNumber();
}

void PozycjaKolumnyRyczaltu::ZapiszZmiany() {
  if (nKsiega_ != 0 && Field()) platform::FieldPut(*Field(), PobierzDana().toNumber());
}

}  // namespace ksiegi
