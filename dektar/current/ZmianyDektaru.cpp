// The change handlers of the pages and of the ORD-ZU page.
#include "dektar/current/ZmianyDektaru.h"

#include "dektar/current/OrdZuDektaru.h"
#include "dektar/current/SumyDektaru.h"
#include "dektar/current/WidocznoscDektaru.h"
#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/forms/ZmianyFormularza.h"
#include "platform/ui/GRUPAZAKLADEK.h"

namespace dektar {

using namespace platform;

namespace {

constexpr int kPoleCeluZlozenia = 8;   // page 1 field of position 7
constexpr int kPoleRodzajuPlatnika = 9;  // page 1 field of position 8

void doFormData(const WersjaDektaru& w, int n) {
  FormHost& f = formHost();
  FORMULARZ& strona = *f.F[n];
  const int offset = w.offsety[static_cast<size_t>(n - 1)];
  for (int i = 1; i <= strona.liczbaPol(); ++i) f.FormData[offset + i - 1] = strona.Pole[i]->tresc();
}

}  // namespace

void ZmianyDektaru::podepnijOrdZu(const WersjaDektaru& w) {
  if (FORMULARZ* strona = formHost().FOrdZu)
    strona->Zmiana = [&w](const Value& a, int b, GRUPAZAKLADEK* Z) { ZmianyDektaru::ordZu(w, a, b, Z, Value()); };
}

void ZmianyDektaru::strona(const WersjaDektaru& w, int n, const Value& a, int b, GRUPAZAKLADEK* Z, const Value& Zz) {
  FormHost& f = formHost();
  if (f.FormTylkoPodglad) return;
  if (n == 9) {
    SumyDektaru::oblicz(w);
    return;
  }
  FORMULARZ& strona = *f.F[n];
  if (!FORMULARZZMIANA(a, b, Zz)) {
    if (n == 1) strona.PrzerysujPola(Zz, b);
    return;
  }
  if (n == 1) {
    if (b == kPoleCeluZlozenia) {
      strona.aktPoleP = strona.aktPole;
      if (OBSLUZDOLACZANIEORDZUV3(f.FMapa->W(7) == Value(Decimal(2)))) {
        podepnijOrdZu(w);
        OrdZuDektaru::przepisz(w);
        strona.aktPole = kPoleCeluZlozenia;
        strona.aktPoleP = strona.aktPole;
      }
    } else if (b == kPoleRodzajuPlatnika) {
      WidocznoscDektaru::ustaw();
      if (Z != nullptr) POKAZ(strona, Z, Z->aktywna(), true);
      OrdZuDektaru::przepisz(w);
    }
  }
  doFormData(w, n);
  if (n == 1) OrdZuDektaru::przepisz(w);
  strona.PrzerysujPola(Zz, b);
  SumyDektaru::oblicz(w);
}

void ZmianyDektaru::ordZu(const WersjaDektaru&, const Value&, int b, GRUPAZAKLADEK*, const Value& Zz) {
  FormHost& f = formHost();
  if (f.FormTylkoPodglad || f.FOrdZu == nullptr) return;
  ZMIANAFORMULARZNIPPESEL_2PODMIOTY(*f.FOrdZu, b);
  for (int i = 1; i <= 12 && i <= f.FOrdZu->liczbaPol(); ++i)
    f.FormData[kPierwszyElementOrdZu + i - 1] = f.FOrdZu->Pole[i]->tresc();
  f.FOrdZu->PrzerysujPola(Zz, b);
}

}  // namespace dektar
