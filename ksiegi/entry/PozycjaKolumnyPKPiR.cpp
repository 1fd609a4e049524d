// A tax-book column row: its amount input, the book value it loads and its column of the document row.
#include "ksiegi/entry/PozycjaKolumnyPKPiR.h"

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/entry/KolumnyKsiegi.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLELICZBY.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;

PozycjaKolumnyPKPiR::PozycjaKolumnyPKPiR(platform::Control& parent, platform::Point position, int ksiega,
                                         std::optional<std::string> opis, bool drukuj,
                                         std::optional<platform::Size> size)
    : XbpStaticScalable(parent, position,
                        size ? size : std::optional<platform::Size>(platform::Size{390, 20})),
      nKsiega(ksiega),
      cOpis_(opis ? *opis : "Kolumna " + std::to_string(ksiega)),
      lDrukuj_(drukuj),
      cField_(kolumnaKsiegi(ksiega)) {
  create();
  add<platform::Napis>(platform::Point{0, 0}, cOpis_);
  if (ksiega != 0) {
    oWartosc = &add<platform::POLELICZBY>(platform::Point{285, 0}, platform::Size{90, 20});
    oWartosc->Ustaw(8, 2, true);
    oWartosc->killInputFocus = [this] { Oblicz(); };
    oWartosc->keyBoard = [this](int kod) {
      if (kod == 13) Oblicz();
    };
    oWartosc->create(12);
  }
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

bool PozycjaKolumnyPKPiR::isEnabled() const { return oWartosc && oWartosc->isEnabled(); }

PozycjaKolumnyPKPiR& PozycjaKolumnyPKPiR::Oblicz() {
  if (bOblicz) bOblicz();
  return *this;
}

Value PozycjaKolumnyPKPiR::PobierzDana() const {
  return oWartosc ? Value(oWartosc->PobierzDana().toNumber()) : Value(Decimal(0));
}

void PozycjaKolumnyPKPiR::UstawDana(const Value& kwota) {
  if (oWartosc) oWartosc->UstawDana(kwota);
}

void PozycjaKolumnyPKPiR::WypelnijPola() {
  namespace K = kolumny::DZIENNIK;
  using podstawy::FunkcjeKsiegowe;
  if (platform::IsFieldVar(kolumny::EWIDVAT::NR)) {  // a register's row
    UstawDana(FunkcjeKsiegowe::wartoscKsiegowa(nKsiega, false, false, false, false));
    return;
  }
  bool pusty = true;
  for (const platform::Column* k : {&K::K_7, &K::K_8, &K::K_10, &K::K_11, &K::K_13, &K::K_14, &K::K_16}) {
    if (!platform::FieldN(*k).isZero()) pusty = false;
  }
  if (pusty) {
    UstawDana(FunkcjeKsiegowe::wartoscKsiegowaCalkowita(nKsiega, false, false, false, false));
  } else if (cField_ && platform::IsFieldVar(*cField_)) {
    UstawDana(platform::FieldN(*cField_));
  }
}

bool PozycjaKolumnyPKPiR::SaZmiany() const {
  if (nKsiega == 0 || !cField_ || !platform::IsFieldVar(*cField_)) return false;
  return platform::FieldN(*cField_) != PobierzDana().toNumber();
}

void PozycjaKolumnyPKPiR::ZapiszZmiany() {
  if (nKsiega != 0 && cField_ && platform::IsFieldVar(*cField_))
    platform::FieldPut(*cField_, PobierzDana().toNumber());
}

bool PozycjaKolumnyPKPiR::Wypelnione() const { return !PobierzDana().toNumber().isZero(); }

void PozycjaKolumnyPKPiR::SetInputFocus(std::function<void()> naFokus) {
  if (oWartosc) oWartosc->naFokus = std::move(naFokus);
}

void PozycjaKolumnyPKPiR::SetInputFocus() {
  if (oWartosc) oWartosc->setInputFocus();
}

}  // namespace ksiegi
