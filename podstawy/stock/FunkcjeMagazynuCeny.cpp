// Prices of goods: net and gross at the stock price precision, the rate labels of a document, the
// contractor's preferred price with its price lists, and the posting scheme and lump-sum rate of goods.
#include <algorithm>
#include <map>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/CENNIK.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/services/Cache.h"
#include "platform/services/HostContext.h"
#include "podstawy/common/Host.h"
#include "podstawy/dictionary/MAGAZYN.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;
using platform::Zaokraglij;

namespace {
// Shared by the methods that look up a rate, so that they fill gaps alike: an omitted date becomes
// an empty Date, an omitted type 0 and an omitted country an empty string.
ArgumentyStawek argumenty(const std::optional<Date>& data, const std::optional<int>& typ,
                          const std::optional<std::string>& kraj) {
  ArgumentyStawek a = ArgumentyStawek::dnia(data.value_or(Date()));
  a.typFakt = typ.value_or(0);
  a.kraj = kraj.value_or("");
  return a;
}
int kodStawki(const Decimal& kod) { return static_cast<int>(kod.toLongLong()); }
// Used for the rounding in both cenaNetto and cenaBrutto, so the two directions keep the same
// precision.
int impp() { return platform::host().MagazynIMPP; }
}  // namespace

Decimal FunkcjeMagazynu::stawkaVATwartosc(const Decimal& kod, std::optional<Date> data,
                                          std::optional<int> typ, const std::optional<std::string>& kraj) {
  return StawkiVAT::wartosc(kodStawki(kod), argumenty(data, typ, kraj));
}

// Works out the tax contained in the gross price, rounds it and subtracts it, so net plus that tax
// is exactly the gross price. At rate 23 and gross 123, czesc is 0.23, the tax is 123 * 0.23 /
// 1.23 = 23 and the net price 100.
Decimal FunkcjeMagazynu::cenaNetto(const Decimal& brutto, const Decimal& kod, std::optional<Date> data,
                                   std::optional<int> typ, const std::optional<std::string>& kraj) {
  const Decimal r = stawkaVATwartosc(kod, data, typ, kraj);
  if (r.isZero()) return brutto;
  const Decimal czesc = r / 100;
  return brutto - Zaokraglij(brutto * czesc / (Decimal(1) + czesc), impp());
}

// Only the tax is rounded, not the sum. Going from gross to net and back can move the last digit:
// at rate 23 and two decimals, gross 0.03 gives net 0.02, and net 0.02 gives gross 0.02.
Decimal FunkcjeMagazynu::cenaBrutto(const Decimal& netto, const Decimal& kod, std::optional<Date> data,
                                    std::optional<int> typ, const std::optional<std::string>& kraj) {
  const Decimal r = stawkaVATwartosc(kod, data, typ, kraj);
  return netto + Zaokraglij(r * netto / 100, impp());
}

// Code -2 gets an empty label when podatnikiemJestNabywca holds for the type or the type is 5 or
// 10. Otherwise the label depends on the date, type and country.
std::string FunkcjeMagazynu::stawkaVAT(const Decimal& kod, std::optional<Date> data, std::optional<int> typ,
                                       const std::optional<std::string>& kraj) {
  const int t = typ.value_or(0);
  if (kod == Decimal(-2) && (podatnikiemJestNabywca(Decimal(t)) || t == 5 || t == 10)) return "";
  return StawkiVAT::opis(kodStawki(kod), argumenty(data, t, kraj));
}

