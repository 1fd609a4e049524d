// The visibility rule of the payer's name fields.
#include "dektar/current/WidocznoscDektaru.h"

#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/PoleFormularza.h"

namespace dektar {

using namespace platform;

void WidocznoscDektaru::ustaw(const WersjaDektaru& w) {
  FormHost& f = formHost();
  const bool osobaFizyczna = f.F[1]->W(w.s1.rodzajPlatnika) == Value(Decimal(2));
  if (w.mapa()) {
    const int typy[2][3] = {{0, -2, -2}, {-2, 0, 4}};
    for (int sub = 1; sub <= 3; ++sub)
      if (PoleFormularza* pole = f.FMapa->WezCPole(9, sub))
        pole->ustawTyp(typy[osobaFizyczna ? 1 : 0][sub - 1]);
    return;
  }
  // Versions without a map: the full name and REGON, or the surname and first name and the birth date.
  FORMULARZ& s1 = *f.F[1];
  s1.Pole[w.s1.nazwa]->ustawTyp(osobaFizyczna ? -2 : 0);
  s1.Pole[w.s1.regon]->ustawTyp(osobaFizyczna ? -2 : 0);
  s1.Pole[w.s1.nazwiskoIImie]->ustawTyp(osobaFizyczna ? 0 : -2);
  s1.Pole[w.s1.urodzenie]->ustawTyp(osobaFizyczna ? 4 : -2);
}

}  // namespace dektar
