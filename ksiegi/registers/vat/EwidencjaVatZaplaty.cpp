// The VAT cash method by payments: each payment of the period enters the register as a row of its own
// with its share of the document's amounts, rate by rate.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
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
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace k = kolumny::EWIDVAT;

namespace {

void zapiszNetto(int kod, const Date& data, const Decimal& wartosc) {
  if (kod == -3) {
    if (platform::IsFieldVar(k::BEZODL)) platform::FieldPut(k::BEZODL, wartosc);
    return;
  }
  podstawy::StawkiVAT::FieldNettoSBD(kod, data, wartosc);
}
void zapiszVat(int kod, const Date& data, const Decimal& wartosc) {
  if (kod >= 0) podstawy::StawkiVAT::FieldVATSBD(kod, data, wartosc);
}

}  // namespace

void EwidencjaVat::przegladajZaplaty() {
  ZaplatyOkresu zaplaty({katalogDanych, dataOd, dataDo, 1, 1, false, true, true, nWorkSpace});
  // The earlier payments of each document come from those the walk read.
  const ZrodloZaplat::Na zrodlo(zaplatyDokumentow_, zaplaty.zaplatyDokumentow());
  const platform::Firma* firma = platform::host().oFirma.get();
  const bool tylkoSprzedaz = firma && firma->MetodaKasowaTylkoDlaSprzedazy;
  const ZasadyWalku zasady = zasadyWalku();  // the company's cash-method settings, read once
  // The row's settlement value as its walk asked it, for the payment entered from the same row; a row kept
  // by the walk, which does not change, is asked once for all its payments.
  Decimal wartosc;
  std::unordered_map<size_t, std::optional<Decimal>> wartosciWierszy;
  zaplaty.rozdzielDoWartosci(
      "kasowej",
      [&](const ZaplatyOkresu::Grupa&) -> std::optional<Decimal> {
        const std::optional<size_t> wiersz = zaplaty.wiersz();
        if (wiersz) {
          const auto it = wartosciWierszy.find(*wiersz);
          if (it != wartosciWierszy.end()) {
            if (it->second) wartosc = *it->second;
            return it->second;
          }
        }
        std::optional<Decimal> w;
        const int rejestr = static_cast<int>(platform::FieldN(k::REJESTR).toLongLong());
        if (rejestr != 0 && (rejestr == 1 || !tylkoSprzedaz) &&
            (kasowaZawszeDlaDokumentu(zasady.kasaMK, zasady.kasaArt19a) ||
             (zastosujMetodeKasowaDlaDokumentu() && metoda(platform::FieldD(k::DATA)) == 1)))
          w = podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
        if (wiersz) wartosciWierszy.emplace(*wiersz, w);
        if (w) wartosc = *w;
        return w;
      },
      [&](const ZaplatyOkresu::Grupa& g, const Decimal& kwota) {
        if (!kwota.isZero()) {
          const ZWalku zWalku{zaplaty.wiersz(), wartosc};
          const int rejestr = static_cast<int>(platform::FieldN(k::REJESTR).toLongLong());
          const Date data = platform::FieldD(k::DATA);
          if (rejestr == 1 && !(g.data <= data + 180 || dotyczyArt19a())) {
            if (!nieczynny(platform::FieldC(k::NAZWA_SKR)))
              zaplata(g.rok, rejestr, g.skrot, g.numer, g.dataDok, g.data, kwota, true, zWalku);
          } else {
            zaplata(g.rok, rejestr, g.skrot, g.numer, g.dataDok, g.data, kwota, false, zWalku);
          }
        }
      });
}

