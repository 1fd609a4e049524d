// The ORD-ZU copy and fill.
#include "dektar/current/OrdZuDektaru.h"

#include <string>

#include "platform/core/Text.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/forms/ZmianyFormularza.h"

namespace dektar {

using namespace platform;

namespace {

// The payer's and the taxpayer's data from page 1, on either kind of the page.
template <class P>
void przepiszPodmioty(const WersjaDektaru& w, FORMULARZ& s1, FORMULARZ& o) {
  const PolaStrony1& p = w.s1;
  const auto ustaw = [&o](int pole, const std::string& tekst) { o.Pole[pole]->ustawTresc(tekst); };
  ustaw(P::kNipPlatnika, s1.Pole[PolaStrony1::kNipPlatnika]->tresc());
  if (s1.W(p.rodzajPlatnika) == Value(Decimal(2))) {
    const auto nazwa = OrdZuDektaru::podzielNazwe(s1.Pole[p.nazwiskoIImie]->tresc());
    ustaw(P::kNazwiskoPlatnika, nazwa ? nazwa->first : "");
    ustaw(P::kImiePlatnika, nazwa ? nazwa->second : "");
    ustaw(P::kUrodzeniePlatnika, s1.Pole[p.urodzenie]->tresc());
    ustaw(P::kRegonPlatnika, "");
  } else {
    ustaw(P::kNazwiskoPlatnika, s1.Pole[p.nazwa]->tresc());
    ustaw(P::kImiePlatnika, s1.Pole[p.nazwa]->tresc());
    ustaw(P::kUrodzeniePlatnika, "");
    if (p.regon > 0) ustaw(P::kRegonPlatnika, s1.Pole[p.regon]->tresc());
  }
  ustaw(P::kNazwiskoPodatnika, s1.Pole[p.nazwiskoPodatnika]->tresc());
  ustaw(P::kImiePodatnika, s1.Pole[p.imiePodatnika]->tresc());
  ustaw(P::kUrodzeniePodatnika, s1.Pole[p.urodzeniePodatnika]->tresc());
}

// The identifiers' kinds of the 2012 page are "0": a NIP.
void przepisz2012(const WersjaDektaru& w, FORMULARZ& s1, FORMULARZ& o) {
  o.Pole[PolaOrdZu2012::kRodzajIdPlatnika]->ustawTresc("0");
  o.Pole[PolaOrdZu2012::kRodzajIdPodatnika]->ustawTresc("0");
  przepiszPodmioty<PolaOrdZu2012>(w, s1, o);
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
      przepiszPodmioty<PolaOrdZuV3>(w, *f.F[1], *o);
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
