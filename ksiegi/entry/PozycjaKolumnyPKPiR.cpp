// A tax-book column row: its amount input, the book value it loads and its column of the document row.
#include "ksiegi/entry/PozycjaKolumnyPKPiR.h"

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/entry/KolumnyKsiegi.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/ui/POLELICZBY.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

// Without a text the label comes from the code, so 7 gives "Kolumna 7"; an empty text that was
// passed stays empty. Code 0 gets no input, and the rest of the class relies on oWartosc being
// null for it.
PozycjaKolumnyPKPiR::PozycjaKolumnyPKPiR(platform::Control& parent, platform::Point position, int ksiega,
                                         std::optional<std::string> opis, bool drukuj,
                                         std::optional<platform::Size> size)
    : PozycjaKolumny(parent, position, opis ? *opis : "Kolumna " + std::to_string(ksiega), drukuj,
                     kolumnaKsiegi(ksiega), size),
      nKsiega(ksiega) {
  if (ksiega != 0) dodajWartosc();
}

bool PozycjaKolumnyPKPiR::Enable() {
  if (!oWartosc) return false;
  oWartosc->enable();
  return true;
}

bool PozycjaKolumnyPKPiR::Disable() {
  if (!oWartosc) return false;
  oWartosc->disable();
  return true;
}

PozycjaKolumnyPKPiR& PozycjaKolumnyPKPiR::Oblicz() {
  if (bOblicz) bOblicz();
  return *this;
}

// Takes the amount from one of three sources, tried in order: a register's row, recognised by its
// NR column, gives the book value; a document row without a split gives the whole book value;
// otherwise the row's own column is read.
void PozycjaKolumnyPKPiR::WypelnijPola() {
  namespace K = kolumny::DZIENNIK;
  using podstawy::FunkcjeKsiegowe;
  if (platform::IsFieldVar(kolumny::EWIDVAT::NR)) {  // a register's row
    UstawDana(FunkcjeKsiegowe::wartoscKsiegowa(nKsiega, false, false, false, false));
    return;
  }
  // One nonzero amount among these columns marks the document as split, and then the row trusts
  // its own column even when that is 0. With 100 in K_7 and 0 in K_10, the row of code 10 shows 0,
  // not the book value.
  bool pusty = true;
  for (const platform::Column* k : {&K::K_7, &K::K_8, &K::K_10, &K::K_11, &K::K_13, &K::K_14, &K::K_16}) {
    if (!platform::FieldN(*k).isZero()) pusty = false;
  }
  if (pusty) {
    UstawDana(FunkcjeKsiegowe::wartoscKsiegowaCalkowita(nKsiega, false, false, false, false));
  } else if (Field() && platform::IsFieldVar(*Field())) {
    // If the column is missing from the work area, neither branch runs and the input keeps what it
    // held.
    UstawDana(platform::FieldN(*Field()));
  }
}

// Compares with the stored column, not with the value loaded. A book value of 500 loaded for a
// document without a split therefore counts as a change at once, because its column still holds 0.
bool PozycjaKolumnyPKPiR::SaZmiany() const {
  if (nKsiega == 0 || !Field() || !platform::IsFieldVar(*Field())) return false;
  return platform::FieldN(*Field()) != PobierzDana().toNumber();
}

// Writes into the current row of the selected work area, whether or not the amount changed. The
// conditions match those of SaZmiany, so a row that can report a change can also write it.
void PozycjaKolumnyPKPiR::ZapiszZmiany() {
  if (nKsiega != 0 && Field() && platform::IsFieldVar(*Field()))
    platform::FieldPut(*Field(), PobierzDana().toNumber());
}

}  // namespace ksiegi
