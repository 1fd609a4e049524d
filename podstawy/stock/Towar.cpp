// Goods lookups, online synchronisation and units of measure of goods names.
#include "podstawy/stock/Towar.h"

#include <array>
#include <string_view>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/KartotekaTowarowInternetowychZmien.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "podstawy/common/Host.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/stock/FunkcjeDorv.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

using platform::Decimal;
using platform::Value;

// Looks up goods, reports their stock and prices to the internet catalogue, and works out a price
// per kilogram, metre or litre. The search is handed on to FunkcjeDorv. The synchronising methods
// read the current TOWAR row and do nothing unless both a company setting and the row's own flag
// are on. cenaZaJednostkeGlowna first tries the unit of sale and falls back on the pack size that
// znajdzJednostekMiary finds in the goods name.
Value Towar::znajdz(std::optional<std::string> ean, std::optional<std::string> indeks,
                    std::optional<std::string> nazwa) {
  return FunkcjeDorv::znajdzTowar(std::move(ean), std::move(indeks), std::move(nazwa));
}

namespace {
// The settings object has to exist before it is asked, hence the order of the two tests. Any value
// that is not empty counts as on.
bool wlaczone(const platform::ustawienia::Flaga& ustawienie) {
  return platform::host().oUstawieniaFirmy && !ustawieniaFirmy().pobierz(ustawienie).isEmpty();
}

// Shared by both prices: the column, the row flag and the port differ, while the company setting
// is the same for the two.
void cena(const platform::Column& pole, const platform::Column& znacznik,
          const platform::ClassMethodPort<void(std::string, std::string, std::string, bool, Decimal,
                                               Decimal)>& port) {
  using namespace platform;
  if (!wlaczone(platform::ustawienia::KTISCN) || !FieldL(znacznik)) return;
  const Decimal stawka = FieldN(kolumny::TOWAR::STAWKAVAT);
  // The port is given a gross price: the column is used directly when the host keeps gross prices,
  // otherwise the VAT rate is applied first.
  const Decimal brutto = host().CenyBrutto ? FieldN(pole) : FunkcjeMagazynu::cenaBrutto(FieldN(pole), stawka);
  port(FieldC(kolumny::TOWAR::MAGAZYN), FieldC(kolumny::TOWAR::INDEX), FieldC(kolumny::TOWAR::EAN13), true,
       brutto, stawka);
}
}  // namespace

// Sends the stock left after reservations: 10 in stock with 3 reserved is reported as 7.
void Towar::synchronizujStan() {
  using namespace platform;
  if (!wlaczone(platform::ustawienia::KTISST) || !FieldL(kolumny::TOWAR::SYNC_STAN)) return;
  ports::KartotekaTowarowInternetowychZmien::zmienStanAutomatycznie(
      FieldC(kolumny::TOWAR::MAGAZYN), FieldC(kolumny::TOWAR::INDEX), FieldC(kolumny::TOWAR::EAN13), true,
      FieldN(kolumny::TOWAR::STAN) - FieldN(kolumny::TOWAR::REZERWA));
}

void Towar::synchronizujCene() {
  cena(kolumny::TOWAR::CENA, kolumny::TOWAR::SYNC_CENA,
       platform::ports::KartotekaTowarowInternetowychZmien::zmienCeneAutomatycznie);
}

void Towar::synchronizujCene2() {
  cena(kolumny::TOWAR::CENA2, kolumny::TOWAR::SYNC_CENA2,
       platform::ports::KartotekaTowarowInternetowychZmien::zmienCene2Automatycznie);
}

namespace {
// The order of the units is free, because one matches only at the end of the text or before a
// blank: "ML" is not taken for "M".
constexpr std::array<std::string_view, 6> kJednostki{"G", "KG", "M", "CM", "ML", "L"};
// Only the small x joins the factors of a pack; a capital X ends the amount.
constexpr std::string_view kZnakiIlosci = "0123456789,.x";

// The leading decimal number of a text (a point as the separator); 0 when it does not begin with one.
Decimal liczbaZPoczatku(std::string_view t) {
  // Reading stops at a second point, so "1.5.2" gives 1.5, and a point left at the end is dropped
  // before parsing.
  size_t i = 0;
  bool kropka = false;
  while (i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || (t[i] == '.' && !kropka))) {
    kropka = kropka || t[i] == '.';
    ++i;
  }
  std::string liczba(t.substr(0, i));
  if (!liczba.empty() && liczba.back() == '.') liczba.pop_back();
  const auto d = Decimal::tryParse(liczba);
  return d ? *d : Decimal();
}
}  // namespace

