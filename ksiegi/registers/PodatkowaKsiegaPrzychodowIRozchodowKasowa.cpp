// The tax book under the cash method of income tax: each payment of the period enters the book as a row
// of its own with its share of the document's rates and book columns.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/registers/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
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
namespace z = kolumny::ZAPLATK;

namespace {

Decimal R2(const Decimal& x) { return platform::Zaokraglij(x, 2); }
Decimal R4(const Decimal& x) { return platform::Zaokraglij(x, 4); }

// n must be 7 to 16: the index is n - 7 and isn't checked.
const platform::Column& kolumnaK(int n) {
  static const platform::Column* const kolumny[] = {&k::K_7,  &k::K_8,  &k::K_9,  &k::K_10, &k::K_11,
                                                    &k::K_12, &k::K_13, &k::K_14, &k::K_15, &k::K_16};
  return *kolumny[n - 7];
}

// The net and VAT of a rate on the current row; -3 is the amount without deduction, without VAT.
Decimal netto(int kod, const Date& data) {
  if (kod == -3) return platform::IsFieldVar(k::BEZODL) ? platform::FieldN(k::BEZODL) : Decimal();
  return podstawy::StawkiVAT::FieldNettoSBD(kod, data).value_or(Decimal());
}
// Negative codes carry no VAT here, so their whole amount counts as net.
Decimal vat(int kod, const Date& data) {
  if (kod < 0) return {};
  return podstawy::StawkiVAT::FieldVATSBD(kod, data).value_or(Decimal());
}
void zapisz(int kod, const Date& data, const Decimal& n, const Decimal& v) {
  if (kod == -3) {
    if (platform::IsFieldVar(k::BEZODL)) platform::FieldPut(k::BEZODL, n);
    return;
  }
  podstawy::StawkiVAT::FieldNettoSBD(kod, data, n);
  if (kod >= 0) podstawy::StawkiVAT::FieldVATSBD(kod, data, v);
}
// Negative codes and negative rates become 0, which keeps the divisor 1 + T in udzialyStawek at 1
// or more.
Decimal stawka(int kod, const Date& data) {
  if (kod < 0) return {};
  return std::max(podstawy::StawkiVAT::wartoscVAT(kod, podstawy::ArgumentyStawek::dnia(data)), Decimal());
}
bool ustawienie(std::string_view nazwa) {
  const auto& u = platform::host().oUstawieniaFirmy;
  return u && u->ustawione(nazwa);
}

// Without a company object a default one is returned, so callers can read its flags with no null
// check.
const platform::Firma& firma() {
  static const platform::Firma pusta;
  const auto& f = platform::host().oFirma;
  return f ? *f : pusta;
}

// The payments of one document made on one day in one currency, added up in kwota; data is the
// payment day, never earlier than the document's.
struct Grupa {
  int rok;
  std::string skrot;
  std::string numer;
  Date dataDok;
  Date data;
  std::string waluta;
  Decimal kwota;
};

}  // namespace

