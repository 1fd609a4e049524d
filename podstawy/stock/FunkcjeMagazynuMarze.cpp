// Pricing a line: the contractor's last purchase and sale prices, the proposed prices, conversions
// between net and gross and between currencies, margins, markups and the colour of a low price.
#include <map>
#include <tuple>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "podstawy/common/Host.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

using platform::Decimal;
using platform::Value;
using platform::Zaokraglij;

namespace {
// The latest line of the goods among the symbols whose header names the contractor, newest first (of
// two on one date the later line); {CENA, CENA_BRT} or NIL.
Value ostatnia(const std::string& kontrahent, const std::string& magazyn, const std::string& indeks,
               const std::vector<std::string>& symbole, std::optional<std::pair<int, int>> lata) {
  // Placeholders are numbered from the size of the parameter list, so text and parameters have to
  // grow together. One symbol takes {3}; four symbols take {3} to {6} and leave {7} and {8} for
  // the years. The list of symbols must not be empty, or the IN clause would have no members.
  std::string zapytanie = "FROM OBROTYT WHERE MAGAZYN={1} AND INDEX={2} AND SYMBOL IN (";
  platform::Params p{platform::Fill(magazyn, 3), platform::Fill(indeks, 30)};
  for (size_t i = 0; i < symbole.size(); ++i) {
    zapytanie += (i ? ",{" : "{") + std::to_string(p.size() + 1) + "}";
    p.emplace_back(symbole[i]);
  }
  zapytanie += ")";
  if (lata) {
    zapytanie +=
        " AND ROK>={" + std::to_string(p.size() + 1) + "} AND ROK<={" + std::to_string(p.size() + 2) + "}";
    p.push_back(lata->first);
    p.push_back(lata->second);
  }
  zapytanie += " ORDER BY DATA_DOK DESC, ID DESC";
  // Caches contractor name and gross flag by document key, so a document with several lines of the
  // goods has its header queried once. A header that is not found stays cached as a blank name,
  // which can match only a blank contractor.
  std::map<std::tuple<long long, std::string, long long, long long>, std::pair<std::string, bool>> naglowki;
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie(zapytanie, p)) return {};
  const std::string szukany = platform::AllTrim(kontrahent);
  while (obszar.nastepny()) {
    using namespace kolumny;
    const std::tuple<long long, std::string, long long, long long> klucz{
        platform::FieldN(OBROTYT::ROK).toLongLong(), platform::FieldC(OBROTYT::SYMBOL),
        platform::FieldN(OBROTYT::MIESIAC).toLongLong(), platform::FieldN(OBROTYT::NUMER).toLongLong()};
    auto [it, nowy] = naglowki.try_emplace(klucz);
    if (nowy) {
      platform::KontekstZbioru naglowek;
      if (naglowek.zapytanie(
              "FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
              {std::get<0>(klucz), std::get<1>(klucz), std::get<2>(klucz), std::get<3>(klucz)}))
        it->second = {platform::AllTrim(platform::FieldC(OBROTYD::NAZWA_SKR)),
                      platform::FieldL(OBROTYD::CENA_BRT)};
      // The header query worked in an area of its own; the lines have to be current again before
      // CENA or the next row is read.
      obszar.wybierz();
    }
    // Rows come newest first, so the first match is the answer and the rest are not read. The flag
    // beside the price tells the caller whether that price is gross.
    if (it->second.first == szukany)
      return Value(platform::Array{platform::FieldN(OBROTYT::CENA), it->second.second});
  }
  return {};
}

// Without an explicit purchase price the margin methods read CENA_ZAK from the current row, so a
// row with that field must be selected before they are called.
Decimal zakup(const std::optional<Decimal>& p) {
  return p ? *p : platform::FieldN(kolumny::OBROTYT::CENA_ZAK);
}
}  // namespace

Value FunkcjeMagazynu::ostatniaCenaZakupu(const std::string& kontrahent, const std::string& magazyn,
                                          const std::string& indeks) {
  Value cena = ostatnia(kontrahent, magazyn, indeks, {"PZ "}, std::nullopt);
  if (!cena.isNil()) return cena;
  // With no purchase from this contractor, the goods' own purchase price stands in and is marked
  // as net. NIL then means that the goods were not found either.
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}",
                        {platform::Fill(magazyn, 3), platform::Fill(indeks, 30)}))
    return {};
  return Value(platform::Array{platform::FieldN(kolumny::TOWAR::CENA_ZAK), false});
}