// Tries each word as the start of an amount and returns the first one that has a unit, as an array
// of number and upper-case unit; with none it returns an empty value. "SOK 4x250ml" gives 1000 and
// "ML".
Value Towar::znajdzJednostekMiary(const std::string& nazwaTowaru) {
  // The added blank lets the first word of the name be tried as well, since a start is always a
  // blank.
  const std::string tekst = " " + nazwaTowaru;
  for (size_t start = 0; start < tekst.size(); ++start) {
    if (tekst[start] != ' ') continue;
    std::string ilosc, jednostka;
    for (size_t i = start + 1; i < tekst.size(); ++i) {
      const char c = tekst[i];
      if (kZnakiIlosci.find(c) != std::string_view::npos) {
        ilosc += c;
        continue;
      }
      // After a blank the whole next word is taken as the unit without a look at kJednostki, so "5
      // szt" gives "SZT". cenaZaJednostkeGlowna answers such a unit with an empty value.
      if (c == ' ') {
        const size_t koniec = tekst.find(' ', i + 1);
        jednostka = platform::Upper(
            tekst.substr(i + 1, koniec == std::string::npos ? std::string::npos : koniec - i - 1));
        break;
      }
      // A unit written directly after the amount has to be one of kJednostki; otherwise the unit
      // stays empty and the search moves on to the next word.
      const std::string reszta = platform::Upper(tekst.substr(i));
      for (std::string_view j : kJednostki) {
        if (reszta == j || reszta.rfind(std::string(j) + " ", 0) == 0) {
          jednostka = std::string(j);
          break;
        }
      }
      break;
    }
    if (ilosc.empty() || jednostka.empty()) continue;
    // A decimal comma counts in a pack's factors too: 6x1,5 L is nine litres.
    for (char& c : ilosc)
      if (c == ',') c = '.';
    Decimal wartosc;
    const size_t x = ilosc.find('x');
    if (x != std::string::npos) {
      wartosc = liczbaZPoczatku(std::string_view(ilosc).substr(0, x)) *
                liczbaZPoczatku(std::string_view(ilosc).substr(x + 1));
    } else {
      wartosc = liczbaZPoczatku(ilosc);
    }
    return Value(platform::Array{wartosc, jednostka});
  }
  return {};
}

// The result is an array of the price and "kg", "m" or "l". A unit of sale that is itself a
// measure settles it without reading the name: 0.05 per CM becomes 5 per m.
Value Towar::cenaZaJednostkeGlowna(std::optional<Decimal> cena, std::optional<std::string> jm,
                                   std::optional<std::string> nazwa) {
  if (!cena) cena = platform::FieldN(kolumny::TOWAR::CENA);
  if (!jm) jm = platform::FieldC(kolumny::TOWAR::JM);
  if (!nazwa) nazwa = platform::FieldC(kolumny::TOWAR::NAZWA);
  const std::string j = platform::Upper(platform::AllTrim(*jm));
  auto wynik = [](const Decimal& c, const char* glowna) { return Value(platform::Array{c, glowna}); };
  if (j == "KG") return wynik(*cena, "kg");
  if (j == "G") return wynik(*cena * 1000, "kg");
  if (j == "M") return wynik(*cena, "m");
  if (j == "CM") return wynik(*cena * 100, "m");
  if (j == "L") return wynik(*cena, "l");
  if (j == "ML") return wynik(*cena * 1000, "l");
  const Value z = znajdzJednostekMiary(*nazwa);
  if (!z.isArray()) return {};
  const Decimal ilosc = z.asArray()[0].asNumber();
  const std::string jednostka = z.asArray()[1].asText();
  // An amount such as a lone "x" is read as 0, and the divisions below need a divisor other than
  // zero.
  if (ilosc.isZero()) return {};
  if (jednostka == "KG") return wynik(*cena / ilosc, "kg");
  // The amount is brought to the main unit before dividing: a 500 G pack at 5.00 is 5.00 / 0.5,
  // that is 10.00 per kg.
  if (jednostka == "G") return wynik(*cena / (ilosc / 1000), "kg");
  if (jednostka == "M") return wynik(*cena / ilosc, "m");
  if (jednostka == "CM") return wynik(*cena / (ilosc / 100), "m");
  if (jednostka == "L") return wynik(*cena / ilosc, "l");
  if (jednostka == "ML") return wynik(*cena / (ilosc / 1000), "l");
  return {};
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Towar")
        .classMethod("znajdz", &Towar::znajdz)
        .classMethod("synchronizujStan", &Towar::synchronizujStan)
        .classMethod("synchronizujCene", &Towar::synchronizujCene)
        .classMethod("synchronizujCene2", &Towar::synchronizujCene2)
        .classMethod("znajdzJednostekMiary", &Towar::znajdzJednostekMiary)
        .classMethod("cenaZaJednostkeGlowna", &Towar::cenaZaJednostkeGlowna)};
}  // namespace

}  // namespace podstawy