// Gathers the period's payments into groups, orders them by day, then spreads each group over the
// journal rows of its document, and zaplata books each row's part. The order matters because book
// numbers are handed out as the rows are copied.
void PodatkowaKsiegaPrzychodowIRozchodow::przegladajZaplaty() {
  std::vector<Grupa> grupy;
  {
    // Every year's payments: a payment of the period may settle a document of any earlier year.
    const std::vector<int> lata = podstawy::DaneRoczne::dostepneLata();
    platform::EnumeratorRekordow e("ZAPLATK", 0, katalogDanych);
    // Without a list of years the search starts two years before the period: a period beginning in
    // 2024 looks from 2022.
    e.OdRoku = lata.empty() ? dataOd.year() - 2 : std::min(lata.front(), dataOd.year());
    e.DoRoku = lata.empty() ? dataDo.year() : std::max(lata.back(), dataDo.year());
    e.sql = platform::XqlParse("SELECT * FROM ZAPLATK WHERE DATA >= {1} AND DATA <= {2}", {dataOd, dataDo});
    e.Otworz();
    while (e.Nastepny()) {
      Date data = platform::FieldD(z::DATA);
      const Date dataDok = platform::FieldD(z::DATA_DOK);
      // A payment made before its document counts on the document's day. That can move it past
      // dataDo, so the period is tested again after the query.
      if (data < dataDok) data = dataDok;
      if (data < dataOd || dataDo < data) continue;
      std::string waluta = platform::FieldC(z::WALUTA);
      // One blank form for the home currency, so that its different spellings don't split a group.
      if (podstawy::Waluta::krajowa(waluta)) waluta = "   ";
      Grupa g{e.Rok, platform::FieldC(z::NAZWA_SKR), platform::FieldC(z::NUMER_DOK), dataDok, data, waluta,
              platform::FieldN(z::KWOTA)};
      auto it = std::find_if(grupy.begin(), grupy.end(), [&](const Grupa& x) {
        return x.rok == g.rok && x.skrot == g.skrot && x.numer == g.numer && x.dataDok == g.dataDok &&
               x.data == g.data && x.waluta == g.waluta;
      });
      if (it != grupy.end()) it->kwota += g.kwota;
      else grupy.push_back(g);
    }
    e.Zamknij();
  }
  std::stable_sort(grupy.begin(), grupy.end(), [](const Grupa& a, const Grupa& b) { return a.data < b.data; });

  const bool fp = ustawienie("PKPIRFP");
  const char* kZapytanie = "FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}";
  for (Grupa& g : grupy) {
    platform::KontekstZbioru dziennik;
    if (!dziennik.zapytanie(kZapytanie, {g.rok, g.skrot, g.numer, g.dataDok})) continue;
    // What is left of the group for the next rows. It is set at the first row that passes the
    // tests below and stays empty until then.
    std::optional<Decimal> doRozdzielenia;
    while (dziennik.nastepny()) {
      if (doRozdzielenia && doRozdzielenia->isZero()) break;
      if (platform::FieldN(k::KSIEGA).isZero() || podstawy::FunkcjeKsiegowe::ulgaNaZleDlugi()) continue;
      if (!podstawy::Ewidencje::CzyZgadzaSieEwidencja(numerEwidencji,
                                                      static_cast<int>(platform::FieldN(k::NR_EWID).toLongLong())))
        continue;
      if (platform::AllTrim(platform::FieldC(k::OZN_VAT)) == "FP" && !fp) continue;
      const Date data = platform::FieldD(k::DATA);
      if (metoda(data) != 1 || !podstawy::FunkcjeKsiegowe::MoznaZastosowacKasowyPIT()) continue;
      const std::string walutaWiersza = platform::AllTrim(platform::FieldC(k::WALUTA));
      // A payment with no currency whose amount equals the row's WARTOSC_Z is taken to be in the
      // row's currency. The group keeps that currency for its later rows.
      if (platform::AllTrim(g.waluta).empty() && !walutaWiersza.empty() && g.kwota == platform::FieldN(k::WARTOSC_Z))
        g.waluta = walutaWiersza;
      // Converted once for the group, with the KURS of the first accepted row; later rows share
      // out the converted amount.
      if (!doRozdzielenia) {
        if (podstawy::Waluta::krajowa(g.waluta)) {
          doRozdzielenia = g.kwota;
        } else if (walutaWiersza == platform::AllTrim(g.waluta)) {
          const Decimal przeliczona = podstawy::Kursy::przelicz(g.kwota, platform::FieldN(k::KURS), walutaWiersza);
          doRozdzielenia = przeliczona;
          Decimal wWalucie, wZlotych;
          {
            platform::KontekstZbioru wiersze;
            if (wiersze.zapytanie(kZapytanie, {g.rok, g.skrot, g.numer, g.dataDok})) {
              while (wiersze.nastepny()) {
                if (platform::FieldN(k::ROZL_TYP).isZero()) continue;
                wWalucie += podstawy::FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
                wZlotych += podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
              }
            }
          }
          // The inner query over the same rows changed the selected area; the walk must have its
          // own back before it reads more fields.
          dziennik.wybierz();
          // A payment of the whole document settles exactly its home-currency value.
          if (R2(wWalucie) == R2(g.kwota) && R2(przeliczona) != R2(wZlotych)) doRozdzielenia = wZlotych;
        } else {
          platform::Niepowodzenie("W metodzie kasowej PIT dla dokumentu " + platform::AllTrim(g.numer) +
                                  " waluta zapłaty " + platform::AllTrim(g.waluta) +
                                  " jest obca i inna niż waluta dokumentu " + walutaWiersza);
          break;
        }
      }
      const Decimal wartosc = podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
      // A row takes no more than its own value, compared without sign so that corrections work
      // too. A payment of 150 over rows of 100 and 80 gives 100 and then 50, after which nothing
      // is left and the walk stops.
      const Decimal czesc = doRozdzielenia->abs() > wartosc.abs() ? wartosc : *doRozdzielenia;
      const int ksiega = static_cast<int>(platform::FieldN(k::KSIEGA).toLongLong());
      // In books 7 and 8 a payment from the 730th day on isn't entered, yet its part is still
      // deducted below, so it doesn't pass to the next row. For a row dated 1 January 2023 that
      // day is 31 December 2024; a payment of the 30th still enters.
      if (!((ksiega == 7 || ksiega == 8) && !(g.data < data + 730)))
        zaplata(g.rok, g.skrot, g.numer, g.dataDok, g.data, czesc);
      dziennik.wybierz();
      *doRozdzielenia -= czesc;
    }
  }
}