std::string FunkcjeMagazynu::stawkaVATdruk(const Decimal& kod, std::optional<Date> data,
                                           std::optional<int> typ, const std::optional<std::string>& kraj) {
  const int t = typ.value_or(0);
  const auto& druk = platform::host().MagDrukUstawieniaBiezace;
  // The first test that matches decides the label of code -2, so a type accepted by
  // podatnikiemJestNabywca never reaches the setting for pozaTerytoriumKraju.
  if (kod == Decimal(-2)) {
    if (podatnikiemJestNabywca(Decimal(t)))
      return druk.nFakturaPodatnikiemNabywcaDrukujStawkeNP == 2 ? "OO" : "";
    // The two print settings work in opposite ways: above, only 2 turns "OO" on, while here only 1
    // turns "NP" off.
    if (pozaTerytoriumKraju(Decimal(t)))
      return druk.nFakturaPozaTerytoriumKrajuDrukujStawkeNP == 1 ? "" : "NP";
    if (t == 5 || t == 10) return "";
    return "NP";
  }
  // Labels are printed in the program's language, which is Polish: no translation is made.
  return StawkiVAT::opisKrotki(kodStawki(kod), argumenty(data, t, kraj));
}

// An unknown warehouse and a blank scheme both give "", so a caller cannot tell them apart.
std::string FunkcjeMagazynu::schematKsiegowaniaMagazynu(const std::string& magazyn) {
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie("FROM MAGAZYN WHERE MAGAZYN={1}", {platform::Fill(magazyn, 3)})) return "";
  return platform::AllTrim(platform::FieldC(kolumny::MAGAZYN::SCHEMATKS));
}

// The scheme of the goods wins; the warehouse's scheme is used when the goods row is missing or
// its field is blank.
std::string FunkcjeMagazynu::schematKsiegowaniaTowaru(const std::string& magazyn, const std::string& indeks) {
  std::string schemat;
  {
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}",
                         {platform::Fill(magazyn, 3), platform::Fill(indeks, 30)}))
      schemat = platform::AllTrim(platform::FieldC(kolumny::TOWAR::SCHEMATKS));
  }
  return schemat.empty() ? schematKsiegowaniaMagazynu(magazyn) : schemat;
}

Decimal FunkcjeMagazynu::stawkaRyczaltuMagazynu(const std::string& magazyn) {
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie("FROM MAGAZYN WHERE MAGAZYN={1}", {platform::Fill(magazyn, 3)})) return 0;
  return platform::FieldN(kolumny::MAGAZYN::STAWKAR);
}

// Zero in the goods row counts as "not set" and leads to the warehouse's rate. Goods therefore
// cannot carry an explicit zero rate in a warehouse that has another one.
Decimal FunkcjeMagazynu::stawkaRyczaltuTowaru(const std::string& magazyn, const std::string& indeks) {
  Decimal stawka;
  {
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}",
                         {platform::Fill(magazyn, 3), platform::Fill(indeks, 30)}))
      stawka = platform::FieldN(kolumny::TOWAR::STAWKAR);
  }
  return stawka.isZero() ? stawkaRyczaltuMagazynu(magazyn) : stawka;
}

// Collects the distinct schemes of a document's lines in order of first appearance. The list is
// empty when the company does not post by schemes or the document has no lines.
std::vector<std::string> FunkcjeMagazynu::schematyKsiegowaniaDokumentu(int rok, const std::string& symbol,
                                                                       int miesiac, long long numer) {
  std::vector<std::string> schematy;
  if (!firma().KsiegujPrzyUzyciuSchematowKsiegowych) return schematy;
  // The goods are gathered first and the query on the lines ends with the block, because each
  // scheme lookup below runs queries of its own.
  std::vector<std::pair<std::string, std::string>> towary;
  {
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                         {rok, platform::Fill(symbol, 3), miesiac, numer}))
      while (obszar.nastepny())
        towary.emplace_back(platform::FieldC(kolumny::OBROTYT::MAGAZYN),
                            platform::FieldC(kolumny::OBROTYT::INDEX));
  }
  std::map<std::pair<std::string, std::string>, bool> widziane;
  for (const auto& t : towary) {
    // The second member is false when the pair is already in the map, so goods repeated on several
    // lines are looked up once.
    if (!widziane.try_emplace(t, true).second) continue;
    std::string s = schematKsiegowaniaTowaru(t.first, t.second);
    // Different goods may share a scheme, hence this second check. Goods without any scheme add
    // one empty string to the result.
    if (std::find(schematy.begin(), schematy.end(), s) == schematy.end()) schematy.push_back(std::move(s));
  }
  return schematy;
}

