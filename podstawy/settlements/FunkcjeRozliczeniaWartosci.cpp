// The settlement value of the current document row: what is to be settled with the contractor.
#include <stdexcept>

#include "platform/core/Text.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KASA.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/KolumnyWykonania.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

namespace w = wiersz;
using platform::Decimal;

namespace {

Decimal wWalucieKrajowej(const Decimal& kwota) {
  return Kursy::przelicz(kwota, w::kwota(kolumny::DZIENNIK::KURS),
                         platform::FieldC(kolumny::DZIENNIK::WALUTA));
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
  return procedura && (!w::ma(kolumny::DZIENNIK::REJESTR) || w::liczba(kolumny::DZIENNIK::REJESTR) != 0);
}

}  // namespace

Decimal FunkcjeRozliczenia::wartoscRozrachunku(bool wWalucie) {
  if (w::ma(kolumny::OBROTYD::WARTOSC_F))
    throw std::logic_error("wartoscRozrachunku: nagłówki dokumentów magazynowych nieobsługiwane");
  if (w::ma(kolumny::DZIENNIK::WARTOSC_R) && !w::kwota(kolumny::DZIENNIK::WARTOSC_R).isZero()) {
    Decimal v = w::kwota(kolumny::DZIENNIK::WARTOSC_R);
    if (!wWalucie && w::ma(kolumny::DZIENNIK::WALUTA)) v = wWalucieKrajowej(v);
    return platform::Zaokraglij(v, 2);
  }
  Decimal v;
  platform::Date data = platform::Date::today();
  if (w::ma(kolumny::KASA::KWOTA)) {
    v = w::kwota(kolumny::KASA::KWOTA);
    data = w::data(kolumny::DZIENNIK::DATA);
  } else {
    v = w::kwota(kolumny::DZIENNIK::BRUTTO);
    if (w::ma(kolumny::DZIENNIK::DATA)) data = w::data(kolumny::DZIENNIK::DATA);
  }
  if (vatPozaRozrachunkiem(data)) {
    if (w::ma(kolumny::DZIENNIK::NETTO22)) {
      v = StawkiVAT::FieldTotalNetto();
    } else if (w::ma(kolumny::KASA::KWOTA)) {
      v = w::kwota(kolumny::KASA::KWOTA) - StawkiVAT::FieldTotalVat();
    } else if (w::ma(kolumny::DZIENNIK::BRUTTO) && w::ma(kolumnyWykonania::VAT)) {
      v = w::kwota(kolumny::DZIENNIK::BRUTTO) - w::kwota(kolumnyWykonania::VAT);
    }
  }
  return platform::Zaokraglij(v, 2);
}

}  // namespace podstawy
