// The tax book under the cash method of income tax: each payment of the period enters the book as a row
// of its own with its share of the document's rates and book columns.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/registers/KasowyPIT.h"
#include "ksiegi/registers/ZaplatyOkresu.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
namespace k = kolumny::PKPIR;

namespace {

Decimal R2(const Decimal& x) { return platform::Zaokraglij(x, 2); }

const platform::Column& kolumnaK(int n) {
  static const platform::Column* const kolumny[] = {&k::K_7,  &k::K_8,  &k::K_9,  &k::K_10,
                                                    &k::K_11, &k::K_12, &k::K_13, &k::K_14,
                                                    &k::K_15, &k::K_16, &k::K_17};
  return *kolumny[n - 7];
}

// A column's full value, column 16 included (by default it reads as 0 on its own).
Decimal pelnaKolumny(int n) {
  return podstawy::FunkcjeKsiegowe::wartoscKsiegowaCalkowita(n, false, false, false, false);
}

void zapisz(int kod, const Date& data, const Decimal& n, const Decimal& v) {
  if (kod == -3) {
    if (platform::IsFieldVar(k::BEZODL)) platform::FieldPut(k::BEZODL, n);
    return;
  }
  podstawy::StawkiVAT::FieldNettoSBD(kod, data, n);
  if (kod >= 0) podstawy::StawkiVAT::FieldVATSBD(kod, data, v);
}

// What the document paid before the period, in home currency at the current journal row's rate; a
// payment dated before its document counts on the document's date, as the period's payments do.
Decimal zaplaconoPrzed(const ZaplatyDokumentow::Zaplaty& wplaty, const Date& dataDok, const Date& od) {
  Decimal suma;
  for (const auto& [data, kwota] : wplaty)
    if (std::max(data, dataDok) < od) suma += kwota;
  const std::string waluta = platform::AllTrim(platform::FieldC(k::WALUTA));
  if (suma.isZero() || podstawy::Waluta::krajowa(waluta)) return suma;
  return podstawy::Kursy::przelicz(suma, platform::FieldN(k::KURS), waluta);
}

}  // namespace

