// The rate list of the VAT-rate amounts field and the line of each of its rows.
#include "ksiegi/entry/vat/ListaStawekVAT.h"

#include <algorithm>
#include <tuple>

#include "ksiegi/entry/vat/PozycjaStawkiVAT.h"
#include "ksiegi/entry/vat/PozycjaStawkiVATBezOdliczen.h"
#include "ksiegi/entry/vat/PozycjaStawkiVATBrakKoduKraju.h"
#include "ksiegi/entry/vat/PozycjaStawkiVATKurs.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Decimal;
using podstawy::StawkiVAT;
namespace K = kolumny::DZIENNIK;

namespace {

// A domestic rate slot: its code and percent, its columns those of the code.
WierszStawki Krajowy(int kod, const platform::Decimal& procent) {
  WierszStawki w;
  w.kod = kod;
  w.procent = procent;
  return w;
}

// Only what a separate row must name is set: procent keeps its 0 and no VAT column is given. For
// the codes that have a line class of their own, utworz reads neither the columns nor maVat.
WierszStawki Osobny(int kod, std::string opis, const platform::Column* kolumna) {
  WierszStawki w;
  w.kod = kod;
  w.opis = std::move(opis);
  w.kolumnaNetto = kolumna;
  w.maVat = false;
  return w;
}

}  // namespace

// The foreign list returns early and the domestic one is built below it. The order of the rows
// matters as well as their content: the field compares the whole list with its last one to decide
// on a rebuild, and the place of a row decides its shortcut.
ListaStawekVAT ListaStawekVAT::zbuduj(int typ, const std::string& waluta, const std::string& kraj,
                                      const platform::Date& dataVat, bool pokazPrzejsciowe) {
  ListaStawekVAT lista;
  auto& w = lista.wiersze;
  if (podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typ))) {
    const std::string cWaluta = podstawy::Waluta::krajowa(waluta) ? "PLN" : waluta;
    // A country's rates take the codes by their place: the second rate is 7, not 12.
    static constexpr int kKody[] = {22, 7, 12, 3};
    const std::vector<Decimal> stawki = StawkiVAT::DlaKraju(kraj, dataVat);
    // Rates are taken by place, not by value, and a fifth rate would get no line because there are
    // only four codes. With rates 19 and 7, the first takes code 22 and stala 0.19, the second
    // code 7 and stala 0.07. The order given by DlaKraju is kept, without sorting.
    for (size_t i = 0; i < stawki.size() && i < 4; ++i) {
      WierszStawki s;
      s.kod = kKody[i];
      s.procent = stawki[i];
      s.opis = "Stawka " + StawkiVAT::StrTrim(stawki[i]) + "%";
      std::tie(s.kolumnaNetto, s.kolumnaVat) = PozycjaStawkiVAT::kolumnyKodu(s.kod);
      s.stala = stawki[i] / Decimal(100);
      w.push_back(std::move(s));
    }
    // With no rate for the country, the message line stands in place of the rate, 0 % and exempt
    // lines; at most the euro rate follows it.
    if (w.empty()) {
      WierszStawki brak =
          Osobny(PozycjaStawkiVATBrakKoduKraju::kKod,
                 kraj.empty() ? "Brak kraju w danych kontrahenta"
                              : "Nierozpoznany kraj dla wybranej transakcji " + platform::AllTrim(kraj),
                 nullptr);
      w.push_back(std::move(brak));
    } else {
      w.push_back(Osobny(0, "Stawka 0%", &K::NETTO0));
      w.push_back(Osobny(-1, "Zwolnione", &K::NETTOZWOL));
    }
    // A domestic currency was turned into "PLN" above, so it gets a euro rate line too; only a
    // document in EUR goes without one.
    if (cWaluta != "EUR") {
      w.push_back(Osobny(PozycjaStawkiVATKurs::kKod,
                         podstawy::Waluta::krajowa(cWaluta) ? "Kurs EUR/PLN" : "Kurs EUR/" + cWaluta,
                         &K::KURS_EUR));
    }
    return lista;
  }
  const auto argumenty = podstawy::ArgumentyStawek::dnia(dataVat);
  for (int kod : {22, 12, 7, 3}) w.push_back(Krajowy(kod, StawkiVAT::wartosc(kod, argumenty)));
  // The flag tells of the period alone, not of pokazPrzejsciowe, so the field can keep its button
  // while the extra rates are hidden. The foreign branch leaves it false.
  lista.okresPrzejsciowy = StawkiVAT::okresPrzejsciowy(dataVat);
  if (lista.okresPrzejsciowy && pokazPrzejsciowe) {
    for (int kod : {81, 82, 83, 84}) w.push_back(Krajowy(kod, StawkiVAT::wartosc(kod, argumenty)));
  }
  // Highest rate first; slots of equal percent keep the order they were added in. The separate
  // rows are added after the sort, so they stay at the bottom in their fixed order whatever the
  // rates are.
  std::stable_sort(w.begin(), w.end(),
                   [](const WierszStawki& a, const WierszStawki& b) { return a.procent > b.procent; });
  w.push_back(Osobny(0, "Stawka 0%", &K::NETTO0));
  w.push_back(Osobny(-1, "Zwolnione", &K::NETTOZWOL));
  w.push_back(Osobny(PozycjaStawkiVATBezOdliczen::kKod, "Bez odliczeń", &K::BEZODL));
  w.push_back(Osobny(-2, "Nie podlega", &K::NETTO_NP));
  return lista;
}

int ListaStawekVAT::skrotKlawiszowy(int miejsce) {
  switch (miejsce) {
    case 1:
      return 17;
    case 2:
      return 23;
    case 3:
      return 5;
    default:
      // Place 4 gives 589876 and place 9 gives 589881; a place below 1 or above 9 gives 0, for
      // which utworz sets no shortcut.
      return miejsce >= 4 && miejsce <= 9 ? 589872 + miejsce : 0;
  }
}

PozycjaPolaStawek& ListaStawekVAT::utworz(platform::Control& obszar, platform::Point polozenie,
                                          const WierszStawki& w, int miejsce, const platform::Date& dataVat) {
  PozycjaPolaStawek* p = nullptr;
  if (w.kod == PozycjaStawkiVATBrakKoduKraju::kKod) {
    p = &obszar.add<PozycjaStawkiVATBrakKoduKraju>(polozenie, w.opis);
  } else if (w.kod == PozycjaStawkiVATBezOdliczen::kKod) {
    p = &obszar.add<PozycjaStawkiVATBezOdliczen>(polozenie);
  } else if (w.kod == PozycjaStawkiVATKurs::kKod) {
    p = &obszar.add<PozycjaStawkiVATKurs>(polozenie, w.opis);
  } else {
    PozycjaStawkiVAT::Ustawienia u;
    u.nVAT = w.kod;
    u.dData = dataVat;
    // An empty caption, as the domestic slots have, is not passed on, so the default in Ustawienia
    // stands.
    if (!w.opis.empty()) u.cOpis = w.opis;
    u.cFieldNetto = w.kolumnaNetto;
    u.cFieldVat = w.kolumnaVat;
    u.lFieldVat = w.maVat;
    u.nWartoscVAT = w.stala;
    p = &obszar.add<PozycjaStawkiVAT>(polozenie, u);
  }
  if (const int skrot = skrotKlawiszowy(miejsce)) p->ustawSkrotKlawiszowyPozycji(skrot);
  return *p;
}

}  // namespace ksiegi
