// The sub-register drop-down field.
#include "podstawy/documents/PoleNumeruEwidencji.h"

#include "platform/core/Text.h"

namespace podstawy {

namespace {
constexpr int kLista = 180;  // the height of the open list below the box
}

platform::Point PoleNumeruEwidencji::obnizona(platform::Point& pozycja) {
  pozycja.y -= kLista;
  return pozycja;
}

platform::Size PoleNumeruEwidencji::wydluzony(platform::Size& rozmiar) {
  rozmiar.height += kLista;
  return rozmiar;
}

PoleNumeruEwidencji::PoleNumeruEwidencji(platform::Control& parent, platform::Point& pozycja,
                                         platform::Size& rozmiar, bool lPokazywanie)
    : PoleZwijane(parent, obnizona(pozycja), wydluzony(rozmiar)),
      aEwidencje(Ewidencje::OdczytajEwidencje(true, lPokazywanie)),
      lPokazywanieEwidencji(lPokazywanie) {}

PoleNumeruEwidencji& PoleNumeruEwidencji::create() {
  PoleZwijane::create();
  for (const auto& e : aEwidencje) {
    addItem(Ewidencje::CzyEwidencja(e.numer) ? std::to_string(e.numer) + " - " + platform::AllTrim(e.opis)
                                             : e.opis);
  }
  return *this;
}

PoleNumeruEwidencji& PoleNumeruEwidencji::ustawDana(SelektorEwidencji selektor) {
  // Every matching entry is selected in turn, so of equal values the last one stays.
  for (size_t i = 0; i < aEwidencje.size(); ++i) {
    const auto& e = aEwidencje[i];
    const SelektorEwidencji wartosc = lPokazywanieEwidencji ? e.pokazNumer : SelektorEwidencji(e.numer);
    if (wartosc == selektor) UstawDana(static_cast<int>(i) + 1);
  }
  return *this;
}

const PozycjaEwidencji* PoleNumeruEwidencji::wybrana() const {
  const int p = position();
  if (p < 1 || static_cast<size_t>(p) > aEwidencje.size()) return nullptr;
  return &aEwidencje[static_cast<size_t>(p) - 1];
}

SelektorEwidencji PoleNumeruEwidencji::pobierzDana() const {
  const auto* e = wybrana();
  if (!e) return 0;
  return lPokazywanieEwidencji ? e->pokazNumer : SelektorEwidencji(e->numer);
}

int PoleNumeruEwidencji::pobierzNumerEwidencji() const {
  const auto* e = wybrana();
  return e ? e->numer : 0;
}

SelektorEwidencji PoleNumeruEwidencji::pobierzPokazNumerEwidencji() const {
  const auto* e = wybrana();
  return e ? e->pokazNumer : SelektorEwidencji(0);
}

bool PoleNumeruEwidencji::domyslna() const {
  const auto* e = wybrana();
  return e && e->domyslna;
}

std::string PoleNumeruEwidencji::opis() const {
  const auto* e = wybrana();
  return e ? e->opis : std::string();
}

}  // namespace podstawy