Value FunkcjeMagazynu::ostatniaCenaSprzedazy(const std::string& kontrahent, const std::string& magazyn,
                                             const std::string& indeks) {
  // The setting widens the search further back, counted from today's year and not from a document
  // date. In 2024 a setting of 1 searches 2021 to 2024; without a number it searches 2022 to 2024.
  const Value swockl =
      platform::host().oUstawieniaFirmy ? ustawieniaFirmy().pobierz(platform::ustawienia::SWOCKL) : Value();
  const int dalej = swockl.isNumber() ? static_cast<int>(swockl.asNumber().toLongLong()) : 0;
  const int rok = platform::Date::today().year();
  return ostatnia(kontrahent, magazyn, indeks, {"WZ ", "FA ", "PA ", "RA "}, std::pair{rok - 2 - dalej, rok});
}

Decimal FunkcjeMagazynu::konwertujCeneNettoBrutto(const Decimal& cena, bool zBrutto, bool naBrutto,
                                                  const Decimal& kod, std::optional<platform::Date> data) {
  // The rate becomes a fraction: at 23 percent, 100 net gives 123 gross and 123 gross gives 100
  // net. When both flags agree the price comes back as it was, without rounding.
  const Decimal v = stawkaVATwartosc(kod, data) / 100;
  const int impp = platform::host().MagazynIMPP;
  if (zBrutto && !naBrutto) return Zaokraglij(cena / (Decimal(1) + v), impp);
  if (!zBrutto && naBrutto) return Zaokraglij(cena * (Decimal(1) + v), impp);
  return cena;
}

Decimal FunkcjeMagazynu::cenaSprzedazy(const std::string& kontrahent, std::optional<std::string> magazyn,
                                       std::optional<std::string> indeks, std::optional<Decimal> kod,
                                       bool brutto, std::optional<platform::Date> data) {
  // Arguments left out are taken from the current document line, so that line must still be
  // selected at this point.
  if (!magazyn) magazyn = platform::FieldC(kolumny::OBROTYT::MAGAZYN);
  if (!indeks) indeks = platform::FieldC(kolumny::OBROTYT::INDEX);
  if (!kod) kod = platform::FieldN(kolumny::OBROTYT::STAWKAVAT);
  std::optional<Decimal> cena;
  bool zBrutto = platform::host().CenyBrutto;
  if (firma().SprzedazWedlugOstatniejCenyKontrahenta) {
    const Value ostatnia = ostatniaCenaSprzedazy(kontrahent, *magazyn, *indeks);
    if (ostatnia.isArray()) {
      cena = ostatnia.asArray()[0].asNumber();
      // A price from an earlier document keeps that document's net or gross basis, which can
      // differ from the host setting. Converting it on the wrong basis would add or remove VAT
      // twice.
      zBrutto = ostatnia.asArray()[1].asLogical();
    }
  }
  if (!cena) {
    const auto preferowana = preferowanaCena(kontrahent, std::nullopt, *magazyn, *indeks);
    // The preferred price may come back as something other than a single number; the price is then
    // zero.
    const Decimal* jedna = std::get_if<Decimal>(&preferowana);
    cena = jedna ? *jedna : Decimal();
    zBrutto = platform::host().CenyBrutto;
  }
  return konwertujCeneNettoBrutto(*cena, zBrutto, brutto, *kod, data);
}

Decimal FunkcjeMagazynu::cenaZakupu(const Value&, const std::string& magazyn, const std::string& indeks,
                                    const Decimal& kod, bool brutto, std::optional<platform::Date> data) {
  Decimal cena;
  // A current row that has CENA_ZAK wins, and the warehouse and index arguments are then not used.
  // Otherwise the goods record is read, and goods not found give a price of zero. Both sources are
  // treated as net.
  if (platform::Wybrany() != 0 && platform::IsFieldVar(kolumny::OBROTYT::CENA_ZAK)) {
    cena = platform::FieldN(kolumny::OBROTYT::CENA_ZAK);
  } else {
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}",
                         {platform::Fill(magazyn, 3), platform::Fill(indeks, 30)}))
      cena = platform::FieldN(kolumny::TOWAR::CENA_ZAK);
  }
  return konwertujCeneNettoBrutto(cena, false, brutto, kod, data);
}

