// The VAT-rate columns of the register lists: the totals, a net and a VAT column for each rate in force
// in the month shown (highest rate first) and the amounts outside the rates (0 %, exempt, not taxed);
// rebuilt whole when the month's rate list differs from the one they were built for.
#include <algorithm>

#include "ksiegi/lists/vat-registers/PlanRejestru.h"
#include "platform/core/Date.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/BlokPola.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Value;
using podstawy::StawkiVAT;

namespace {

// Turns the month held in Filtr[0] into a sorted list of rate codes and values, which decides
// whether the trailing columns must be rebuilt and in what order the rate pairs stand. Columns
// past nIloscKolumn are dropped and added again, and the footer object stopka is emptied and given
// its flags first, because each new column takes its total from it. Gross, net and VAT cells stay
// blank for a row whose REJESTR is zero, while the columns bound straight to a field have no such
// test.
bool wRejestrze() { return !platform::FieldN(kolumny::DZIENNIK::REJESTR).isZero(); }

std::string kodKolumny(int kod) { return (kod < 10 ? "0" : "") + std::to_string(kod); }

}  // namespace

void PlanRejestru::UtworzStawkiVAT() {
  if (!Przegladarka) return;
  const int rok = platform::host().RokKsiegowy;
  const platform::Date data = platform::PierwszyDzienMiesiaca(rok, static_cast<int>(Filtr[0].toInt()));
  const auto argumenty = podstawy::ArgumentyStawek::dnia(data);
  const bool przejsciowy = StawkiVAT::okresPrzejsciowy(data);
  std::vector<std::pair<int, platform::Decimal>> stawki;
  for (int kod : StawkiVAT::wszystkieStawki()) stawki.emplace_back(kod, StawkiVAT::wartosc(kod, argumenty));
  // Codes of equal value keep the order wszystkieStawki gave them, so ties cannot make two lists
  // for the same rates differ.
  std::stable_sort(stawki.begin(), stawki.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  // Codes and values are both compared, so a code that stays while its value changes still forces
  // a rebuild. An empty stored list never matches, which makes the first call build.
  if (!aStawkiVAT.empty() && aStawkiVAT == stawki) return;

  auto& p = *Przegladarka;
  // Counting down keeps the numbers of the columns still to be deleted unchanged: with
  // nIloscKolumn 9 and 12 columns, 12, 11 and 10 go.
  for (int n = p.colCount(); n > nIloscKolumn; --n) p.delColumn(n);
  const platform::Firma* firma = platform::host().oFirma.get();
  // Both flags are false without a company. The same values go to the footer and, by copy, into
  // the gross and net cells, so cells and totals leave out the same amounts.
  const bool np = firma && firma->NettoNiePodlegaVAT;
  const bool zw = firma && firma->NettoZwolnioneVAT;
  stopka.usunPola();
  stopka.ustawKwoty(np, zw, false);
  p.addColumn(
       [np, zw] { return wRejestrze() ? Value(StawkiVAT::FieldTotalBrutto(true, np, zw)) : Value(""); }, 13,
       "Brutto", "Z")
      .kolumnaSumowana()
      .sumaZapytaniem(stopka.brutto());
  p.addColumn([np, zw] { return wRejestrze() ? Value(StawkiVAT::FieldTotalNetto(true, np, zw)) : Value(""); },
              13, "Netto", "Z")
      .kolumnaSumowana()
      .sumaZapytaniem(stopka.netto());
  p.addColumn([] { return wRejestrze() ? Value(StawkiVAT::FieldTotalVat()) : Value(""); }, 13, "VAT", "Z")
      .kolumnaSumowana()
      .sumaZapytaniem(stopka.vat());
  for (const auto& [kod, wartosc] : stawki) {
    const std::string opis = StawkiVAT::opis(kod, argumenty);
    // The zero rate has its own column further down, and codes from 80 up get columns only in a
    // month of the transitional period.
    if (opis == "0%" || kod < 0 || (kod >= 80 && !przejsciowy)) continue;
    for (const std::string rodzaj : {"NETTO", "VAT"}) {
      // The code is padded to two digits to match the field names: 7 gives NETTO07 and VAT07.
      const std::string pole = rodzaj + kodKolumny(kod);
      p.addColumn(platform::BlokPola(pole, "UN"), 13, (rodzaj == "VAT" ? "VAT " : "Netto ") + opis, "Z")
          .kolumnaSumowana()
          .sumaZapytaniem(stopka.pole(pole));
    }
  }
  const std::pair<const char*, const char*> pozaStawkami[] = {
      {"Netto 0%", "NETTO0"},
      {"Netto\rzwolnione", "NETTOZWOL"},
      {"Bez\rodliczeń", "BEZODL"},
      {"W tym\rVAT", "VAT_BEZODL"},
      {"Nie podlega\r(bez VAT)", "NETTO_NP"},
      {"VAT nieodliczony związany z\rsprzedażą zwolnioną", "VAT_NIEODL"}};
  for (const auto& [naglowek, pole] : pozaStawkami) {
    p.addColumn(platform::BlokPola(pole, "UN"), 13, naglowek, "Z")
        .kolumnaSumowana()
        .sumaZapytaniem(stopka.pole(pole));
  }
  aStawkiVAT = std::move(stawki);
}

}  // namespace ksiegi
