// The ORD-ZU copy and fill.
#include "dektar/current/OrdZuDektaru.h"

#include <string>

#include "platform/core/Text.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"

namespace dektar {

using namespace platform;

namespace {

constexpr int kPolaOrdZu = 11;  // restored from FormData; field 12 only ever goes there

}  // namespace

void OrdZuDektaru::przepisz(const WersjaDektaru& w) {
  FormHost& f = formHost();
  if (FORMULARZ* o = f.FOrdZu) {
    FORMULARZ& s1 = *f.F[1];
    const auto ustaw = [o](int pole, const std::string& tekst) { o->Pole[pole]->ustawTresc(tekst); };
    ustaw(1, s1.Pole[1]->tresc());
    if (s1.W(9) == Value(Decimal(2))) {
      ustaw(3, "");
      ustaw(4, "");
      ustaw(5, s1.Pole[12]->tresc());
      ustaw(6, "");
      const std::string nazwa = s1.Pole[11]->tresc();
      const size_t spacja = nazwa.rfind(' ');
      if (spacja != std::string::npos && spacja > 0 && spacja + 1 < nazwa.size()) {
        ustaw(3, AllTrim(nazwa.substr(0, spacja)));
        ustaw(4, AllTrim(nazwa.substr(spacja + 1)));
      }
    } else {
      ustaw(3, s1.Pole[10]->tresc());
      ustaw(4, s1.Pole[10]->tresc());
      ustaw(5, "");
    }
    ustaw(7, s1.Pole[23]->tresc());
    ustaw(8, s1.Pole[24]->tresc());
    ustaw(9, s1.Pole[27]->tresc());
    if (!f.FormTylkoPodglad) {
      for (int n = 1; n <= kPolaOrdZu; ++n) f.FormData[kPierwszyElementOrdZu + n - 1] = o->Pole[n]->tresc();
    }
  }
  if (!f.FormTylkoPodglad) wypelnij(w);
}

void OrdZuDektaru::wypelnij(const WersjaDektaru&) {
  FormHost& f = formHost();
  if (FORMULARZ* o = f.FOrdZu) {
    for (int n = 1; n <= kPolaOrdZu; ++n) o->Pole[n]->ustawTresc(f.FormData[kPierwszyElementOrdZu + n - 1]);
  }
}

}  // namespace dektar
