// The ORD-ZU copy and fill.
#include "dektar/current/OrdZuDektaru.h"

#include <string>

#include "platform/core/Text.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/ZmianyFormularza.h"

namespace dektar {

using namespace platform;

namespace {

// The ORD-ZU page of version 3: 1 the payer's NIP, 3 and 4 the payer's names, 5 the birth date, 6 the
// REGON, 7 to 9 the recipient's names and birth date.
void przepiszV3(const WersjaDektaru& w, FORMULARZ& s1, FORMULARZ& o) {
  const PolaStrony1& p = w.s1;
  const auto ustaw = [&o](int pole, const std::string& tekst) { o.Pole[pole]->ustawTresc(tekst); };
  ustaw(1, s1.Pole[PolaStrony1::kNipPlatnika]->tresc());
  if (s1.W(p.rodzajPlatnika) == Value(Decimal(2))) {
    const auto nazwa = OrdZuDektaru::podzielNazwe(s1.Pole[p.nazwiskoIImie]->tresc());
    ustaw(3, nazwa ? nazwa->first : "");
    ustaw(4, nazwa ? nazwa->second : "");
    ustaw(5, s1.Pole[p.urodzenie]->tresc());
    ustaw(6, "");
  } else {
    ustaw(3, s1.Pole[p.nazwa]->tresc());
    ustaw(4, s1.Pole[p.nazwa]->tresc());
    ustaw(5, "");
    if (p.regon > 0) ustaw(6, s1.Pole[p.regon]->tresc());
  }
  ustaw(7, s1.Pole[p.nazwiskoPodatnika]->tresc());
  ustaw(8, s1.Pole[p.imiePodatnika]->tresc());
  ustaw(9, s1.Pole[p.urodzeniePodatnika]->tresc());
}

// The ORD-ZU page of 2012: 1 and 4 the kinds of identifier ("0": NIP), 2 the payer's NIP, 7 and 8 the
// payer's names, 9 the birth date, 10 the REGON, 11 to 13 the recipient's names and birth date.
void przepisz2012(const WersjaDektaru& w, FORMULARZ& s1, FORMULARZ& o) {
  const PolaStrony1& p = w.s1;
  const auto ustaw = [&o](int pole, const std::string& tekst) { o.Pole[pole]->ustawTresc(tekst); };
  ustaw(1, "0");
  ustaw(2, s1.Pole[PolaStrony1::kNipPlatnika]->tresc());
  ustaw(4, "0");
  if (s1.W(p.rodzajPlatnika) == Value(Decimal(2))) {
    const auto nazwa = OrdZuDektaru::podzielNazwe(s1.Pole[p.nazwiskoIImie]->tresc());
    ustaw(7, nazwa ? nazwa->first : "");
    ustaw(8, nazwa ? nazwa->second : "");
    ustaw(9, s1.Pole[p.urodzenie]->tresc());
    ustaw(10, "");
  } else {
    ustaw(7, s1.Pole[p.nazwa]->tresc());
    ustaw(8, s1.Pole[p.nazwa]->tresc());
    ustaw(9, "");
    ustaw(10, s1.Pole[p.regon]->tresc());
  }
  ustaw(11, s1.Pole[p.nazwiskoPodatnika]->tresc());
  ustaw(12, s1.Pole[p.imiePodatnika]->tresc());
  ustaw(13, s1.Pole[p.urodzeniePodatnika]->tresc());
}

}  // namespace

std::optional<std::pair<std::string, std::string>> OrdZuDektaru::podzielNazwe(const std::string& nazwa) {
  const size_t spacja = nazwa.rfind(' ');
  if (spacja == std::string::npos || spacja == 0 || spacja + 1 >= nazwa.size()) return std::nullopt;
  return std::make_pair(AllTrim(nazwa.substr(0, spacja)), AllTrim(nazwa.substr(spacja + 1)));
}

void OrdZuDektaru::przepisz(const WersjaDektaru& w) {
  FormHost& f = formHost();
  if (FORMULARZ* o = f.FOrdZu) {
    if (w.ordZu2012) {
      przepisz2012(w, *f.F[1], *o);
      ZMIANAFORMULARZNIPPESEL_2PODMIOTY(*o, 0);
    } else {
      przepiszV3(w, *f.F[1], *o);
    }
    if (!f.FormTylkoPodglad) {
      for (int n = 1; n <= w.polaOrdZuOdtwarzane && n <= o->liczbaPol(); ++n)
        f.FormData[w.pierwszyElementOrdZu + n - 1] = o->Pole[n]->tresc();
    }
  }
  if (!f.FormTylkoPodglad) wypelnij(w);
}

void OrdZuDektaru::wypelnij(const WersjaDektaru& w) {
  FormHost& f = formHost();
  if (FORMULARZ* o = f.FOrdZu) {
    for (int n = 1; n <= w.polaOrdZuOdtwarzane && n <= o->liczbaPol(); ++n)
      o->Pole[n]->ustawTresc(f.FormData[w.pierwszyElementOrdZu + n - 1]);
  }
}

}  // namespace dektar