// Expects the document's journal row to be current in the selected area. It reads the amounts
// there, makes a copy in nWorkSpace, cuts the copy down to the payment's share and returns with
// the source area selected again.
void PodatkowaKsiegaPrzychodowIRozchodow::zaplata(int rok, const std::string& nazwaSkr, const std::string& numerDok,
                                                  const Date& dataDok, const Date& dataZaplaty, const Decimal& kwota) {
  const int zrodlo = platform::Wybrany();
  if (dataZaplaty < dataOd || dataDo < dataZaplaty) return;
  const int typFakt = static_cast<int>(platform::FieldN(k::TYP_FAKT).toLongLong());
  const Decimal wartosc = podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
  const bool bezNP = platform::FieldN(k::REJESTR) == 1 && (typFakt == 0 || typFakt == 20) &&
                     wartosc != podstawy::StawkiVAT::FieldTotalBrutto();
  // Writes the number the copy is about to get back to the journal row, so it must run before
  // nNumer moves on. When the row can't be locked the number is left as it was and booking goes
  // on.
  if (ustawienie("PKPIR_NR") && !firma().KPiRwedlugDatyDokumentu && firma().KPiRsortowanieWCiaguDniaJakJest &&
      platform::FieldN(k::PKPIR) != nNumer && platform::RecLock()) {
    platform::FieldPut(k::PKPIR, nNumer);
    platform::RecUnlock();
  }
  // The document's amounts as it has them, before the copy takes its shares.
  const int rejestr = static_cast<int>(platform::FieldN(k::REJESTR).toLongLong());
  std::map<int, Decimal> pelne;
  for (int n : aKolumny) pelne[n] = podstawy::FunkcjeKsiegowe::wartoscKsiegowaCalkowita(n);

  Zaplaty zaplaty;
  Decimal wczesniej;
  {
    platform::KontekstZbioru zap;
    if (zap.zapytanie("FROM ZAPLATK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}",
                      {rok, nazwaSkr, numerDok, dataDok})) {
      while (zap.nastepny()) {
        const Date d = platform::FieldD(z::DATA);
        // Payments of the same day are left out: those being booked are already in kwota.
        if (d < dataZaplaty) {
          zaplaty.emplace_back(d, platform::FieldN(z::KWOTA));
          wczesniej += platform::FieldN(z::KWOTA);
        }
      }
    }
  }
  platform::Wybierz(zrodlo);
  std::stable_sort(zaplaty.begin(), zaplaty.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Added after the sort so that this payment is always the last; the shares below rely on back()
  // being its own.
  zaplaty.emplace_back(dataZaplaty, kwota);
  const size_t ile = zaplaty.size();
  // The payment that closes the document takes what the earlier ones left instead of a rounded
  // share, so the parts add up to the document exactly.
  const bool splaca = wczesniej + kwota == wartosc;

  // Shares are taken from the document's own amounts, before anything of the copy is overwritten.
  const std::vector<Udzialy> udzialy =
      rejestr == 0 ? std::vector<Udzialy>{} : udzialyStawek(zaplaty, ile, dataZaplaty, bezNP);
  const Decimal nettoDokumentu = podstawy::StawkiVAT::FieldTotalNetto();

  // Must come before the call below, which increments nNumer: the year is filed under the number
  // the copy receives.
  rokZrodla_[nNumer] = rok;
  kopiuj(nNumer++, false, [this] {
    uzupelnijRokKsiegowy(platform::host().RokKsiegowy);
    uzupelnijNieodliczonyVatRecznie();
  });
  platform::Wybierz(nWorkSpace);
  platform::ForceRecLock();

  Decimal suma;
  // Computes the shares before writing any column, since udzialyKolumn reads the same row. A
  // closing payment gets the document's full column less the earlier shares. For a row with no
  // register the gross is added up from the values read back.
  auto udzialyWKolumnach = [&](const Zaplaty& lista) {
    const std::vector<std::map<int, Decimal>> u = udzialyKolumn(lista, ile);
    for (int n : aKolumny) {
      const Decimal pelna = pelne[n];
      if (pelna.isZero()) continue;
      Decimal w;
      if (splaca) {
        w = pelna;
        for (size_t j = 0; j + 1 < u.size(); ++j) w -= u[j].count(n) ? u[j].at(n) : Decimal();
      } else {
        w = u.back().count(n) ? u.back().at(n) : Decimal();
      }
      platform::FieldPut(kolumnaK(n), w);
      if (rejestr == 0) suma += platform::FieldN(kolumnaK(n));
    }
  };

  if (rejestr == 0) {
    udzialyWKolumnach(zaplaty);
  } else {
    const Decimal K7 = pelne[7];
    const Decimal K8 = pelne[8];
    Decimal nettoSuma;
    for (int kod : aStawki) {
      // Full amounts come from the source row and shares go to the copy, so the area is switched
      // twice for each rate.
      platform::Wybierz(zrodlo);
      const Decimal N = netto(kod, dataZaplaty);
      const Decimal V = vat(kod, dataZaplaty);
      if (N.isZero() && V.isZero()) continue;
      std::pair<Decimal, Decimal> udzial;
      if (splaca) {
        // The not-subject amount outside the settlement keeps a share of 0, which clears the value
        // the copy brought with it.
        if (!(bezNP && kod == -2)) {
          udzial = {N, V};
          for (size_t j = 0; j + 1 < udzialy.size(); ++j) {
            const auto it = udzialy[j].find(kod);
            if (it == udzialy[j].end()) continue;
            udzial.first -= it->second.first;
            udzial.second -= it->second.second;
          }
        }
      } else {
        // The last entry belongs to this payment. A rate missing from it, as -2 is under bezNP,
        // gets 0.
        const auto it = udzialy.back().find(kod);
        if (it != udzialy.back().end()) udzial = it->second;
      }
      platform::Wybierz(nWorkSpace);
      zapisz(kod, dataZaplaty, udzial.first, udzial.second);
      suma += netto(kod, dataZaplaty) + vat(kod, dataZaplaty);
      nettoSuma += netto(kod, dataZaplaty);
    }
    platform::Wybierz(nWorkSpace);
    const Decimal noweNetto = podstawy::StawkiVAT::FieldTotalNetto();
    if (rejestr == 1) {
      // When one column held the whole net it takes the new net directly, with no rounding.
      // Otherwise both are scaled: 60 and 40 of a net of 100 become 30 and 20 for a new net of 50.
      // A document net of 0 leaves the copied columns alone.
      if (nettoDokumentu == K7 && K8.isZero()) {
        platform::FieldPut(k::K_7, noweNetto);
        platform::FieldPut(k::K_8, Decimal());
      } else if (nettoDokumentu == K8 && K7.isZero()) {
        platform::FieldPut(k::K_7, Decimal());
        platform::FieldPut(k::K_8, noweNetto);
      } else if (!nettoDokumentu.isZero()) {
        platform::FieldPut(k::K_7, R2(K7 * noweNetto / nettoDokumentu));
        platform::FieldPut(k::K_8, R2(K8 * noweNetto / nettoDokumentu));
      }
    } else {
      if (!nettoDokumentu.isZero()) {
        for (int n = 10; n <= 15; ++n)
          platform::FieldPut(kolumnaK(n), platform::FieldN(kolumnaK(n)) * noweNetto / nettoDokumentu);
      }
      // The payment list in net terms; a last payment of 0 has nothing to restate.
      Zaplaty wNetto = zaplaty;
      const Decimal ostatnia = zaplaty.back().second;
      if (!ostatnia.isZero()) {
        // Rescales the list by this payment's net to gross: with 123 paid and a net of 100, an
        // earlier 61.50 becomes 50. The last entry is then set to nettoSuma itself, so the
        // division can't shift it.
        for (auto& p : wNetto) p.second = p.second * nettoSuma / ostatnia;
        wNetto.back().second = nettoSuma;
      }
      udzialyWKolumnach(wNetto);
      obliczBezOdliczen();
    }
  }
  platform::FieldPut(k::MIES_KS, dataZaplaty.month());
  platform::FieldPut(k::DZIEN, dataZaplaty.day());
  platform::FieldPut(k::DATA_ZDAR, dataZaplaty);
  // The gross is the sum of the shares as stored, not the payment amount, so it agrees with the
  // row's own parts.
  platform::FieldPut(k::BRUTTO, suma);
  platform::RecUnlock();
  platform::Wybierz(zrodlo);
}

// Splits each payment over the rates in proportion to their gross. The source row must be
// selected, with its amounts untouched. Each map holds one payment's net and VAT by rate code.
std::vector<PodatkowaKsiegaPrzychodowIRozchodow::Udzialy> PodatkowaKsiegaPrzychodowIRozchodow::udzialyStawek(
    const Zaplaty& zaplaty, size_t ile, const Date& data, bool bezNP) const {
  std::vector<Udzialy> wynik;
  Decimal G = platform::FieldN(k::BRUTTO);
  // The base must cover the same rates as the list below, which leaves out -2 too; otherwise the
  // shares wouldn't add up to the payment.
  if (bezNP) G -= netto(-2, data);
  std::vector<std::tuple<int, Decimal, Decimal, Decimal>> stawki;
  for (int r : aStawki) {
    if (bezNP && r == -2) continue;
    stawki.emplace_back(r, netto(r, data), vat(r, data), stawka(r, data));
  }
  Udzialy poprzedni;
  for (size_t j = 0; j < ile && j < zaplaty.size(); ++j) {
    Udzialy biezacy;
    Decimal C;
    for (const auto& [r, N, V, T] : stawki) {
      // The share of the payment just before is added in, rounded together with this one and taken
      // off again. Two payments of 5.00 at 23%: the first gives net 4.07 and VAT 0.93; the second
      // works on 10.00, net 8.13, and gets 4.06 and 0.94.
      const auto Q = poprzedni.count(r) ? poprzedni[r] : std::pair<Decimal, Decimal>{};
      // A base of 0 has no proportional part.
      const Decimal czesc = G.isZero() ? Decimal() : (zaplaty[j].second * (N + V)) / G;
      const Decimal X = (Q.first + Q.second) + czesc - C;
      const Decimal S = R2(X);
      // The rounding difference passes to the next rate of the same payment, so it doesn't pile
      // up; it starts again at 0 with each payment.
      C = R4(S) - R4(X);
      const Decimal sNetto = R2(S / (Decimal(1) + T));
      // VAT is the remainder of the rounded gross, so net and VAT always add up to it.
      biezacy[r] = {sNetto - Q.first, (S - sNetto) - Q.second};
    }
    wynik.push_back(biezacy);
    poprzedni = std::move(biezacy);
  }
  return wynik;
}

// Splits each payment over the book columns in proportion to their amounts on the selected row.
// Unlike the rates, the amounts aren't divided into net and VAT, so the list must already be in
// the columns' terms.
std::vector<std::map<int, Decimal>> PodatkowaKsiegaPrzychodowIRozchodow::udzialyKolumn(const Zaplaty& zaplaty,
                                                                                       size_t ile) const {
  // The row's columns as they stand, read once (the caller has not yet written any share).
  std::vector<std::pair<int, Decimal>> kolumny;
  Decimal baza;
  for (int n : aKolumny) {
    const Decimal w = podstawy::FunkcjeKsiegowe::wartoscKsiegowaCalkowita(n);
    kolumny.emplace_back(n, w);
    baza += w;
  }
  std::vector<std::map<int, Decimal>> wynik;
  std::map<int, Decimal> poprzedni;  // the shares of the payment before
  for (size_t j = 0; j < ile && j < zaplaty.size(); ++j) {
    std::map<int, Decimal> biezacy;
    Decimal C;
    for (const auto& [n, pelna] : kolumny) {
      if (pelna.isZero()) continue;
      const Decimal P = poprzedni[n];
      const Decimal t = P + (baza.isZero() ? Decimal() : zaplaty[j].second * pelna / baza) - C;
      const Decimal u = R2(t);
      // Carries the rounding on to the next column. 100 over three equal columns gives 33.33, then
      // 33.34 because 0.0033 was carried, then 33.33: 100.00 in all.
      C = R4(u) - R4(t);
      biezacy[n] = R2(u - P);
    }
    wynik.push_back(biezacy);
    poprzedni = biezacy;
  }
  return wynik;
}

}  // namespace ksiegi
