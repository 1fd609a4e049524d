// The VAT cash method by payments: each payment of the period enters the register as a row of its own
// with its share of the document's amounts, rate by rate.
#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/registers/ZaplatyOkresu.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace k = kolumny::EWIDVAT;

namespace {

// A rate's share put into the work row being appended, as FieldNettoSBD and FieldVATSBD put it; what
// the row then holds of it: the share, or 0 where it has no such column.
Decimal wpisz(const platform::Column* kolumna, const Decimal& udzial) {
  if (!kolumna || !platform::IsFieldVar(*kolumna)) return {};
  platform::FieldPut(*kolumna, udzial);
  return udzial;
}

}  // namespace

void EwidencjaVat::przegladajZaplaty() {
  ZaplatyOkresu zaplaty({katalogDanych, dataOd, dataDo, 1, 1, false, true, true, nWorkSpace});
  // The earlier payments of each document come from those the walk read.
  const ZrodloZaplat::Na zrodlo(zaplatyDokumentow_, zaplaty.zaplatyDokumentow());
  const platform::Firma* firma = platform::host().oFirma.get();
  const bool tylkoSprzedaz = firma && firma->MetodaKasowaTylkoDlaSprzedazy;
  const ZasadyWalku zasady = zasadyWalku();  // the company's cash-method settings, read once
  // What the walk's kept rows answered at their first payment, where they stay, found by their numbers;
  // the row asked last, whose share is entered next.
  std::deque<WierszZaplat> wiersze;
  std::vector<WierszZaplat*> wierszeNumerow(zaplaty.ileWierszy(), nullptr);
  WierszZaplat niezapamietany;
  WierszZaplat* wiersz = nullptr;
  zaplaty.rozdzielDoWartosci(
      "kasowej",
      [&](const ZaplatyOkresu::Grupa& g) -> std::optional<Decimal> {
        if (const std::optional<size_t> numer = zaplaty.wiersz()) {
          WierszZaplat*& zapamietany = wierszeNumerow[*numer];
          if (zapamietany) {
            wiersz = zapamietany;
            return wiersz->wartosc;
          }
          wiersz = zapamietany = &wiersze.emplace_back();
          wiersz->staly = true;
          wiersz->zaplatyDokumentu = zaplaty.zaplatyGrupy(g);
        } else {
          niezapamietany = WierszZaplat();
          wiersz = &niezapamietany;
        }
        WierszZaplat& w = *wiersz;
        w.rejestr = static_cast<int>(platform::FieldN(k::REJESTR).toLongLong());
        w.data = platform::FieldD(k::DATA);
        if (w.rejestr != 0 && (w.rejestr == 1 || !tylkoSprzedaz) &&
            (kasowaZawszeDlaDokumentu(zasady.kasaMK, zasady.kasaArt19a) ||
             (zastosujMetodeKasowaDlaDokumentu() && metoda(w.data) == 1)))
          w.wartosc = podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
        return w.wartosc;
      },
      [&](const ZaplatyOkresu::Grupa& g, const Decimal& kwota) {
        const bool po180 = wiersz->rejestr == 1 && !(g.data <= wiersz->data + 180 || dotyczyArt19a());
        if (!kwota.isZero() && !(po180 && nieczynny(platform::FieldC(k::NAZWA_SKR))))
          zaplata(g.rok, wiersz->rejestr, g.skrot, g.numer, g.dataDok, g.data, kwota, po180, wiersz,
                  zaplaty.wczesniejWiersza(),
                  podstawy::Waluta::krajowa(g.waluta) ? std::nullopt
                                                      : std::optional<bool>(zaplaty.dopelniaWiersz()));
        if (g.ostatniaDokumentu) wiersz->zapomnijUdzialy();
      });
}