void PodatkowaKsiegaPrzychodowIRozchodow::przegladajZaplaty() {
  // The period's documents and their payments are read once, not at each payment.
  ZaplatyOkresu& zaplaty = zaplatyOkresu_.emplace(
      ZaplatyOkresu::Zakres{katalogDanych, dataOd, dataDo, 2, 0, true, false, true, nWorkSpace});
  const bool fp = ustawione(platform::ustawienia::PKPIRFP);
  // A row takes what its settlement value leaves after every payment before: the payments before the
  // period fill the document's rows in their order, those of the period are counted as they enter (a
  // kept row in its WierszZaplat, a row asked of the table here).
  using Wiersz = std::tuple<int, std::string, std::string, Date, int>;
  std::map<Wiersz, Decimal> wplacono;
  const ZaplatyOkresu::Grupa* grupa = nullptr;
  int wiersz = 0;
  std::optional<Decimal> przed;  // the document's payments before the period not yet laid on a row
  // The row the walk last asked what it can take, which it then enters (a row not kept made in `nowy`).
  std::optional<WierszZaplat> nowy;
  WierszZaplat* biezacy = nullptr;
  Decimal* wplaconoBiezacego = nullptr;
  // What that row, after its document's first, took of the document's payments before (zaplata).
  std::optional<Decimal> wczesniejBiezacego;
  // The journal rows come from memory: the book numbers written into them are kept apart.
  std::map<std::pair<int, long long>, Decimal> numery;
  wierszeZaplat_.clear();
  struct Numery {
    std::map<std::pair<int, long long>, Decimal>*& wskaznik;
    ~Numery() { wskaznik = nullptr; }
  } numeryWPamieci{numeryPKPIR_};
  numeryPKPIR_ = &numery;
  struct Okres {
    const ZaplatyOkresu*& wskaznik;
    ~Okres() { wskaznik = nullptr; }
  } okresWalku{okres_};
  // A walk of sums takes the documents as they lie, and a book ordered otherwise is numbered as made.
  if (!naZrodle_ && !daneFirmy().KPiRwedlugDatyDokumentu && !daneFirmy().KPiRsortowanieWCiaguDniaJakJest)
    okres_ = &zaplaty;
  zaplaty.rozdziel(
      "kasowej PIT",
      [&](const ZaplatyOkresu::Grupa& g) -> std::optional<Decimal> {
        if (grupa != &g) {
          grupa = &g;
          wiersz = 0;
          przed.reset();
        }
        ++wiersz;
        WierszZaplat& w = wierszZaplat(zaplaty.wiersz(), nowy);
        if (!w.bierzeUdzial) {
          // A document outside settlements enters whole in the walk, so none of its payments may enter too.
          const int ksiega = static_cast<int>(platform::FieldN(k::KSIEGA).toLongLong());
          const Date data = platform::FieldD(k::DATA);
          w.bierzeUdzial = ksiega != 0 && !platform::FieldN(k::ROZL_TYP).isZero() &&
                           !podstawy::FunkcjeKsiegowe::ulgaNaZleDlugi() &&
                           podstawy::Ewidencje::CzyZgadzaSieEwidencja(
                               numerEwidencji, static_cast<int>(platform::FieldN(k::NR_EWID).toLongLong())) &&
                           (fp || platform::AllTrim(platform::FieldC(k::OZN_VAT)) != "FP") &&
                           metoda(data) == 1 && podstawy::FunkcjeKsiegowe::MoznaZastosowacKasowyPIT();
          if (ksiega == 7 || ksiega == 8) w.przekazanie = data + 730;
        }
        if (!*w.bierzeUdzial) return std::nullopt;
        if (!w.rozrachunek) w.rozrachunek = podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
        const Decimal& wartosc = *w.rozrachunek;
        // A kept row's document is the group's: its payments found by its number.
        if (!w.zaplatyDokumentu && zaplaty.wiersz()) w.zaplatyDokumentu = zaplaty.zaplatyGrupy(g);
        if (!przed) {
          if (!w.zaplaconoPrzed)
            w.zaplaconoPrzed = zaplaconoPrzed(zaplatyDokumentu(w, true, g.rok, g.skrot, g.numer, g.dataDok),
                                              g.dataDok, dataOd)
                                   .abs();
          przed = *w.zaplaconoPrzed;
        }
        biezacy = &w;
        wplaconoBiezacego =
            zaplaty.wiersz() ? &w.wplacono : &wplacono[{g.rok, g.skrot, g.numer, g.dataDok, wiersz}];
        Decimal zostalo = wartosc.abs() - wplaconoBiezacego->abs();
        if (!przed->isZero()) {
          const Decimal wczesniej = std::min(*przed, wartosc.abs());
          *przed -= wczesniej;
          zostalo -= wczesniej;
        }
        if (zostalo.sign() <= 0) return std::nullopt;
        wczesniejBiezacego.reset();
        if (wiersz > 1 && wartosc.sign() > 0) wczesniejBiezacego = wartosc - zostalo;
        return wartosc.sign() < 0 ? -zostalo : zostalo;
      },
      [&](const ZaplatyOkresu::Grupa& g, const Decimal& czesc) {
        *wplaconoBiezacego += czesc;
        const std::optional<bool> dopelnia = podstawy::Waluta::krajowa(g.waluta)
                                                 ? std::nullopt
                                                 : std::optional<bool>(zaplaty.dopelniaWiersz());
        if (!(biezacy->przekazanie && !(g.data < *biezacy->przekazanie)) &&
            !odloz(g, czesc, wczesniejBiezacego, dopelnia))
          zaplata(g.rok, g.skrot, g.numer, g.dataDok, g.data, czesc, zaplaty.wiersz(), wczesniejBiezacego,
                  dopelnia);
      });
  otworzOdlozone();
}

bool PodatkowaKsiegaPrzychodowIRozchodow::odloz(const ZaplatyOkresu::Grupa& grupa, const Decimal& kwota,
                                                const std::optional<Decimal>& wczesniejWiersza,
                                                std::optional<bool> dopelniaWWalucie) {
  // A group's day lies in the period: the walk takes no other.
  if (!okres_ || !okres_->wiersz()) return false;
  odlozone_.push_back({{platform::host().RokKsiegowy, grupa.data.month(), grupa.data.day()},
                       *okres_->wiersz(),
                       &grupa,
                       kwota,
                       wczesniejWiersza,
                       dopelniaWWalucie});
  return true;
}