// Applies one price list row, each price by its own rule. With a price of 100 and a list value of
// 5, "W" gives 105 as an added amount, "P" gives 105 as a percentage, and other rules give 5. At a
// price of 200 the first two part: 205 and 210.
FunkcjeMagazynu::Ceny FunkcjeMagazynu::uwzglednijCennik(Ceny ceny, const Ceny& wartosci,
                                                        const std::vector<std::string>& reguly) {
  // The shorter vector sets the limit, so prices without a matching list value stay as they were.
  // A missing rule counts as blank and takes the list's value.
  for (size_t i = 0; i < ceny.size() && i < wartosci.size(); ++i) {
    const std::string regula = i < reguly.size() ? platform::AllTrim(reguly[i]) : std::string();
    if (regula == "W")
      ceny[i] = ceny[i] + wartosci[i];
    else if (regula == "P")
      ceny[i] = ceny[i] * (Decimal(1) + wartosci[i] / 100);
    else  // "", "A" and any other rule: the list's value
      ceny[i] = wartosci[i];
  }
  return ceny;
}

namespace {
// Applies the price list row the query finds, if any.
void cennik(FunkcjeMagazynu::Ceny& ceny, const char* zapytanie, const platform::Params& parametry) {
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie(zapytanie, parametry)) return;
  using namespace kolumny;
  const FunkcjeMagazynu::Ceny wartosci{platform::FieldN(CENNIK::CENA), platform::FieldN(CENNIK::CENA2),
                                       platform::FieldN(CENNIK::CENA3), platform::FieldN(CENNIK::CENA4)};
  const std::vector<std::string> reguly{platform::FieldC(CENNIK::TYP), platform::FieldC(CENNIK::TYP2),
                                        platform::FieldC(CENNIK::TYP3), platform::FieldC(CENNIK::TYP4)};
  // Values and rules are already copied out of the row, so the query can be closed before the
  // prices are worked out.
  obszar.zamknij();
  ceny = FunkcjeMagazynu::uwzglednijCennik(std::move(ceny), wartosci, reguly);
}
}  // namespace

// Starts from the prices passed in or those of the goods, applies the group's price list, then the
// contractor's own, and returns either all four prices or the one chosen by number.
std::variant<Decimal, FunkcjeMagazynu::Ceny> FunkcjeMagazynu::preferowanaCena(
    std::optional<std::string> kontrahent, std::optional<int> numerCeny, const std::string& magazyn,
    const std::string& indeks, std::optional<bool> wszystkie, std::optional<bool> bezWlasnegoCennika,
    std::optional<Ceny> ceny) {
  int numer = numerCeny.value_or(0);
  std::string grupa;
  if (kontrahent) {
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {platform::Fill(*kontrahent, 20)})) {
      if (numer == 0) {
        // PREF_CENA counts from 0 and price numbers from 1, so a stored 2 selects the third price.
        // The bounds keep odd values within 1 to 4. A nonzero numerCeny skips this preference.
        const long long pref = platform::FieldN(kolumny::KLIENT::PREF_CENA).toLongLong() + 1;
        numer = static_cast<int>(std::max(1LL, std::min(pref, 4LL)));
      }
      grupa = platform::AllTrim(platform::FieldC(kolumny::KLIENT::GRUPA_K));
    }
  }
  Ceny wynik;
  if (ceny) {
    wynik = std::move(*ceny);
  } else {
    // Goods that are not found keep four zero prices, to which the price lists below still apply.
    wynik = Ceny(4);
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}",
                         {platform::Fill(magazyn, 3), platform::Fill(indeks, 30)}))
      wynik = {platform::FieldN(kolumny::TOWAR::CENA), platform::FieldN(kolumny::TOWAR::CENA2),
               platform::FieldN(kolumny::TOWAR::CENA3), platform::FieldN(kolumny::TOWAR::CENA4)};
  }
  // Prices passed in may be fewer or more than four; the rest of the method, down to the index in
  // the last return, relies on exactly four.
  wynik.resize(4);
  const platform::Value mag = platform::Fill(magazyn, 3), ind = platform::Fill(indeks, 30);
  // The group's list must come before the contractor's own, which works on its result. If the
  // group sets 80 and the contractor's rule is "P" with -10, the price is 72; a replacing rule
  // would discard the 80.
  if (!grupa.empty())
    cennik(wynik, "FROM CENNIK WHERE GRUPA_K={1} AND MAGAZYN={2} AND INDEX={3}",
           {platform::Fill(grupa, 20), mag, ind});
  if (!bezWlasnegoCennika.value_or(false) && kontrahent)
    cennik(wynik, "FROM CENNIK WHERE NAZWA_SKR={1} AND MAGAZYN={2} AND INDEX={3}",
           {platform::Fill(*kontrahent, 20), mag, ind});
  if (numer == 0) numer = 1;
  if (wszystkie.value_or(false)) return wynik;
  // A number given by the caller was not limited above: 7 returns the fourth price and -1 the
  // first.
  return wynik[static_cast<size_t>(std::clamp(numer, 1, 4) - 1)];
}