void EwidencjaVat::zaplata(int rok, int rejestr, const std::string& nazwaSkr, const std::string& numerDok,
                           const Date& dataDok, const Date& dataZaplaty, const Decimal& kwota, bool po180,
                           WierszZaplat* wiersz, const std::optional<Decimal>& wczesniejWiersza,
                           std::optional<bool> dopelniaWWalucie) {
  WierszZaplat nowy;
  WierszZaplat& w = wiersz ? *wiersz : nowy;
  const int zrodlo = platform::Wybrany();
  if (!w.wczytany) {
    w.wczytany = true;
    w.rejestr = rejestr;
    w.bezBrutto = platform::FieldN(k::BRUTTO).isZero();
    if (w.zaplatyDokumentu) {
      // Room for the shares of every payment the walk read, which the row's payments work out in turn.
      w.pamiec.kwoty.reserve(w.zaplatyDokumentu->size());
      w.pamiec.udzialy.reserve(w.zaplatyDokumentu->size());
    }
  }
  // A document whose base is 0 while its rates hold amounts has no share to give: reported, not entered.
  bool kwoty = false;
  if (w.bezBrutto)
    for (int kod : aStawki)
      kwoty = kwoty || !nettoStawki(kod, dataZaplaty).isZero() || !vatStawki(kod, dataZaplaty).isZero();
  if (kwoty) {
    platform::Niepowodzenie("W metodzie kasowej dokument " + platform::AllTrim(numerDok) + " dla " +
                            platform::AllTrim(nazwaSkr) +
                            " ma kwoty stawek bez kwoty brutto: zapłata nie została ujęta w ewidencji VAT.");
    return;
  }
  const Decimal wartosc = w.wartosc ? *w.wartosc : podstawy::FunkcjeRozliczenia::wartoscRozrachunku();

  // The document's earlier payments by date, then the one being entered; of a document of several rows,
  // those this row took (its shares and whether it is settled were worked out from all of them, and a
  // row's net and VAT came a grosz off its own once it was paid).
  // The rest of the 180th day (the one payment after it dated on it) comes after that day's payments,
  // which it counted as paid.
  const Date doDnia = po180 && dataZaplaty == dataDok + 180 ? dataZaplaty + 1 : dataZaplaty;
  auto wczesniejsze =
      w.zaplatyDokumentu
          ? ZaplatyDokumentow::zaplatyDokumentu(*w.zaplatyDokumentu, doDnia, kwota)
          : zaplatyDokumentow_.zaplatyDokumentu(rok, nazwaSkr, numerDok, dataDok, doDnia, kwota);
  wczesniejsze.first.back().first = dataZaplaty;
  platform::Wybierz(zrodlo);
  if (dopelniaWWalucie) {
    // The earlier payments are in the document's currency: their shares are those of their złoty, and
    // their sum with this one's złoty is no settlement value, so the walk tells whether it settles. They
    // are converted before the row's part is taken, which the walk counted in złoty.
    ZaplatyOkresu::wZlotych(wczesniejsze.first, wczesniejsze.second, platform::FieldN(k::KURS),
                            platform::AllTrim(platform::FieldC(k::WALUTA)));
  }
  if (wczesniejWiersza) ZaplatyOkresu::naWiersz(wczesniejsze.first, wczesniejsze.second, *wczesniejWiersza);
  const bool splaca = dopelniaWWalucie ? *dopelniaWWalucie : wczesniejsze.second + kwota == wartosc;

  // The payment's share goes into the copy while it is being appended: one insert, no write after it.
  scalenieZaplaty_ = ScalenieZaplaty{dataZaplaty, w.staly ? &w.skrotScalenia : nullptr};
  kopiuj(nNumer++, false, [&] {
    ustalMiesiacVAT(rodzaj_);
    uzupelnijRokKsiegowy(rok);
    uzupelnijNieodliczonyVatRecznie(rejestr);
    if (!w.grupaZnana) {
      w.grupaVat = grupaVatWiersza();
      w.grupaZnana = true;
    }
    if (w.grupaVat) wklejGrupeVAT(*w.grupaVat);
    platform::Wybierz(nWorkSpace);
    udzialZaplaty(zrodlo, wczesniejsze.first, wartosc, splaca, dataZaplaty, po180, w);
  });
}

const std::vector<std::pair<bool, Decimal>>& EwidencjaVat::stawkiDnia(const Date& data) {
  auto it = stawkiDnia_.find(data);
  if (it != stawkiDnia_.end()) return it->second;
  std::vector<std::pair<bool, Decimal>> stawki;
  stawki.reserve(aStawki.size());
  for (int kod : aStawki)
    stawki.emplace_back(podstawy::StawkiVAT::stawkaKrajowa(kod, data) != nullptr,
                        ZaplatyOkresu::stawkaVAT(kod, data));
  return stawkiDnia_.emplace(data, std::move(stawki)).first->second;
}

