// The pages of the tax forms.
#include "platform/forms/FORMULARZ.h"

#include <stdexcept>

#include "platform/forms/REPLIKATOR.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/Napis.h"

namespace platform {

FORMULARZ& FORMULARZ::nowy(int liczba, int szerokosc, int wysokosc, int, int wysokoscEkranu,
                           GRUPAZAKLADEK& grupa, Zakladka& zakladka, std::string tryb) {
  FORMULARZ& strona = zakladka.add<FORMULARZ>(liczba, grupa, std::move(tryb));
  strona.setSize({szerokosc, wysokosc});
  strona.Y = wysokosc - wysokoscEkranu;
  strona.wY = wysokosc;
  return strona;
}

FORMULARZ::FORMULARZ(Control& zakladka, int liczba, GRUPAZAKLADEK& grupa, std::string tryb)
    : Control(&zakladka, {0, 0}, std::nullopt), liczba_(liczba), grupa_(grupa), tryb_(std::move(tryb)) {
  create();
}

void FORMULARZ::ustawPole(const std::vector<OpisPola>& opisy) {
  if (Pole.size() > 0) throw std::logic_error("Strona formularza ma już pola");
  for (size_t i = 0; i < opisy.size(); ++i) {
    PoleFormularza& pole = add<PoleFormularza>(static_cast<int>(i + 1), opisy[i]);
    Pole.append(&pole);
    const Point at = pole.position();
    pole.ustawEtykiete(add<Napis>(Point{at.x + pole.currentSize().width + 10, at.y}, opisy[i].etykieta));
  }
}

void FORMULARZ::ustawTlo(std::function<void(Rysunek&)> tlo) {
  Tlo = std::move(tlo);
  Rysunek rysunek;
  Tlo(rysunek);
  int y = kGoraPol + 20;
  for (const std::string& linia : rysunek.linie()) {
    add<Napis>(Point{kLewyBrzeg, y}, linia);
    y -= 25;
  }
}

void FORMULARZ::PrzerysujPola(const Value&, int) { ++przerysowania; }

Value FORMULARZ::W(int pole) const { return Pole[pole]->wartosc(); }

void FORMULARZ::p(int pole, const Value& wartosc) { Pole[pole]->ustaw(wartosc); }

void FORMULARZ::wyczysc() {
  for (PoleFormularza* pole : Pole) pole->ustawTresc({});
}

void FORMULARZ::zmienionePole(const Value& poprzednia, int numer) {
  if (Zmiana) Zmiana(poprzednia, numer, &grupa_);
}

}  // namespace platform
