// The cash method of income tax in the lump-sum register: each payment of the period enters as a row
// with its shares of the document's VAT rates and lump-sum columns.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/dictionary/EP.h"
#include "ksiegi/registers/KasowyPIT.h"
#include "ksiegi/registers/ZaplatyOkresu.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"
#include "podstawy/documents/StawkiRyczaltu.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace k = kolumny::EP;
namespace z = kolumny::ZAPLATK;

namespace {

const std::array<const platform::Column*, 9> kKolumny{&k::K_7,  &k::K_8,  &k::K_9,  &k::K_10, &k::K_11,
                                                      &k::K_12, &k::K_13, &k::K_14, &k::K_15};
const std::array<const platform::Column*, 9> kWspolnika{&k::K_7_WSP,  &k::K_8_WSP,  &k::K_9_WSP,
                                                        &k::K_10_WSP, &k::K_11_WSP, &k::K_12_WSP,
                                                        &k::K_13_WSP, &k::K_14_WSP, &k::K_15_WSP};
Decimal netto(int kod, const Date& data) {
  if (kod == -3) return platform::FieldN(k::BEZODL);
  return podstawy::StawkiVAT::FieldNettoSBD(kod, data).value_or(Decimal());
}
Decimal vat(int kod, const Date& data) {
  return kod < 0 ? Decimal() : podstawy::StawkiVAT::FieldVATSBD(kod, data).value_or(Decimal());
}
using Zaplaty = std::vector<std::pair<Date, Decimal>>;

}  // namespace

void EwidencjaPrzychodow::przegladajZaplaty() {
  przygotujStawkiIWspolnikow();
  const Date poczatek =
      podstawy::KontoKsiegowe::czyWystepujeNajem() ? platform::PierwszyDzienRoku(dataOd.year()) : dataOd;
  ZaplatyOkresu zaplaty({katalogDanych, poczatek, dataDo, 2, 0, true, false, true, nWorkSpace});
  // The earlier payments of each document come from those the walk read.
  const ZrodloZaplat::Na zrodlo(zaplatyDokumentow_, zaplaty.zaplatyDokumentow());
  const auto& ustawienia = platform::host().oUstawieniaFirmy;
  const bool pkpirFP = ustawienia && ustawienia->ustawione(platform::ustawienia::PKPIRFP);
  zaplaty.rozdzielDoWartosci(
      "kasowej PIT",
      // A payment before the period takes its share of its row as the build of its month did, so that
      // the period's take only what it left; zaplata enters it only on a rental row.
      [&](const ZaplatyOkresu::Grupa&) -> std::optional<Decimal> {
        // A document outside the settlements enters whole in the walk of documents, not again here.
        if (platform::FieldN(k::KSIEGA).isZero() || platform::FieldN(k::ROZL_TYP).isZero() ||
            podstawy::FunkcjeKsiegowe::ulgaNaZleDlugi())
          return std::nullopt;
        if (!podstawy::Ewidencje::CzyZgadzaSieEwidencja(
                numerEwidencji, static_cast<int>(platform::FieldN(k::NR_EWID).toLongLong())))
          return std::nullopt;
        if (platform::AllTrim(platform::FieldC(k::OZN_VAT)) == "FP" && !pkpirFP) return std::nullopt;
        if (metoda(platform::FieldD(k::DATA)) != 1 || !podstawy::FunkcjeKsiegowe::MoznaZastosowacKasowyPIT())
          return std::nullopt;
        return podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
      },
      [&](const ZaplatyOkresu::Grupa& g, const Decimal& czesc) {
        // A foreign payment's earlier ones are in its currency: the walk, which converted each, tells
        // whether it settles the row.
        if (g.data < platform::FieldD(k::DATA) + 730)
          zaplata(g.rok, g.skrot, g.numer, g.dataDok, g.data, czesc, zaplaty.wczesniejWiersza(),
                  podstawy::Waluta::krajowa(g.waluta) ? std::nullopt
                                                      : std::optional<bool>(zaplaty.dopelniaWiersz()));
      });
}

