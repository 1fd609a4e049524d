// The compact tax-book totals: one walk of the year's book handed to the month records, then the
// stocktaking correction of the income and the accumulation from January.
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia.h"

#include <algorithm>

#include "ksiegi/dictionary/INWENT.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/OknoPostepu.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using Obliczenia = PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia;

// Turns the year's book into one record per month, from January to the last month of the period.
// Both przygotuj variants settle the dates and the last month, then hand over to oblicz, which
// fills the records, corrects the income by stocktakings and accumulates it, in that order. The
// opening stocktaking is left in the object's public fields for the caller to read afterwards.
std::vector<std::shared_ptr<Obliczenia::Miesiac>> Obliczenia::przygotuj(int miesiac,
                                                                        std::optional<int> numerEwidencji) {
  const int rok = platform::host().RokKsiegowy;
  miesiac = std::clamp(miesiac, 1, 12);
  return oblicz(platform::PierwszyDzienRoku(rok), platform::OstatniDzienMiesiaca(rok, miesiac), miesiac,
                numerEwidencji);
}

std::vector<std::shared_ptr<Obliczenia::Miesiac>> Obliczenia::przygotuj(const Date& od, const Date& doDnia,
                                                                        std::optional<int> numerEwidencji) {
  return oblicz(od, doDnia, std::clamp(doDnia.month(), 1, 12), numerEwidencji);
}

std::vector<std::shared_ptr<Obliczenia::Miesiac>> Obliczenia::oblicz(const Date& od, const Date& doDnia,
                                                                     int ostatni,
                                                                     std::optional<int> numerEwidencji) {
  // Remembers the selected work area, which is selected again before returning.
  const int obszar = platform::Wybrany();
  // Clears what an earlier run on the same object may have left.
  nInwentaryzacjaPoczatkowa.reset();
  nInwentaryzacjaPoczatkowaMiesiac.reset();
  const int rodzaj = PodatkowaKsiegaPrzychodowIRozchodow::rodzajKsiegi();
  std::vector<std::shared_ptr<Miesiac>> m;
  // Twelve records are made whatever the last month is, since the walk and the stocktakings both
  // index them by month number; the surplus is cut at the end.
  for (int i = 1; i <= 12; ++i) m.push_back(std::make_shared<Miesiac>(i, rodzaj));
  PodatkowaKsiegaPrzychodowIRozchodow::przegladajRok(
      od, doDnia, 12, numerEwidencji,
      [&](int miesiac, const PodatkowaKsiegaPrzychodowIRozchodow::Wartosci& w) { m[miesiac - 1]->dodaj(w); });
  for (int i = 1; i <= ostatni; ++i) m[i - 1]->oblicz();

  {
    platform::KontekstZbioru inwent;
    if (inwent.otworz("INWENT")) {
      namespace I = kolumny::INWENT;
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
        const bool pierwsza = platform::FieldL(I::PIERWSZA);
        if (!platform::FieldL(I::PODLEGA)) continue;
        const int miesiac = static_cast<int>(platform::FieldN(I::MIESIAC).toLongLong());
        // The row marked as first gives the opening value and its month; other rows close their
        // month. If a month occurs twice, the later row wins.
        if (pierwsza) {
          nInwentaryzacjaPoczatkowa = platform::FieldN(I::WARTOSC);
          nInwentaryzacjaPoczatkowaMiesiac = miesiac;
        } else if (miesiac >= 1 && miesiac <= 12) {
          m[miesiac - 1]->nInwentaryzacja = platform::FieldN(I::WARTOSC);
        }
      }
    }
  }
  // Income grows by the rise in stock. From an opening 1000, with January 1400, February missing
  // and March 900, the corrections are +400, 0 and -500, which add up to closing less opening.
  if (nInwentaryzacjaPoczatkowaMiesiac && nInwentaryzacjaPoczatkowa) {
    Decimal poprzednia = *nInwentaryzacjaPoczatkowa;
    for (int i = std::max(1, *nInwentaryzacjaPoczatkowaMiesiac); i <= ostatni; ++i) {
      // A month without a stocktaking carries the previous value on, so its correction is zero.
      const Decimal biezaca = m[i - 1]->nInwentaryzacja.value_or(poprzednia);
      m[i - 1]->nDochod += biezaca - poprzednia;
      poprzednia = biezaca;
    }
  }
  // Runs after the correction so that the cumulative income includes it, and in ascending order
  // because each month builds on the one before.
  for (int i = 1; i <= ostatni; ++i) m[i - 1]->obliczNarastajaco(i == 1 ? nullptr : m[i - 2].get());
  m.resize(ostatni);
  platform::Wybierz(obszar);
  return m;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia").creates([] {
      return std::make_shared<Obliczenia>();
    })};
}  // namespace

}  // namespace ksiegi
