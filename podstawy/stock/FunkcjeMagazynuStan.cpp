// Stock of one goods item: available now, at a point of the document history, and in FIFO layers with
// their net purchase prices in home currency. One query of the item's lines per call; each receipt's
// header is read at most once.
#include <algorithm>
#include <map>
#include <tuple>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/WartoscLinii.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::Zaokraglij;

namespace {
// Works back from the balance held in TOWAR. One calculation undoes the movements after a
// position; the FIFO one takes that result and spreads it over receipts from newest to oldest
// until it is used up. Corrections met on the way wait in a list until the older delivery they
// name is reached, so the descending order of the query matters. The layers, each {quantity,
// price, date, record number}, are sorted oldest first at the end.
constexpr std::string_view kPrzyjecia = "KPZ|PZ |PW |BO |MM+|PR |RR |KRR";
// Lines with these symbols leave the balance alone. They must be skipped before the direction is
// chosen, since whatever is not a receipt is treated as an issue.
constexpr std::string_view kBezRuchu = "KFW|FW |FP |KFP|WZ+|FA+|FZ |KFZ";

struct Towar {
  bool znaleziony = false;
  bool sledzony = false;
  Decimal stan, rezerwa, cenaZak;
};
Towar towar(const std::string& magazyn, const std::string& indeks) {
  Towar t;
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}",
                        {platform::Fill(magazyn, 3), platform::Fill(indeks, 30)}))
    return t;
  t.znaleziony = true;
  t.sledzony = platform::FieldL(kolumny::TOWAR::TOWAR);
  t.stan = platform::FieldN(kolumny::TOWAR::STAN);
  t.rezerwa = platform::FieldN(kolumny::TOWAR::REZERWA);
  t.cenaZak = platform::FieldN(kolumny::TOWAR::CENA_ZAK);
  return t;
}

// Where a position puts a line: after it (true) or not.
struct Pozycja {
  enum class Rodzaj { Brak, Data, Wiersz } rodzaj = Rodzaj::Brak;
  Date data;
  long long wiersz = 0;
  bool wlacznie = true;
  // Accepts a date, or an array of a date and a record number. Anything else stays Brak, for which
  // poPozycji puts every line after the position.
  explicit Pozycja(const Value& v, bool w) : wlacznie(w) {
    if (v.isDate()) {
      rodzaj = Rodzaj::Data;
      data = v.asDate();
    } else if (v.isArray() && v.asArray().size() >= 2 && v.asArray()[0].isDate()) {
      rodzaj = Rodzaj::Wiersz;
      data = v.asArray()[0].asDate();
      wiersz = v.asArray()[1].isNumber() ? v.asArray()[1].asNumber().toLongLong() : 0;
    }
  }
  bool poPozycji(const Date& d, long long n) const {
    switch (rodzaj) {
      case Rodzaj::Brak:
        return true;
      case Rodzaj::Data:
        // The whole day belongs to the position, so only lines of later days come after it.
        return d > data;
      case Rodzaj::Wiersz:
        if (d != data) return d > data;
        return wlacznie ? n > wiersz : n >= wiersz;
    }
    return true;
  }
};
}  // namespace

Decimal FunkcjeMagazynu::dostepnyStan(const std::string& magazyn, const std::string& indeks) {
  const Towar t = towar(magazyn, indeks);
  if (!t.znaleziony) return 0;
  if (!t.sledzony) return Decimal::fromUnits(1, -20);
  // Reservations above the stock do not show as a negative quantity: 5 in stock with 8 reserved
  // gives 0.
  return std::max(t.stan - t.rezerwa, Decimal());
}

Decimal FunkcjeMagazynu::stan(const std::string& magazyn, const std::string& indeks, const Value& pozycja,
                              std::optional<Decimal> biezacy, std::optional<bool> wlacznie) {
  // A caller that already has the balance passes it in and saves a read of TOWAR; the check that
  // the goods exist is then left to that caller.
  if (!biezacy) {
    const Towar t = towar(magazyn, indeks);
    if (!t.znaleziony) return 0;
    biezacy = t.stan;
  }
  const Pozycja p(pozycja, wlacznie.value_or(true));
  Decimal stan = *biezacy;
  platform::Params parametry{platform::Fill(magazyn, 3), platform::Fill(indeks, 30)};
  std::string zapytanie = "FROM OBROTYT WHERE MAGAZYN={1} AND INDEX={2}";
  if (p.rodzaj != Pozycja::Rodzaj::Brak) {
    // The bound includes the day itself, because with a row position some lines of that day can
    // still come after it. poPozycji makes the exact cut.
    zapytanie += " AND DATA_DOK>={3}";
    parametry.emplace_back(p.data);
  }
  zapytanie += " ORDER BY DATA_DOK DESC, ID DESC";
  platform::KontekstZbioru obszar;
  if (obszar.zapytanie(zapytanie, parametry)) {
    while (obszar.nastepny()) {
      const std::string symbol = platform::FieldC(kolumny::OBROTYT::SYMBOL);
      if (linia::wLiscie(kBezRuchu, symbol)) continue;
      if (!p.poPozycji(platform::FieldD(kolumny::OBROTYT::DATA_DOK), platform::XqlRecNo())) continue;
      const Decimal ilosc = platform::FieldN(kolumny::OBROTYT::ILOSC);
      // Movements are undone, so the signs are reversed: from a balance of 10, a later PZ of 4 and
      // a later WZ of 3 lead back to 10 - 4 + 3 = 9.
      stan += linia::wLiscie(kPrzyjecia, symbol) ? -ilosc : ilosc;
    }
  }
  return Zaokraglij(stan, platform::host().IloscIMPP);
}

