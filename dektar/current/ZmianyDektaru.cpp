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

// Copies the whole page n, not just the changed field, by the same offsets as ZapisanyDektar.
void doFormData(const WersjaDektaru& w, int n) {
  FormHost& f = formHost();
  FORMULARZ& strona = *f.F[n];
  const int offset = w.offsety[static_cast<size_t>(n - 1)];
  for (int i = 1; i <= strona.liczbaPol(); ++i) f.FormData[offset + i - 1] = strona.Pole[i]->tresc();
}

}  // namespace

bool ZmianyDektaru::dolaczOrdZu(const WersjaDektaru& w, bool korekta) {
  const bool dolaczona =
      w.ordZu2012 ? OBSLUZDOLACZANIEORDZUV2V2012(korekta) : OBSLUZDOLACZANIEORDZUV3(korekta);
  if (dolaczona) {
    // The handler keeps a reference to the version, so w must outlive the page. The tables from
    // Wersja17 and Wersja18 are static and do; a local copy would not.
    if (FORMULARZ* strona = formHost().FOrdZu)
      strona->Zmiana = [&w](const Value& a, int b, GRUPAZAKLADEK* Z) {
        ZmianyDektaru::ordZu(w, a, b, Z, Value());
      };
  }
  return dolaczona;
}

bool ZmianyDektaru::korekta(const WersjaDektaru& w) {
  // Purpose 2 is a correction; any other value, an empty one included, is not.
  return formHost().F[1]->W(w.s1.cel) == Value(Decimal(2));
}

void ZmianyDektaru::strona(const WersjaDektaru& w, int n, const Value& a, int b, GRUPAZAKLADEK* Z,
                           const Value& Zz) {
  FormHost& f = formHost();
  if (f.FormTylkoPodglad) return;
  // The last page only reruns the sums: its changes take no part in the copying and redrawing
  // below.
  if (w.sumy && n == w.liczbaStron) {
    SumyDektaru::oblicz(w);
    return;
  }
  FORMULARZ& strona = *f.F[n];
  // Without a real change nothing is copied or summed; page 1 is still redrawn.
  if (!FORMULARZZMIANA(a, b, Zz)) {
    if (n == 1) strona.PrzerysujPola(Zz, b);
    return;
  }
  if (n == 1) {
    if (b == w.s1.cel) {
      strona.aktPoleP = strona.aktPole;
      // Runs on every change of the purpose, with korekta false too, so the call also handles a
      // form that stops being a correction. When the page is attached, both field markers are put
      // back on the purpose field.
      if (dolaczOrdZu(w, korekta(w))) {
        strona.aktPole = w.s1.cel;
        strona.aktPoleP = strona.aktPole;
      }
    } else if (b == w.s1.rodzajPlatnika) {
      // The field types change first and the open tab is then shown again, so that it displays the
      // new set of fields.
      WidocznoscDektaru::ustaw(w);
      if (Z != nullptr) POKAZ(strona, Z, Z->aktywna(), true);
    }
  }
  // The order matters: FormData takes the new values, then the ORD-ZU page copies the data of page
  // 1, and the sums run last.
  doFormData(w, n);
  if (n == 1) OrdZuDektaru::przepisz(w);
  strona.PrzerysujPola(Zz, b);
  if (w.sumy) SumyDektaru::oblicz(w);
}

void ZmianyDektaru::ordZu(const WersjaDektaru& w, const Value&, int b, GRUPAZAKLADEK*, const Value& Zz) {
  FormHost& f = formHost();
  if (f.FormTylkoPodglad || f.FOrdZu == nullptr) return;
  ZMIANAFORMULARZNIPPESEL_2PODMIOTY(*f.FOrdZu, b);
  // All fields are copied, not only field b, because the handler above may have changed others.
  // Field 1 goes to element 195 where the version keeps the default start.
  for (int i = 1; i <= f.FOrdZu->liczbaPol(); ++i)
    f.FormData[w.pierwszyElementOrdZu + i - 1] = f.FOrdZu->Pole[i]->tresc();
  f.FOrdZu->PrzerysujPola(Zz, b);
}

}  // namespace dektar
