// The settlement value of the current document row: what is to be settled with the contractor.
#include <stdexcept>

#include "platform/core/Text.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

namespace w = wiersz;
using platform::Decimal;

namespace {

Decimal wWalucieKrajowej(const Decimal& kwota) {
  return Kursy::przelicz(kwota, w::kwota("KURS"), platform::FieldC("WALUTA"));
}

// VAT that the buyer accounts for (reverse charge, import of services, intra-Community acquisitions) is
// not paid to the contractor, unless the company settles it with him for documents up to a day.
bool vatPozaRozrachunkiem(const platform::Date& data) {
  const auto& f = firma();
  if (f.vatPodlegaRozrachunkowi && data <= f.vatPodlegaRozrachunkowiDoDnia) return false;
  const bool procedura = FunkcjeMagazynu::odwrotneObciazenie() || FunkcjeMagazynu::importUslug() ||
                         FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow() ||
                         FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu() ||
                         FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych();
  return procedura && (!w::ma("REJESTR") || w::liczba("REJESTR") != 0);
}

}  // namespace

Decimal FunkcjeRozliczenia::wartoscRozrachunku(bool wWalucie) {
  if (w::ma("WARTOSC_F"))
    throw std::logic_error("wartoscRozrachunku: nagłówki dokumentów magazynowych nieobsługiwane");
  if (w::ma("WARTOSC_R") && !w::kwota("WARTOSC_R").isZero()) {
    Decimal v = w::kwota("WARTOSC_R");
    if (!wWalucie && w::ma("WALUTA")) v = wWalucieKrajowej(v);
    return platform::Zaokraglij(v, 2);
  }
  Decimal v;
  platform::Date data = platform::Date::today();
  if (w::ma("KWOTA")) {
    v = w::kwota("KWOTA");
    data = w::data("DATA");
  } else {
    v = w::kwota("BRUTTO");
    if (w::ma("DATA")) data = w::data("DATA");
  }
  if (vatPozaRozrachunkiem(data)) {
    if (w::ma("NETTO22")) {
      v = StawkiVAT::FieldTotalNetto();
    } else if (w::ma("KWOTA")) {
      v = w::kwota("KWOTA") - StawkiVAT::FieldTotalVat();
    } else if (w::ma("BRUTTO") && w::ma("VAT")) {
      v = w::kwota("BRUTTO") - w::kwota("VAT");
    }
  }
  return platform::Zaokraglij(v, 2);
}

}  // namespace podstawy
