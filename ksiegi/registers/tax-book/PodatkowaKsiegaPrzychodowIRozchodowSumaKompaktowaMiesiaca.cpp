// A month of the compact tax-book totals.
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca.h"

#include "platform/services/HostContext.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Decimal;
using Miesiac = PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca;

// Collects one month's amounts per book column and turns them into revenue, costs and income, for
// the month and running since January. Amounts come in through sumuj or dodaj, then oblicz derives
// the totals, and obliczNarastajaco comes last because it copies what oblicz left. The book kind
// fixes the size of both column vectors, and that size in turn bounds the adding loops.
Miesiac::PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca(int miesiac, int rodzaj)
    : nMiesiac(miesiac), nRodzajPKPiR(rodzaj) {
  const size_t n = rodzaj >= 3 ? 18 : 17;
  aKolumny.assign(n, Decimal());
  aKolumnyNarastajaco.assign(n, Decimal());
}

void Miesiac::sumuj() {
  // Both year and month must match, so a row booked in the same month of another year adds
  // nothing.
  if (podstawy::FunkcjeKsiegowe::rokKsiegowania() != platform::host().RokKsiegowy ||
      podstawy::FunkcjeKsiegowe::miesiacKsiegowania() != nMiesiac)
    return;
  for (int c = 7; c <= ostatniaKolumna(); ++c)
    aKolumny[c] += podstawy::FunkcjeKsiegowe::wartoscKsiegowa(c, false, false, false, false);
}

void Miesiac::dodaj(const std::array<Decimal, 11>& wartosci) {
  // Element 0 holds column 7, so column 16 is element 9; element 10 is read only when the kind has
  // column 17.
  for (int c = 7; c <= ostatniaKolumna(); ++c) aKolumny[c] += wartosci[static_cast<size_t>(c - 7)];
}

void Miesiac::oblicz() {
  // Assigning instead of adding replaces whatever was summed into columns 9 and 15, so a repeated
  // call gives the same result. Columns 16 and 17 enter neither revenue nor costs.
  aKolumny[9] = aKolumny[7] + aKolumny[8];
  aKolumny[15] = aKolumny[12] + aKolumny[13] + aKolumny[14];
  nPrzychod = aKolumny[9];
  nKoszty = aKolumny[10] + aKolumny[11] + aKolumny[15];
  nDochod = nPrzychod - nKoszty;
}

void Miesiac::obliczNarastajaco(const Miesiac* poprzedni) {
  nPrzychodNarastajaco = nPrzychod;
  nKosztyNarastajaco = nKoszty;
  nDochodNarastajaco = nDochod;
  aKolumnyNarastajaco = aKolumny;
  // Without a previous month the running figures equal the month's own. Otherwise the previous
  // month must already have its running figures: 100 in January and 50 in February give 150, and
  // 30 in March gives 180.
  if (!poprzedni) return;
  nPrzychodNarastajaco += poprzedni->nPrzychodNarastajaco;
  nKosztyNarastajaco += poprzedni->nKosztyNarastajaco;
  nDochodNarastajaco += poprzedni->nDochodNarastajaco;
  // Stops at the shorter vector, as the two months may have been built for different kinds.
  for (size_t i = 0; i < aKolumnyNarastajaco.size() && i < poprzedni->aKolumnyNarastajaco.size(); ++i)
    aKolumnyNarastajaco[i] += poprzedni->aKolumnyNarastajaco[i];
}

std::string Miesiac::kolumna(int n) const {
  switch (n) {
    case 7:
      return "Wartość\rsprzedanych\rtowarów\ri usług";
    case 8:
      return "Pozostałe\rprzychody";
    case 9:
      return "RAZEM\rPRZYCHÓD";
    case 10:
      return nRodzajPKPiR == 4 ? "Zakup materiałów\r(surowców) i\rtowarów\rhandlowych\rwg cen zakupu"
                               : "Zakup towarów\rhandlowych i\rmateriałów wg\rcen zakupu";
    case 11:
      return "Koszty\ruboczne\rzakupu";
    case 12:
      return "Koszty\rreprezentacji\ri reklamy";
    case 13:
      return "Wynagrodzenia\rw gotówce\ri w naturze";
    case 14:
      return "Pozostałe\rwydatki";
    case 15:
      return "RAZEM\rWYDATKI";
    case 16:
      return "Inne";
    case 17:
      return nRodzajPKPiR >= 3 ? "Koszty\rdziałalności\rbadawczo-rozwojowej" : "";
    default:
      return "";
  }
}

// Research and development (17) is a column of kinds 3 and 4 alike.
bool Miesiac::pokazKolumne(int n) const {
  if (n < 7) return false;
  // Column 12 is shown for kind 1 only, though oblicz counts it in column 15 for every kind.
  if (nRodzajPKPiR != 1 && n == 12) return false;
  if (nRodzajPKPiR < 3 && n == 17) return false;
  return n <= 17;
}

}  // namespace ksiegi