Decimal FunkcjeMagazynu::konwertujCene(std::optional<Decimal> cena, const std::optional<std::string>& zWaluty,
                                       std::optional<Decimal> zKursu,
                                       const std::optional<std::string>& naWalute,
                                       std::optional<Decimal> naKurs) {
  const Decimal c = cena.value_or(0), kz = zKursu.value_or(0), kn = naKurs.value_or(0);
  // A zero price, or no rate at all, leaves nothing to convert, so the price is returned
  // unchanged.
  if (c.isZero() || (kz.isZero() && kn.isZero())) return c;
  std::string z = zWaluty.value_or("PLN"), na = naWalute.value_or("PLN");
  // The home currency becomes an empty string, so the tests below can tell it from a foreign one
  // whatever its spelling. A currency left out counts as PLN.
  if (Waluta::krajowa(z)) z.clear();
  if (Waluta::krajowa(na)) na.clear();
  z = platform::AllTrim(z);
  na = platform::AllTrim(na);
  if (z == na) return c;
  // With one side in home currency a single rate is enough. If that rate is zero the price comes
  // back unconverted, still in its source currency.
  if (z.empty()) return kn.isZero() ? c : Kursy::przeliczOdwrotnieCene(c, kn, na);
  if (na.empty()) return kz.isZero() ? c : Kursy::przeliczCene(c, kz, z);
  if (kz.isZero() || kn.isZero()) return c;
  // Two foreign currencies go through home currency: 10 EUR at 4.40 is 44, which at 4.00 makes 11
  // USD. That is why both rates are required just above.
  return Kursy::przeliczOdwrotnieCene(Kursy::przeliczCene(c, kz, z), kn, na);
}

// Margin is a share of the sale price: sold at 125 and bought at 100 gives 20. A zero sale price
// gives NIL, as there is nothing to divide by.
Value FunkcjeMagazynu::marza(const Decimal& s, std::optional<Decimal> p) {
  if (s.isZero()) return {};
  return Zaokraglij((s - zakup(p)) / s * 100, platform::host().MarzaIMPP);
}

Decimal FunkcjeMagazynu::marzaOdwrotna(const Decimal& m, std::optional<Decimal> p) {
  const Decimal zak = zakup(p);
  if (m == Decimal(100)) return zak;
  return zak / (Decimal(1) - m / 100);
}

Value FunkcjeMagazynu::marzaPLN(const Decimal& s, std::optional<Decimal> p) {
  if (s.isZero()) return {};
  return Zaokraglij(s - zakup(p), platform::host().MagazynIMPP);
}

// Markup is a share of the purchase price, so 125 against 100 gives 25 where the margin gives 20.
// Unlike the margin it is not rounded, and it is NIL for a zero purchase price.
Value FunkcjeMagazynu::narzut(const Decimal& s, std::optional<Decimal> p) {
  const Decimal zak = zakup(p);
  if (zak.isZero()) return {};
  return (s - zak) / zak * 100;
}

Value FunkcjeMagazynu::kolorCeny(const Decimal& s, std::optional<Decimal> p,
                                 std::optional<std::string> waluta, std::optional<Decimal> kurs) {
  if (!platform::host().oUstawieniaFirmy) return {};
  const Value bezKontroli = ustawieniaFirmy().pobierz(platform::ustawienia::NIE_MIN_M);
  const Value minimalna = ustawieniaFirmy().pobierz(platform::ustawienia::MIN_MARZA);
  // A filled NIE_MIN_M switches the colouring off, and without a numeric minimum there is nothing
  // to compare with.
  if (!bezKontroli.isEmpty() || !minimalna.isNumber()) return {};
  Decimal sprzedaz = s;
  // The rate of 100 JPY or 10000 IDR is for that many units, as every conversion takes it.
  if (waluta && !Waluta::krajowa(*waluta) && kurs && !kurs->isZero())
    sprzedaz = Kursy::przeliczBezZaokraglenia(sprzedaz, *kurs, *waluta);
  const Value m = marza(sprzedaz, p);
  if (!m.isNumber()) return {};
  auto kolor = [](long long r, long long g, long long b) {
    return Value(16777216 + b * 65536 + g * 256 + r);
  };
  const bool ciemny = platform::host().opcje && platform::host().opcje->darkMode;
  // This test has to come first, because a zero or negative margin is usually below the minimum as
  // well. With a minimum of 10, a margin of 0 gets the red, 5 gets the orange and 10 gets no
  // colour. Dark mode changes only the red.
  if (m.asNumber() <= Decimal())
    return Value(platform::Array{Value(), ciemny ? kolor(142, 38, 29) : kolor(217, 83, 79)});
  if (m.asNumber() < minimalna.asNumber()) return Value(platform::Array{Value(), kolor(240, 173, 78)});
  return {};
}

}  // namespace podstawy
