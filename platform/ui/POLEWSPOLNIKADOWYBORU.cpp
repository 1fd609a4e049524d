// The person chooser over the company's partners.
#include "platform/ui/POLEWSPOLNIKADOWYBORU.h"

#include "platform/core/Text.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace platform {

namespace {

const Wspolnik* wspolnik(const std::string& pesel) {
  if (pesel.empty() || !host().oFirma) return nullptr;
  for (const Wspolnik& w : host().oFirma->aWspolnik)
    if (AllTrim(w.pesel) == pesel) return &w;
  return nullptr;
}

}  // namespace

POLEWSPOLNIKADOWYBORU::POLEWSPOLNIKADOWYBORU(Control& parent, Point position, std::optional<Size> size)
    : POLEWYBORUWSPOLNIKA(parent, position, size) {}

void POLEWSPOLNIKADOWYBORU::ustawOsobe(const std::string& nazwisko, const std::string& imie) {
  zachowana_.reset();
  if (host().oFirma) {
    for (const Wspolnik& w : host().oFirma->aWspolnik) {
      if (AllTrim(w.nazwisko) == AllTrim(nazwisko) && AllTrim(w.imie) == AllTrim(imie)) {
        UstawDana(Value(AllTrim(w.pesel)));
        return;
      }
    }
  }
  UstawDana(Value(std::string()));
  if (!AllTrim(nazwisko + imie).empty()) zachowana_ = std::make_pair(AllTrim(nazwisko), AllTrim(imie));
}

std::string POLEWSPOLNIKADOWYBORU::cNazwisko() const {
  if (zachowana_) return zachowana_->first;
  const Wspolnik* w = wspolnik(POLEWYBORUWSPOLNIKA::PobierzDana().toText());
  return w ? AllTrim(w->nazwisko) : std::string();
}

std::string POLEWSPOLNIKADOWYBORU::cImie() const {
  if (zachowana_) return zachowana_->second;
  const Wspolnik* w = wspolnik(POLEWYBORUWSPOLNIKA::PobierzDana().toText());
  return w ? AllTrim(w->imie) : std::string();
}

Value POLEWSPOLNIKADOWYBORU::PobierzDana() const { return Value(AllTrim(cNazwisko() + " " + cImie())); }

void POLEWSPOLNIKADOWYBORU::changedByUser(const Value& previous, const Value& current) {
  zachowana_.reset();
  POLEWYBORUWSPOLNIKA::changedByUser(previous, current);
}

}  // namespace platform