namespace {
// Header data of a receipt. When znaleziony is false the other fields hold defaults and must not
// be used; korygowany is the key of the document this one corrects.
struct NaglowekPrzyjecia {
  bool znaleziony = false;
  Decimal kurs;
  std::string waluta;
  bool brutto = false;
  Date data;
  std::tuple<long long, std::string, long long, long long> korygowany;
};

// A price change waiting for its delivery: up to ilosc units leave at the price przed and come
// back at the price po.
struct Korekta {
  std::tuple<long long, std::string, long long, long long> dokument;
  Decimal po, przed, ilosc;
  Date data;
};
}  // namespace

std::vector<platform::Array> FunkcjeMagazynu::stanFifo(const std::string& magazyn, const std::string& indeks,
                                                       const Value& pozycja, std::optional<bool> wlacznie) {
  std::vector<platform::Array> warstwy;
  const Towar t = towar(magazyn, indeks);
  if (!t.znaleziony || !t.sledzony) return warstwy;
  const bool w = wlacznie.value_or(true);
  Decimal reszta = stan(magazyn, indeks, pozycja, t.stan, w);
  // Price for any quantity the receipts do not cover. It starts as the goods' purchase price and
  // is replaced by that of each receipt read.
  Decimal ostatniaCena = t.cenaZak;
  const Pozycja p(pozycja, w);
  if (reszta > Decimal()) {
    std::vector<Korekta> korekty;
    std::map<std::tuple<long long, std::string, long long, long long>, NaglowekPrzyjecia> naglowki;
    auto naglowek = [&](const std::tuple<long long, std::string, long long, long long>& klucz) {
      // A header that was not found is cached too, so it is not queried again. References into a
      // std::map survive later insertions, so callers may hold on to the result.
      auto [it, nowy] = naglowki.try_emplace(klucz);
      if (nowy) {
        platform::KontekstZbioru obszar;
        if (obszar.zapytanie(
                "FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                {std::get<0>(klucz), std::get<1>(klucz), std::get<2>(klucz), std::get<3>(klucz)})) {
          NaglowekPrzyjecia& n = it->second;
          n.znaleziony = true;
          n.kurs = platform::FieldN(kolumny::OBROTYD::KURS);
          n.waluta = platform::FieldC(kolumny::OBROTYD::WALUTA);
          n.brutto = platform::FieldL(kolumny::OBROTYD::CENA_BRT);
          n.data = platform::FieldD(kolumny::OBROTYD::DATA_DOK);
          n.korygowany = {platform::FieldN(kolumny::OBROTYD::KROK).toLongLong(),
                          platform::FieldC(kolumny::OBROTYD::KSYMBOL),
                          platform::FieldN(kolumny::OBROTYD::KMIESIAC).toLongLong(),
                          platform::FieldN(kolumny::OBROTYD::KNUMER).toLongLong()};
        }
      }
      return it->second;
    };
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie(
            "FROM OBROTYT WHERE MAGAZYN={1} AND INDEX={2} AND SYMBOL IN ({3},{4},{5},{6},{7},{8},{9},"
            "{10}) ORDER BY DATA_DOK DESC, ID DESC",
            {platform::Fill(magazyn, 3), platform::Fill(indeks, 30), "PW ", "PZ ", "BO ", "MM+", "PR ", "RR ",
             "KPZ", "KRR"})) {
      // Under FIFO what is left comes from the latest receipts. With 12 left and receipts of 5 and
      // then an older 10, the layers are 5 and 7, and reading stops there.
      while (reszta > Decimal() && obszar.nastepny()) {
        using namespace kolumny;
        const long long n = platform::XqlRecNo();
        const Date dataLinii = platform::FieldD(OBROTYT::DATA_DOK);
        if (p.rodzaj != Pozycja::Rodzaj::Brak && p.poPozycji(dataLinii, n)) continue;  // after the position
        const std::string symbol = platform::FieldC(OBROTYT::SYMBOL);
        const std::tuple<long long, std::string, long long, long long> klucz{
            platform::FieldN(OBROTYT::ROK).toLongLong(), symbol,
            platform::FieldN(OBROTYT::MIESIAC).toLongLong(), platform::FieldN(OBROTYT::NUMER).toLongLong()};
        Decimal q;
        if (linia::wLiscie(kPrzyjecia, symbol)) {
          const Decimal kod = platform::FieldN(OBROTYT::STAWKAVAT);
          const Decimal ilosc = platform::FieldN(OBROTYT::ILOSC);
          // A negative correction passes through min as it is and raises reszta, so older
          // deliveries cover more. With 7 left, a KPZ of -3 makes it 10, an older PZ of 10 then
          // fills that, and the layers still sum to 7. A PR line counts only when its ILOSC_RZ is
          // positive.
          q = symbol == "PR "
                  ? (platform::FieldN(OBROTYT::ILOSC_RZ) > Decimal() ? std::min(ilosc, reszta) : Decimal())
                  : std::min(ilosc, reszta);
          Decimal cena = linia::cena(platform::FieldN(OBROTYT::CENA), platform::FieldN(OBROTYT::RABAT));
          bool brutto = false;
          Date data = dataLinii;
          Decimal kurs;
          std::string waluta;
          const bool zNaglowka = symbol == "PZ " || symbol == "KPZ";
          if (zNaglowka) {
            const NaglowekPrzyjecia& h = naglowek(klucz);
            if (h.znaleziony) {
              kurs = h.kurs;
              waluta = h.waluta;
              brutto = h.brutto;
              data = h.data;
            }
          }
          // VAT comes off before the currency conversion, at the rate valid on the header's date.
          if (brutto) cena = cenaNetto(cena, kod, data);
          cena = Kursy::przeliczCene(cena, kurs, waluta);
          ostatniaCena = cena;
          // A correction's new price (its price, discount or VAT rate) reprices the units it found, as a
          // pair priced as the delivery's layer is: after discount, net, in home currency; a change
          // of quantity besides is a layer at the new price.
          bool zmianaCeny = false;
          const Decimal iloscPrzed = platform::FieldN(OBROTYT::ILOSC_RZ);
          if (linia::wLiscie("KPZ|KRR", symbol) && iloscPrzed > Decimal()) {
            Korekta k;
            k.po = cena;
            Decimal przed =
                linia::cena(platform::FieldN(OBROTYT::CENA_RZ), platform::FieldN(OBROTYT::RABAT_RZ));
            if (brutto) przed = cenaNetto(przed, platform::FieldN(OBROTYT::STAWKA_RZ), data);
            k.przed = Kursy::przeliczCene(przed, kurs, waluta);
            k.ilosc = iloscPrzed;
            zmianaCeny = k.po != k.przed;
            const NaglowekPrzyjecia& h = naglowek(klucz);
            // The header names the corrected delivery; without it the change could not be matched
            // to anything, so it is not queued.
            if (zmianaCeny && h.znaleziony) {
              k.dokument = h.korygowany;
              k.data = h.data;
              korekty.push_back(std::move(k));
            }
          }
          // A correction that changes the price and no quantity adds no layer here; its effect
          // comes from the pair added when the delivery is reached.
          if (!zmianaCeny || !q.isZero()) {
            warstwy.push_back(platform::Array{q, cena, data, n});
            reszta -= q;
          }
        }
        // Price corrections of this delivery, capped by what was taken from it.
        for (auto it = korekty.begin(); it != korekty.end();) {
          if (it->dokument != klucz) {
            ++it;
            continue;
          }
          // With 6 units taken from a delivery and a correction of 10 units from 5.00 to 4.50, the
          // pair is -6 at 5.00 and 6 at 4.50. The quantity is unchanged and the value falls by
          // 3.00, so reszta needs no adjustment.
          const Decimal ile = std::min(it->ilosc, q);
          warstwy.push_back(platform::Array{-ile, it->przed, it->data, n});
          warstwy.push_back(platform::Array{ile, it->po, it->data, n});
          // Erasing makes the correction apply once, and the returned iterator keeps the loop
          // valid.
          it = korekty.erase(it);
        }
      }
    }
  }
  // Quantity that no receipt explains becomes one layer at the last known price, dated today.
  // Record number 0 sorts it ahead of numbered lines of the same day.
  if (reszta > Decimal()) warstwy.push_back(platform::Array{reszta, ostatniaCena, Date::today(), 0LL});
  auto klucz = [](const platform::Array& a) {
    // The number is padded so that text order follows numeric order: 9 becomes 0000000009 and
    // sorts before 0000000012.
    return a[2].asDate().toDtos() + platform::StrZero(a[3].asNumber().toLongLong(), 10);
  };
  // Both halves of a price correction have the same key; the stable sort keeps the old price ahead
  // of the new one.
  std::stable_sort(warstwy.begin(), warstwy.end(),
                   [&](const platform::Array& a, const platform::Array& b) { return klucz(a) < klucz(b); });
  return warstwy;
}

}  // namespace podstawy