// Keeps the results of preferowanaCena in one cache shared by all callers. The key holds every
// argument, so any new argument that affects the price must be added to it too.
std::variant<Decimal, FunkcjeMagazynu::Ceny> FunkcjeMagazynu::preferowanaCenaCached(
    const std::optional<std::string>& kontrahent, std::optional<int> numerCeny, const std::string& magazyn,
    const std::string& indeks, std::optional<bool> wszystkie, std::optional<bool> bezWlasnegoCennika,
    std::optional<Ceny> ceny) {
  static platform::Cache pamiec(60);
  std::string klucz = platform::host().KatalogKorzenia + "|";  // companies never share prices
  auto dodaj = [&](const std::string& t) { klucz += t + ", "; };
  // The \x01 mark keeps an omitted argument apart from an empty string, a zero or a false value.
  dodaj(kontrahent.value_or("\x01"));
  dodaj(numerCeny ? std::to_string(*numerCeny) : "\x01");
  dodaj(magazyn);
  dodaj(indeks);
  dodaj(wszystkie ? (*wszystkie ? "T" : "F") : "\x01");
  dodaj(bezWlasnegoCennika ? (*bezWlasnegoCennika ? "T" : "F") : "\x01");
  if (ceny)
    for (const auto& c : *ceny) dodaj(c.toString());
  const platform::Value znany = pamiec.getItem(klucz);
  // A zero price is not taken from the cache but worked out again, so a price entered later for
  // such goods shows at once.
  if (znany.isNumber() && !znany.asNumber().isZero()) return znany.asNumber();
  // A number stands for a single price and an array for the full set. The wszystkie flag is in the
  // key, so both kinds never meet under one flag value.
  if (znany.isArray()) {
    Ceny wynik;
    for (const auto& v : znany.asArray()) wynik.push_back(v.isNumber() ? v.asNumber() : Decimal());
    return wynik;
  }
  auto wynik = preferowanaCena(kontrahent, numerCeny, magazyn, indeks, wszystkie, bezWlasnegoCennika, ceny);
  if (const Decimal* d = std::get_if<Decimal>(&wynik)) {
    pamiec.setItem(klucz, *d);
  } else {
    platform::Array a;
    for (const auto& c : std::get<Ceny>(wynik)) a.push_back(c);
    pamiec.setItem(klucz, platform::Value(std::move(a)));
  }
  return wynik;
}

}  // namespace podstawy