void EwidencjaVat::zaplata(int rok, int rejestr, const std::string& nazwaSkr, const std::string& numerDok,
                           const Date& dataDok, const Date& dataZaplaty, const Decimal& kwota, bool po180,
                           const ZWalku& zWalku) {
  const int zrodlo = platform::Wybrany();
  // A document whose base is 0 while its rates hold amounts has no share to give: reported, not entered.
  const Decimal brutto = platform::FieldN(k::BRUTTO);
  bool kwoty = false;
  if (brutto.isZero())
    for (int kod : aStawki)
      kwoty = kwoty || !nettoStawki(kod, dataZaplaty).isZero() || !vatStawki(kod, dataZaplaty).isZero();
  if (kwoty) {
    platform::Niepowodzenie("W metodzie kasowej dokument " + platform::AllTrim(numerDok) + " dla " +
                            platform::AllTrim(nazwaSkr) +
                            " ma kwoty stawek bez kwoty brutto: zapłata nie została ujęta w ewidencji VAT.");
    return;
  }
  const Decimal wartosc =
      zWalku.wartosc ? *zWalku.wartosc : podstawy::FunkcjeRozliczenia::wartoscRozrachunku();

  // The document's earlier payments by date, then the one being entered.
  const ZaplatyDokumentow::Dokument dokument = ZaplatyDokumentow::klucz(rok, nazwaSkr, numerDok, dataDok);
  const auto wczesniejsze =
      zaplatyDokumentow_.zaplatyDokumentu(dokument, rok, nazwaSkr, numerDok, dataDok, dataZaplaty, kwota);
  platform::Wybierz(zrodlo);
  UdzialyDokumentu& udzialy = udzialyDokumentow_[dokument];
  udzialy.rejestr = rejestr;

  // The payment's share goes into the copy while it is being appended: one insert, no write after it.
  kopiuj(nNumer++, false, [&] {
    ustalMiesiacVAT(rodzaj_);
    uzupelnijRokKsiegowy(rok);
    uzupelnijNieodliczonyVatRecznie(rejestr);
    uzupelnijGrupeVAT();
    platform::Wybierz(nWorkSpace);
    udzialZaplaty(zrodlo, wczesniejsze.first, wczesniejsze.second, wartosc, dataZaplaty, kwota, po180,
                  zWalku.wiersz, udzialy);
  });
  if (wczesniejsze.second + kwota == wartosc) udzialyDokumentow_.erase(dokument);
  platform::Wybierz(zrodlo);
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

void EwidencjaVat::udzialZaplaty(int zrodlo, const Zaplaty& zaplaty, const Decimal& wczesniej,
                                 const Decimal& wartosc, const Date& dataZaplaty, const Decimal& kwota,
                                 bool po180, std::optional<size_t> wiersz, UdzialyDokumentu& dokumentu) {
  // A row kept by the walk does not change, nor does its copy up to here: what is asked of them is asked
  // at its first payment, its amounts again only for a day whose rates differ.
  const bool tenSam = wiersz && dokumentu.wiersz == wiersz;
  bool bezNP = dokumentu.bezNP;
  if (!tenSam) {
    // The copy's settlement value is its source row's (`wartosc`): nothing written into it so far
    // changes a column that value reads.
    const int typFakt = static_cast<int>(platform::FieldN(k::TYP_FAKT).toLongLong());
    bezNP = dokumentu.rejestr == 1 && (typFakt == 0 || typFakt == 20) &&
            wartosc != podstawy::StawkiVAT::FieldTotalBrutto();
  }
  const bool splaca = wczesniej + kwota == wartosc;
  ZaplatyOkresu::PamiecUdzialow& pamiec = dokumentu.pamiec;

  // The shares of every pair of the list, the earlier ones computed once.
  platform::Wybierz(zrodlo);
  const auto* dzien = dataZaplaty.isEmpty() ? nullptr : &stawkiDnia(dataZaplaty);
  if (!tenSam || !dzien || !dokumentu.dzien || *dokumentu.dzien != *dzien) {
    ZaplatyOkresu::wczytajStawki(aStawki, dataZaplaty, bezNP, pamiec, dzien);
    dokumentu.wiersz = wiersz;
    dokumentu.dzien = dzien;
    dokumentu.bezNP = bezNP;
  }
  const std::vector<Udzialy>& udzialy = ZaplatyOkresu::udzialyStawek(zaplaty, pamiec);

  Decimal noweBrutto;
  // The source row's amounts of each rate, as the shares were worked out from them (NP without NP aside).
  auto stawka = pamiec.stawki.begin();
  for (int kod : aStawki) {
    Decimal N, V;
    if (stawka != pamiec.stawki.end() && std::get<0>(*stawka) == kod) {
      N = std::get<1>(*stawka);
      V = std::get<2>(*stawka);
      ++stawka;
    } else {
      platform::Wybierz(zrodlo);
      N = nettoStawki(kod, dataZaplaty);
      V = vatStawki(kod, dataZaplaty);
    }
    if (N.isZero() && V.isZero()) continue;
    const std::pair<Decimal, Decimal> udzial =
        ZaplatyOkresu::udzialOstatniej(kod, {N, V}, udzialy, splaca, bezNP);
    platform::Wybierz(nWorkSpace);
    zapiszNetto(kod, dataZaplaty, udzial.first);
    zapiszVat(kod, dataZaplaty, udzial.second);
    noweBrutto += nettoStawki(kod, dataZaplaty) + vatStawki(kod, dataZaplaty);
  }
  platform::Wybierz(nWorkSpace);
  if (maNieodliczonyVat(dokumentu.rejestr)) obliczBezOdliczen();
  const int miesiac = dataZaplaty.month();
  const int rokZaplaty = dataZaplaty.year();
  platform::FieldPut(k::DATA_DOST, dataZaplaty);
  for (const platform::Column* c : {&k::MIES_VAT, &k::MIES_VAT_D, &k::MIES_VAT_O})
    platform::FieldPut(*c, miesiac);
  for (const platform::Column* c : {&k::ROK_VAT, &k::ROK_VAT_D, &k::ROK_VAT_O})
    platform::FieldPut(*c, rokZaplaty);
  platform::FieldPut(k::BRUTTO, noweBrutto);
  if (platform::IsFieldVar(k::PO_180_D)) platform::FieldPut(k::PO_180_D, po180);
  kluczWiersza_ = Klucz{miesiac, dokumentu.rejestr};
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