void PodatkowaKsiegaPrzychodowIRozchodow::otworzOdlozone() {
  if (odlozone_.empty()) return;
  // Payments of one day keep the order they came in, as their numbers kept it through a renumbering.
  std::stable_sort(odlozone_.begin(), odlozone_.end(),
                   [](const OdlozonaZaplata& a, const OdlozonaZaplata& b) { return a.klucz < b.klucz; });
  std::vector<size_t> numery;
  numery.reserve(odlozone_.size());
  for (const OdlozonaZaplata& z : odlozone_) numery.push_back(z.wiersz);
  const int obszar = platform::Wybrany();
  wierszeOdlozonych_.emplace();
  if (!okres_->otworzWiersze(numery) || !wierszeOdlozonych_->przejmij())
    throw platform::DataError(
        "Nie można odczytać dokumentów zapłat Podatkowej Księgi Przychodów i Rozchodów");
  platform::Wybierz(obszar);
}

void PodatkowaKsiegaPrzychodowIRozchodow::zaplacDo(const std::optional<Klucz>& klucz) {
  // Most documents of the walk find no payment waiting for them (one waits while any is left).
  if (!wierszeOdlozonych_ || (klucz && *klucz < odlozone_[zaplacone_].klucz)) return;
  const int obszar = platform::Wybrany();
  for (; zaplacone_ < odlozone_.size() && !(klucz && *klucz < odlozone_[zaplacone_].klucz); ++zaplacone_) {
    if (!wierszeOdlozonych_->nastepny())
      throw platform::DataError(
          "Nie można odczytać dokumentu zapłaty Podatkowej Księgi Przychodów i Rozchodów");
    const OdlozonaZaplata& z = odlozone_[zaplacone_];
    const ZaplatyOkresu::Grupa& g = *z.grupa;
    zaplata(g.rok, g.skrot, g.numer, g.dataDok, g.data, z.kwota, z.wiersz, z.wczesniejWiersza,
            z.dopelniaWWalucie);
  }
  if (zaplacone_ == odlozone_.size()) {
    wierszeOdlozonych_.reset();
    odlozone_.clear();
    zaplacone_ = 0;
  }
  platform::Wybierz(obszar);
}