void EwidencjaVat::udzialZaplaty(int zrodlo, const Zaplaty& zaplaty, const Decimal& wartosc, bool splaca,
                                 const Date& dataZaplaty, bool po180, WierszZaplat& w) {
  if (!w.kopiaZnana) {
    // The copy's settlement value is its source row's (`wartosc`): nothing written into it so far
    // changes a column that value reads, nor the non-deductible percent.
    const int typFakt = static_cast<int>(platform::FieldN(k::TYP_FAKT).toLongLong());
    w.bezNP = w.rejestr == 1 && (typFakt == 0 || typFakt == 20) &&
              wartosc != podstawy::StawkiVAT::FieldTotalBrutto();
    w.nieodliczony = maNieodliczonyVat(w.rejestr);
    w.kopiaZnana = true;
  }
  // The source row's amounts of each rate, as the shares are worked out from them, read again only for a
  // day whose rates differ.
  const auto* dzien = dataZaplaty.isEmpty() ? nullptr : &stawkiDnia(dataZaplaty);
  if (!dzien || !w.dzien || *w.dzien != *dzien) {
    platform::Wybierz(zrodlo);
    ZaplatyOkresu::wczytajStawki(aStawki, dataZaplaty, w.bezNP, w.pamiec, dzien);
    w.dzien = dzien;
    // NP without NP is not among them: its amount is the row's, its share none.
    w.kwoty.clear();
    auto stawka = w.pamiec.stawki.begin();
    for (size_t i = 0; i < aStawki.size(); ++i) {
      const int kod = aStawki[i];
      Decimal N, V;
      if (stawka != w.pamiec.stawki.end() && std::get<0>(*stawka) == kod) {
        N = std::get<1>(*stawka);
        V = std::get<2>(*stawka);
        ++stawka;
      } else {
        N = nettoStawki(kod, dataZaplaty);
        V = vatStawki(kod, dataZaplaty);
      }
      if (N.isZero() && V.isZero()) continue;
      // A slot takes its share on a day that has its code; -3, the amount without deduction, is BEZODL's.
      const bool dnia =
          dzien ? (*dzien)[i].first : podstawy::StawkiVAT::stawkaKrajowa(kod, dataZaplaty) != nullptr;
      const auto [netto, vat] = podstawy::StawkiVAT::kolumnySlotu(kod);
      if (kod == -3)
        w.kwoty.push_back({kod, N, V, &k::BEZODL, nullptr});
      else if (dnia)
        w.kwoty.push_back({kod, N, V, netto, vat});
      else
        w.kwoty.push_back({kod, N, V, nullptr, nullptr});
    }
    platform::Wybierz(nWorkSpace);
  }
  const std::vector<Udzialy>& udzialy = ZaplatyOkresu::udzialyStawek(zaplaty, w.pamiec);

  Decimal noweBrutto;
  for (const WierszZaplat::Kwota& s : w.kwoty) {
    const std::pair<Decimal, Decimal> udzial =
        ZaplatyOkresu::udzialOstatniej(s.kod, {s.netto, s.vat}, udzialy, splaca, w.bezNP);
    noweBrutto += wpisz(s.kolumnaNetto, udzial.first) + wpisz(s.kolumnaVat, udzial.second);
  }
  if (w.nieodliczony) obliczBezOdliczen();
  int rok = 0, miesiac = 0, dzienMiesiaca = 0;
  dataZaplaty.ymd(rok, miesiac, dzienMiesiaca);
  platform::FieldPut(k::DATA_DOST, dataZaplaty);
  const platform::Value miesiacZaplaty(miesiac);
  for (const platform::Column* c : {&k::MIES_VAT, &k::MIES_VAT_D, &k::MIES_VAT_O})
    platform::FieldPut(*c, miesiacZaplaty);
  const platform::Value rokZaplaty(rok);
  for (const platform::Column* c : {&k::ROK_VAT, &k::ROK_VAT_D, &k::ROK_VAT_O})
    platform::FieldPut(*c, rokZaplaty);
  platform::FieldPut(k::BRUTTO, noweBrutto);
  // A copy of a journal row holds it false: no journal table has it.
  if (po180 && platform::IsFieldVar(k::PO_180_D)) platform::FieldPut(k::PO_180_D, true);
  kluczWiersza_ = Klucz{miesiac, w.rejestr};
}

std::vector<EwidencjaVat::Udzialy> EwidencjaVat::udzialyZaplat(const Zaplaty& zaplaty, size_t ile,
                                                               const Date& data, bool bezNP) const {
  return ZaplatyOkresu::udzialyStawek(aStawki, zaplaty, ile, data, bezNP);
}

std::pair<Decimal, Decimal> EwidencjaVat::obliczUdzial(int kod, const Zaplaty& zaplaty, size_t indeks,
                                                       const Date& data, bool bezNP) {
  std::vector<Udzialy> u = udzialyZaplat(zaplaty, indeks, data, bezNP);
  if (u.empty() || !u.back().count(kod)) return {};
  return u.back()[kod];
}

}  // namespace ksiegi
