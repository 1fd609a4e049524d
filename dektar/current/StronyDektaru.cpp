// The pages of the form.
#include "dektar/current/StronyDektaru.h"

#include "dektar/current/ZmianyDektaru.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/REPLIKATOR.h"

namespace dektar {

using namespace platform;

FORMULARZ& StronyDektaru::zrob(const WersjaDektaru& w, int strona, GRUPAZAKLADEK& grupa, Zakladka& zakladka) {
  FORMULARZ& f = FORMULARZ::nowy(w.polaStron[static_cast<size_t>(strona - 1)], 2100, 2950, 800, 1123, grupa,
                                 zakladka, "rys");
  f.ustawTlo([&w, strona](Rysunek& cel) { rysuj(w, strona, cel); });
  f.ustawPole(REPLIKATOR::WczytajZmienna(w.szablon(strona)));
  f.Zmiana = [&w, strona](const Value& a, int b, GRUPAZAKLADEK* Z) {
    ZmianyDektaru::strona(w, strona, a, b, Z, Value());
  };
  return f;
}

void StronyDektaru::rysuj(const WersjaDektaru& w, int strona, Rysunek& cel) {
  REPLIKATOR().Wczytaj(cel, w.szablon(strona));
}

}  // namespace dektar