void EwidencjaPrzychodow::zaplata(int rok, const std::string& nazwaSkr, const std::string& numerDok,
                                  const Date& dataDok, const Date& dataZaplaty, const Decimal& kwota,
                                  const std::optional<Decimal>& wczesniejWiersza,
                                  std::optional<bool> dopelniaWWalucie) {
  const int zrodlo = platform::Wybrany();
  if (dataZaplaty > dataDo) return;
  int numer = -1;
  if (dataZaplaty >= dataOd)
    numer = nNumer;
  else if (!kontoNajmu(static_cast<int>(platform::FieldN(k::KONTO).toLongLong())))
    return;
  const int typFakt = static_cast<int>(platform::FieldN(k::TYP_FAKT).toLongLong());
  const bool bezNP =
      platform::FieldN(k::REJESTR) == 1 && (typFakt == 0 || typFakt == 20) &&
      podstawy::FunkcjeRozliczenia::wartoscRozrachunku() != podstawy::StawkiVAT::FieldTotalBrutto();
  const Decimal wartosc = podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
  // The journal row's rate amounts and base, for the VAT shares.
  std::vector<Decimal> stawki;
  for (int kod : aStawki)
    stawki.push_back(bezNP && kod == -2 ? Decimal() : netto(kod, dataZaplaty) + vat(kod, dataZaplaty));
  Decimal bruttoDokumentu = platform::FieldN(k::BRUTTO);
  if (bezNP) bruttoDokumentu -= netto(-2, dataZaplaty);
  std::vector<std::pair<Decimal, Decimal>> kwotyStawek;
  for (int kod : aStawki) kwotyStawek.emplace_back(netto(kod, dataZaplaty), vat(kod, dataZaplaty));

  // Its payments dated before it count on its date, as the walk entered them; of a document of several
  // rows, those this row took (its shares and whether it is settled were worked out from all of them, and
  // a row's net and columns came a grosz off its own once it was paid).
  auto [zaplaty, wczesniej] =
      zaplatyDokumentow_.zaplatyDokumentu(rok, nazwaSkr, numerDok, dataDok, dataZaplaty, kwota, true);
  platform::Wybierz(zrodlo);
  if (dopelniaWWalucie) {
    // The earlier payments are in the document's currency: their shares are those of their złoty, as
    // the walk converted each (and as the row's takings are counted), and their sum with this one's
    // złoty is no settlement value, so the walk tells whether it settles.
    ZaplatyOkresu::wZlotych(zaplaty, wczesniej, platform::FieldN(k::KURS),
                            platform::AllTrim(platform::FieldC(k::WALUTA)));
  }
  if (wczesniejWiersza) ZaplatyOkresu::naWiersz(zaplaty, wczesniej, *wczesniejWiersza);
  const bool splacony = dopelniaWWalucie ? *dopelniaWWalucie : wczesniej + kwota == wartosc;
  const int rejestr = static_cast<int>(platform::FieldN(k::REJESTR).toLongLong());
  // The VAT shares are taken from the journal row, before the copy.
  const std::vector<ZaplatyOkresu::Udzialy> udzialyVat =
      rejestr == 1 ? ZaplatyOkresu::udzialyStawek(aStawki, zaplaty, zaplaty.size(), dataZaplaty, bezNP)
                   : std::vector<ZaplatyOkresu::Udzialy>{};

  // A base of 0 while amounts are to be shared defines no share: reported, nothing entered.
  auto zeroweOparcie = [&] {
    platform::Niepowodzenie(
        "W metodzie kasowej PIT dokument " + platform::AllTrim(numerDok) + " dla " +
        platform::AllTrim(nazwaSkr) +
        " nie ma kwoty, od której można wyliczyć udział zapłaty: zapłata nie została ujęta.");
  };
  if (rejestr == 1 && bruttoDokumentu.isZero() &&
      std::any_of(stawki.begin(), stawki.end(), [](const Decimal& s) { return !s.isZero(); })) {
    zeroweOparcie();
    return;
  }
  if (!kopiuj(numer, false, [this] { uzupelnijRokKsiegowy(platform::host().RokKsiegowy); })) return;
  if (numer == nNumer) ++nNumer;
  platform::Wybierz(nWorkSpace);
  platform::ForceRecLock();

  // The lump-sum columns: their full values read once, before any is overwritten.
  std::vector<Decimal> pelne;
  for (int p = 1; p <= 9; ++p)
    pelne.push_back(
        podstawy::FunkcjeKsiegowe::wartoscKsiegowaCalkowita(podstawy::STAWKARYCZALTUCOMBODOBAZA(p)));
  // The columns' shares of the payments: `u` each payment's, the last one this payment's.
  auto wpiszKolumny = [&](const std::vector<std::vector<Decimal>>& u) -> Decimal {
    Decimal suma;
    for (size_t m = 0; m < pelne.size(); ++m) {
      if (pelne[m].isZero()) continue;
      Decimal wartoscKolumny = u.back()[m];
      if (splacony) {
        // The payment that completes the settlement takes what the earlier ones left.
        wartoscKolumny = pelne[m];
        for (size_t j = 0; j + 1 < u.size(); ++j) wartoscKolumny -= u[j][m];
      }
      platform::FieldPut(*kKolumny[m], wartoscKolumny);
      platform::FieldPut(*kWspolnika[m], wartoscKolumny);
      suma += wartoscKolumny;
    }
    return suma;
  };
  auto kolumny = [&](const Decimal& podstawa, const Zaplaty& lista) -> Decimal {
    if (podstawa.isZero()) return {};
    return wpiszKolumny(ZaplatyOkresu::udzialyKwot(pelne, podstawa, lista));
  };

  Decimal razem;
  if (rejestr == 0) {
    const Decimal podstawa = platform::FieldN(k::BRUTTO);
    if (podstawa.isZero() &&
        std::any_of(pelne.begin(), pelne.end(), [](const Decimal& p) { return !p.isZero(); })) {
      platform::RecUnlock();
      platform::UsunRekord();
      if (numer != -1) --nNumer;
      platform::Wybierz(zrodlo);
      zeroweOparcie();
      return;
    }
    razem = kolumny(podstawa, zaplaty);
  } else if (rejestr == 1) {
    // The columns are measured against the net the payments share: against the whole net, a sale's
    // not-subject part outside the settlement took too little of each payment and all of it fell to
    // the completing one, in its month.
    const Decimal netto0 = nettoZaplat(bezNP);
    // The VAT shares, as the VAT register's cash method gives them, on the journal row's amounts.
    std::vector<std::pair<Decimal, Decimal>> udzialStawek(aStawki.size());
    std::vector<int> zKwotami;  // the rates with amounts
    Decimal sumaNetto;
    for (size_t i = 0; i < aStawki.size(); ++i) {
      if (kwotyStawek[i].first.isZero() && kwotyStawek[i].second.isZero()) continue;
      zKwotami.push_back(aStawki[i]);
      udzialStawek[i] =
          ZaplatyOkresu::udzialOstatniej(aStawki[i], kwotyStawek[i], udzialyVat, splacony, bezNP);
      razem += udzialStawek[i].first + udzialStawek[i].second;
      sumaNetto += udzialStawek[i].first;
    }
    // The columns take each payment's net share, each earlier payment as its own row took it: restated
    // at this payment's ratio, the completing payment's rest came a grosz off the document's column. A
    // payment of 0 takes nothing: left out, the copy kept the document's whole columns. A row without a
    // net gives no part: its columns are the completing payment's (left out, every payment's row kept
    // them whole).
    std::vector<std::vector<Decimal>> u;
    if (splacony)
      for (size_t j = 0; j + 1 < zaplaty.size(); ++j)
        u.push_back(ZaplatyOkresu::udzialyKwotWNetto(pelne, netto0, zaplaty, j,
                                                     ZaplatyOkresu::nettoUdzialow(udzialyVat[j], zKwotami)));
    u.push_back(ZaplatyOkresu::udzialyKwotWNetto(pelne, netto0, zaplaty, zaplaty.size() - 1, sumaNetto));
    wpiszKolumny(u);
    for (size_t i = 0; i < aStawki.size(); ++i) {
      if (kwotyStawek[i].first.isZero() && kwotyStawek[i].second.isZero()) continue;
      if (aStawki[i] == -3) {
        platform::FieldPut(k::BEZODL, udzialStawek[i].first);
        continue;
      }
      podstawy::StawkiVAT::FieldNettoSBD(aStawki[i], dataZaplaty, udzialStawek[i].first);
      podstawy::StawkiVAT::FieldVATSBD(aStawki[i], dataZaplaty, udzialStawek[i].second);
    }
  }
  platform::FieldPut(k::BRUTTO, razem);
  platform::FieldPut(k::MIES_KS, dataZaplaty.month());
  platform::FieldPut(k::DZIEN, dataZaplaty.day());
  const platform::Firma* firma = platform::host().oFirma.get();
  const int sposob = firma ? firma->dataUzyskaniaPrzychodu : 1;
  if (sposob == 0)
    platform::FieldPut(k::DATA_ZDAR, dataZaplaty);
  else if (sposob != 2)
    platform::FieldPut(k::DATA, dataZaplaty);
  platform::RecUnlock();
  platform::Wybierz(zrodlo);
}

}  // namespace ksiegi