void PodatkowaKsiegaPrzychodowIRozchodow::zaplata(int rok, const std::string& nazwaSkr,
                                                  const std::string& numerDok, const Date& dataDok,
                                                  const Date& dataZaplaty, const Decimal& kwota,
                                                  std::optional<size_t> wierszWalku,
                                                  const std::optional<Decimal>& wczesniejWiersza,
                                                  std::optional<bool> dopelniaWWalucie) {
  const int zrodlo = platform::Wybrany();
  if (dataZaplaty < dataOd || dataDo < dataZaplaty) return;
  std::optional<WierszZaplat> nowy;
  WierszZaplat& zWiersza = wierszZaplat(wierszWalku, nowy);
  if (!zWiersza.rozrachunek) zWiersza.rozrachunek = podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
  const Decimal& wartosc = *zWiersza.rozrachunek;
  if (!zWiersza.kwoty) {
    // The document's amounts as it has them, before the copy takes its shares.
    WierszZaplat::Kwoty kwoty;
    kwoty.rejestr = static_cast<int>(platform::FieldN(k::REJESTR).toLongLong());
    const int typFakt = static_cast<int>(platform::FieldN(k::TYP_FAKT).toLongLong());
    kwoty.bezNP = kwoty.rejestr == 1 && (typFakt == 0 || typFakt == 20) &&
                  wartosc != podstawy::StawkiVAT::FieldTotalBrutto();
    kwoty.pelne = pelneKolumny();
    for (const Decimal& w : kwoty.pelne)
      if (!w.isZero()) kwoty.podstawa += w;
    // The payments share only the net the settlement holds: measured against the whole net, a sale's
    // columns lost the not-subject part of each payment (all of it with column 7 alone), or left it all
    // to the completing one.
    if (kwoty.rejestr != 0) kwoty.netto = nettoZaplat(kwoty.bezNP);
    zWiersza.kwoty = std::move(kwoty);
  }
  const int rejestr = zWiersza.kwoty->rejestr;
  const bool bezNP = zWiersza.kwoty->bezNP;
  const std::vector<Decimal>& pelne = zWiersza.kwoty->pelne;
  const Decimal& nettoDokumentu = zWiersza.kwoty->netto;
  // The book number the journal row holds once this payment is entered, when the build writes them.
  std::optional<Decimal> numerWiersza;
  if (numeryKsiegi_ && !daneFirmy().KPiRwedlugDatyDokumentu && daneFirmy().KPiRsortowanieWCiaguDniaJakJest) {
    if (!numeryPKPIR_) {
      if (platform::FieldN(k::PKPIR) != nNumer && platform::RecLock()) {
        platform::FieldPut(k::PKPIR, nNumer);
        platform::RecUnlock();
      }
    } else {
      // A row read before the build, once: it is written in its own year's table, and what this build
      // wrote into it counts over what was read.
      const std::pair<int, long long> wiersz{rok, platform::FieldN(kolumny::DZIENNIK::ID).toLongLong()};
      const auto zapisany = numeryPKPIR_->find(wiersz);
      numerWiersza = zapisany != numeryPKPIR_->end() ? zapisany->second : platform::FieldN(k::PKPIR);
      if (*numerWiersza != nNumer && zapiszNumer(rok, wiersz.second, nNumer)) {
        numerWiersza = nNumer;
        (*numeryPKPIR_)[wiersz] = nNumer;
      }
      platform::Wybierz(zrodlo);
    }
  }
  // The document's payments before this one, by date, then this one; those dated before the document
  // count on its date, as the walk entered them. Of a document of several rows, those this row took (its
  // shares and whether it is settled were worked out from all of them, and a row's net and columns came a
  // grosz off its own once it was paid).
  auto dokumentu = ZaplatyDokumentow::zaplatyDokumentu(
      zaplatyDokumentu(zWiersza, wierszWalku.has_value(), rok, nazwaSkr, numerDok, dataDok), dataZaplaty,
      kwota, dataDok);
  platform::Wybierz(zrodlo);
  if (dopelniaWWalucie) {
    // The earlier payments are in the document's currency: their shares are those of their złoty, as the
    // walk converted each (and as the row's takings are counted), and their sum with this one's złoty is
    // no settlement value.
    ZaplatyOkresu::wZlotych(dokumentu.first, dokumentu.second, platform::FieldN(k::KURS),
                            platform::AllTrim(platform::FieldC(k::WALUTA)));
  }
  if (wczesniejWiersza) ZaplatyOkresu::naWiersz(dokumentu.first, dokumentu.second, *wczesniejWiersza);
  const Zaplaty& zaplaty = dokumentu.first;
  const Decimal& wczesniej = dokumentu.second;
  const bool splaca = dopelniaWWalucie ? *dopelniaWWalucie : wczesniej + kwota == wartosc;

  // Shares are taken from the document's own amounts, before anything of the copy is overwritten.
  static const std::vector<ZaplatyOkresu::Udzialy> kBezStawek;
  const std::vector<ZaplatyOkresu::Udzialy>& udzialy =
      rejestr == 0
          ? kBezStawek
          : ZaplatyOkresu::udzialyStawek(aStawki, zaplaty, dataZaplaty, bezNP, zWiersza.udzialyStawek);

  const int numer = nNumer++;
  if (numeryKsiegi_) rokZrodla_[numer] = rok;
  // The payment's shares go into the row as it is appended: one insert, the row never read back.
  const auto wpisz = [&] {
    uzupelnijRokKsiegowy(platform::host().RokKsiegowy);
    uzupelnijNieodliczonyVatRecznie();
    platform::Wybierz(nWorkSpace);
    if (numerWiersza && platform::IsFieldVar(k::PKPIR)) platform::FieldPut(k::PKPIR, *numerWiersza);

    Decimal suma;
    // The columns' shares `u` of the payments (aKolumny's order), the last one this payment's.
    auto wpiszKolumny = [&](const std::vector<std::vector<Decimal>>& u) {
      for (size_t m = 0; m < aKolumny.size(); ++m) {
        const Decimal& pelna = pelne[m];
        if (pelna.isZero()) continue;
        Decimal w;
        if (splaca) {
          w = pelna;
          for (size_t j = 0; j + 1 < u.size(); ++j) w -= u[j][m];
        } else {
          w = u.back()[m];
        }
        platform::FieldPut(kolumnaK(aKolumny[m]), w);
        if (rejestr == 0) suma += w;
      }
    };

    if (rejestr == 0) {
      // The copy's columns are the document's as read above: nothing written into the copy so far
      // changes a book value of a document outside the VAT registers.
      wpiszKolumny(
          ZaplatyOkresu::udzialyKwot(pelne, zWiersza.kwoty->podstawa, zaplaty, zWiersza.udzialyKolumn));
    } else {
      const auto pelna = [&](int n) {
        const auto it = std::find(aKolumny.begin(), aKolumny.end(), n);
        return it == aKolumny.end() ? Decimal() : pelne[static_cast<size_t>(it - aKolumny.begin())];
      };
      const Decimal K7 = pelna(7);
      const Decimal K8 = pelna(8);
      Decimal nettoSuma;
      std::vector<int> zKwotami;  // the rates with amounts
      for (int kod : aStawki) {
        platform::Wybierz(zrodlo);
        const Decimal N = nettoStawki(kod, dataZaplaty);
        const Decimal V = vatStawki(kod, dataZaplaty);
        if (N.isZero() && V.isZero()) continue;
        zKwotami.push_back(kod);
        const std::pair<Decimal, Decimal> udzial =
            ZaplatyOkresu::udzialOstatniej(kod, {N, V}, udzialy, splaca, bezNP);
        platform::Wybierz(nWorkSpace);
        zapisz(kod, dataZaplaty, udzial.first, udzial.second);
        suma += nettoStawki(kod, dataZaplaty) + vatStawki(kod, dataZaplaty);
        nettoSuma += nettoStawki(kod, dataZaplaty);
      }
      platform::Wybierz(nWorkSpace);
      const Decimal noweNetto = podstawy::StawkiVAT::FieldTotalNetto();
      if (rejestr == 1) {
        if (nettoDokumentu == K7 && K8.isZero()) {
          platform::FieldPut(k::K_7, noweNetto);
          platform::FieldPut(k::K_8, Decimal());
        } else if (nettoDokumentu == K8 && K7.isZero()) {
          platform::FieldPut(k::K_7, Decimal());
          platform::FieldPut(k::K_8, noweNetto);
        } else if (!nettoDokumentu.isZero()) {
          // As the purchases' columns: each payment's column rounded alone, and the completing one not
          // taking the rest, the two columns missed the document's by a grosz.
          const std::vector<Decimal> kwoty{K7, K8};
          std::vector<std::vector<Decimal>> u;
          if (splaca)
            for (size_t j = 0; j + 1 < zaplaty.size(); ++j)
              u.push_back(ZaplatyOkresu::udzialyKwotWNetto(
                  kwoty, nettoDokumentu, zaplaty, j, ZaplatyOkresu::nettoUdzialow(udzialy[j], zKwotami)));
          u.push_back(ZaplatyOkresu::udzialyKwotWNetto(kwoty, nettoDokumentu, zaplaty, zaplaty.size() - 1,
                                                       nettoSuma));
          for (size_t m = 0; m < kwoty.size(); ++m) {
            Decimal w = u.back()[m];
            if (splaca) {
              w = kwoty[m];
              for (size_t j = 0; j + 1 < u.size(); ++j) w -= u[j][m];
            }
            platform::FieldPut(m == 0 ? k::K_7 : k::K_8, w);
          }
        }
      } else {
        // Rounded as the sales' columns are: a column refuses more than two places, which stopped the
        // whole build.
        if (!nettoDokumentu.isZero()) {
          for (int n = 10; n <= 17; ++n)
            platform::FieldPut(kolumnaK(n), R2(platform::FieldN(kolumnaK(n)) * noweNetto / nettoDokumentu));
        }
        // The columns take each payment's net share in the document's columns' proportions (the copy's,
        // scaled and rounded, would give each payment other ones), each earlier payment as its own row
        // took it: restated at this payment's ratio, the completing payment's rest came a grosz off the
        // document's column. Their part of the document's net, not of their sum: a column below the net
        // (a car's cost at 75 %) took each payment's whole net share.
        const Decimal& baza = nettoDokumentu.isZero() ? zWiersza.kwoty->podstawa : nettoDokumentu;
        std::vector<std::vector<Decimal>> u;
        if (splaca)
          for (size_t j = 0; j + 1 < zaplaty.size(); ++j)
            u.push_back(ZaplatyOkresu::udzialyKwotWNetto(pelne, baza, zaplaty, j,
                                                         ZaplatyOkresu::nettoUdzialow(udzialy[j], zKwotami)));
        u.push_back(ZaplatyOkresu::udzialyKwotWNetto(pelne, baza, zaplaty, zaplaty.size() - 1, nettoSuma));
        wpiszKolumny(u);
        obliczBezOdliczen();
      }
    }
    platform::FieldPut(k::MIES_KS, dataZaplaty.month());
    platform::FieldPut(k::DZIEN, dataZaplaty.day());
    platform::FieldPut(k::DATA_ZDAR, dataZaplaty);
    platform::FieldPut(k::BRUTTO, suma);
    zapamietajKolejnosc({platform::host().RokKsiegowy, dataZaplaty.month(), dataZaplaty.day()}, numer);
  };
  // By reference: the block is called before kopiuj returns, and so is not copied onto the heap.
  kopiuj(numer, false, std::ref(wpisz));
  platform::Wybierz(zrodlo);
}

bool PodatkowaKsiegaPrzychodowIRozchodow::zapiszNumer(int rok, long long id, const Decimal& numer) {
  platform::KontekstZbioru wiersz;
  if (!wiersz.zapytanie("FROM DZIENNIK WHERE ROK={1} AND ID={2}", {rok, id}) || !platform::RecLock())
    return false;
  platform::FieldPut(k::PKPIR, numer);
  platform::RecUnlock();
  return true;
}

const ZaplatyDokumentow& PodatkowaKsiegaPrzychodowIRozchodow::wplaty(int rok, bool zWalku) {
  const ZaplatyDokumentow* walku = zWalku && zaplatyOkresu_ ? zaplatyOkresu_->zaplatyDokumentow() : nullptr;
  return walku ? *walku : wplatyRoku(rok);
}

const ZaplatyDokumentow& PodatkowaKsiegaPrzychodowIRozchodow::wplatyRoku(int rok) {
  if (wplatyLat_.insert(rok).second) {
    const int obszar = platform::Wybrany();
    wplaty_.wczytaj(rok, rok, "", {});
    platform::Wybierz(obszar);
  }
  return wplaty_;
}

PodatkowaKsiegaPrzychodowIRozchodow::WierszZaplat& PodatkowaKsiegaPrzychodowIRozchodow::wierszZaplat(
    std::optional<size_t> wiersz, std::optional<WierszZaplat>& nowy) {
  return wiersz ? wierszeZaplat_[*wiersz] : nowy.emplace();
}

const PodatkowaKsiegaPrzychodowIRozchodow::Zaplaty& PodatkowaKsiegaPrzychodowIRozchodow::zaplatyDokumentu(
    WierszZaplat& w, bool zWalku, int rok, const std::string& nazwaSkr, const std::string& numerDok,
    const Date& dataDok) {
  if (w.zaplatyDokumentu) return *w.zaplatyDokumentu;
  const Zaplaty& zaplaty = wplaty(rok, zWalku).zaplaty(rok, nazwaSkr, numerDok, dataDok);
  // The walk's payments stay as read while it lasts; the year's grow as other years are read.
  if (zWalku && zaplatyOkresu_ && zaplatyOkresu_->zaplatyDokumentow()) w.zaplatyDokumentu = &zaplaty;
  return zaplaty;
}

std::vector<Decimal> PodatkowaKsiegaPrzychodowIRozchodow::pelneKolumny() const {
  const std::array<bool, 11> kody = kodyWiersza();
  std::vector<Decimal> kwoty;
  kwoty.reserve(aKolumny.size());
  for (int n : aKolumny) kwoty.push_back(kody[static_cast<size_t>(n - 7)] ? pelnaKolumny(n) : Decimal());
  return kwoty;
}

}  // namespace ksiegi
