// The Polish VAT rate periods: the built-in sets of 1992 and 2011, the load from STVAT with the
// transitional rows, the rate list of a date and the lookups by stored code.
#include "podstawy/rates/StawkiVAT.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/STVAT.h"
#include "podstawy/common/TypTransakcji.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;

namespace {
// Exempt and not-subject carry percentage 0, the same as the ordinary 0% row, so only the code
// tells the three apart. The fifth value, grupa, sets their place in Sort.
const StawkaVAT kZwolnione{"F", -1, "Zwolnione", 0, 1, "ZW"};
const StawkaVAT kNiePodlega{"G", -2, "Nie podlega", 0, 0, "NP"};

// The arguments fill the codes 22, 7, 12 and 3 in that order. The code is a fixed slot while the
// percentage changes with the period: zestaw("23", "8", "4", "5") puts 23% under code 22, 4% under
// 12 and 5% under 3.
std::vector<StawkaVAT> zestaw(const char* a, const char* b, const char* c, const char* d) {
  auto wiersz = [](const char* litera, int kod, const char* procent) {
    std::string tekst = std::string(procent) + "%";
    return StawkaVAT{litera, kod, tekst, Decimal::parse(procent), 2, tekst};
  };
  return {wiersz("A", 22, a),  wiersz("B", 7, b), wiersz("C", 12, c), wiersz("D", 3, d),
          wiersz("E", 0, "0"), kZwolnione,        kNiePodlega};
}

// The periods in force: process-wide, the built-in sets until wczytaj.
std::vector<OkresStawek>& okresy() {
  // Filled on the first call and handed out by reference, so wczytaj replaces the periods for the
  // whole process. The list is never empty, as both the built-in sets and a load leave at least
  // one period; the callers index it without a check.
  static std::vector<OkresStawek> aStawki = StawkiVAT::StawkiPoczatkowe();
  return aStawki;
}

// Index of the period that decides for the date, with the offset added; the first period for a date
// before every period. An offset reaching past the last period decides nothing there.
size_t indeksOkresu(const std::vector<OkresStawek>& lista, const Date& data, int przesuniecie) {
  // Signed arithmetic, because a negative offset can take j below zero. The walk goes from the
  // last period back, so the list must be in ascending date order. With the built-in sets, no
  // offset and a day in 2005, the 2011 period is passed over as later than the day and 1992 gives
  // index 0.
  const long long n = static_cast<long long>(lista.size());
  for (long long i = n; i >= 1; --i) {
    long long j = i + przesuniecie;
    if (j > 0 && j <= n && lista[j - 1].od <= data) return static_cast<size_t>(j - 1);
  }
  return 0;
}

Date dzisiajGdyPusta(const Date& data) { return data.isEmpty() ? Date::today() : data; }

// The rate of the code in the home period of the date with that offset, in place; nothing without it.
const StawkaVAT* wOkresie(int kod, const Date& data, int przesuniecie, bool przejsciowe) {
  // Mirrors the filter in Stawki, so that both ways of looking up a rate agree on what a caller
  // without transitional rates may see.
  if (!przejsciowe && kod >= 81 && kod <= 84) return nullptr;
  const std::vector<OkresStawek>& lista = okresy();
  for (const StawkaVAT& s : lista[indeksOkresu(lista, dzisiajGdyPusta(data), przesuniecie)].stawki)
    if (s.kod == kod) return &s;
  return nullptr;
}

// Home documents are answered from the shared periods without copying a list, while the
// one-stop-shop types need a list built for the country. That list is a temporary, so pole must
// return a value and not a reference into the row. The type of brak is taken from pole, which
// keeps all the returns of one type.
template <typename F>
auto znajdz(int kod, const ArgumentyStawek& argumenty, F&& pole, decltype(pole(StawkaVAT{})) brak) {
  if (!typ_transakcji::wartosciWWalucieObcej(Decimal(argumenty.typFakt))) {
    const StawkaVAT* s = wOkresie(kod, argumenty.data, argumenty.przesuniecie, argumenty.przejsciowe);
    return s ? pole(*s) : brak;
  }
  for (const StawkaVAT& s : StawkiVAT::Stawki(argumenty))
    if (s.kod == kod) return pole(s);
  return brak;
}

// The rate of each letter A ... E of an STVAT row, and the name shown beside it.
struct KolumnyStawki {
  const platform::Column* procent;
  const platform::Column* nazwa;
};
// The order is A to E and must match kLitery and kKody in wczytaj, which walk the three arrays
// with one index.
const std::array<KolumnyStawki, 5> kKolumnyStawek{{{&kolumny::STVAT::PTU_A, &kolumny::STVAT::PTU_A_N},
                                                   {&kolumny::STVAT::PTU_B, &kolumny::STVAT::PTU_B_N},
                                                   {&kolumny::STVAT::PTU_C, &kolumny::STVAT::PTU_C_N},
                                                   {&kolumny::STVAT::PTU_D, &kolumny::STVAT::PTU_D_N},
                                                   {&kolumny::STVAT::PTU_E, &kolumny::STVAT::PTU_E_N}}};

std::string nazwa(const KolumnyStawki& stawka) {
  std::string tekst = StawkiVAT::StrTrim(platform::FieldN(*stawka.procent)) + "%";
  // The name column is optional in the table; without it, or with a blank one, the text is the
  // bare percentage such as "23%".
  if (platform::IsFieldVar(*stawka.nazwa)) {
    std::string dodatek = platform::AllTrim(platform::FieldC(*stawka.nazwa));
    if (!dodatek.empty()) tekst += " " + dodatek;
  }
  return tekst;
}
}  // namespace

// Each pair is the transitional code and the ordinary code whose rate of the previous period it
// carries on.
const std::vector<std::pair<int, int>>& StawkiVAT::przejsciowe() {
  static const std::vector<std::pair<int, int>> aStawkaPrzejsciowa{{81, 22}, {82, 12}, {83, 7}, {84, 3}};
  return aStawkaPrzejsciowa;
}

// The order matters beyond listing: Stawki gives the i-th percentage of a foreign country the i-th
// code from here.
const std::vector<int>& StawkiVAT::wszystkieStawki() {
  static const std::vector<int> aWszystkieStawki{22, 7, 12, 3, 0, -1, -2, 81, 82, 83, 84};
  return aWszystkieStawki;
}

std::vector<OkresStawek> StawkiVAT::StawkiPoczatkowe() {
  return {{Date::fromYmd(1992, 1, 1), false, zestaw("22", "7", "12", "3")},
          {Date::fromYmd(2011, 1, 1), false, zestaw("23", "8", "4", "5")}};
}

void StawkiVAT::wczytaj() {
  platform::KontekstZbioru obszar;
  if (platform::OtworzZbior("STVAT") <= 0) return;  // the rates in force stay
  struct Wiersz {
    Date od;
    bool przejsciowy;
    std::array<Decimal, 5> procenty;
    std::array<std::string, 5> nazwy;
  };
  static const std::array<std::string, 5> kLitery{"A", "B", "C", "D", "E"};
  static const std::array<int, 5> kKody{22, 7, 12, 3, 0};
  std::vector<Wiersz> wiersze;
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
    // Everything needed is copied out of the table row here, because the table is closed before
    // the periods are built.
    Wiersz w{platform::FieldD(kolumny::STVAT::DATA), platform::FieldL(kolumny::STVAT::OKRES_P), {}, {}};
    for (size_t i = 0; i < kLitery.size(); ++i) {
      w.procenty[i] = platform::FieldN(*kKolumnyStawek[i].procent);
      w.nazwy[i] = nazwa(kKolumnyStawek[i]);
    }
    wiersze.push_back(std::move(w));
  }
  platform::ZamknijZbior();
  // The transitional rows copy the previous period's: the periods must be taken in date order.
  std::stable_sort(wiersze.begin(), wiersze.end(),
                   [](const Wiersz& a, const Wiersz& b) { return a.od < b.od; });

  std::vector<OkresStawek> nowe;
  std::vector<StawkaVAT> poprzednie;
  for (const Wiersz& w : wiersze) {
    // A transitional period first takes the previous period's rates under their own codes: after a
    // period with 22% under code 22, it offers 22% under 81 beside its new code 22. Only the
    // ordinary codes are matched, so transitional rows of the previous period are not passed on a
    // second time. A first period flagged transitional has nothing to copy and gets ordinary rows
    // alone.
    std::vector<StawkaVAT> stawki;
    if (w.przejsciowy && !poprzednie.empty())
      for (const auto& [przejsciowy, dawny] : przejsciowe())
        for (const StawkaVAT& p : poprzednie)
          if (p.kod == dawny) stawki.push_back({"A'", przejsciowy, p.opis, p.procent, 2, p.opisKrotki});
    for (size_t i = 0; i < kLitery.size(); ++i)
      stawki.push_back({kLitery[i], kKody[i], w.nazwy[i], w.procenty[i], 2, w.nazwy[i]});
    stawki.push_back(kZwolnione);
    stawki.push_back(kNiePodlega);
    // Copied before the list is moved into the new period below; the other way round the next
    // period would find nothing to copy.
    poprzednie = stawki;
    nowe.push_back({w.od, w.przejsciowy, std::move(stawki)});
  }
  // The periods are swapped only once the new list is complete. Pointers given out by
  // stawkaKrajowa end here.
  okresy() = nowe.empty() ? StawkiPoczatkowe() : std::move(nowe);
}

std::string StawkiVAT::StrTrim(const Decimal& liczba) {
  // The number is compared at 2 places with shorter roundings to find the shortest text: 23.00
  // gives "23" and 5.50 gives "5.5". Anything that needs both places goes to the general
  // formatting.
  const Decimal dwa = liczba.rounded(2);
  if (dwa == liczba.rounded(0)) return liczba.toString(0);
  if (dwa == liczba.rounded(1)) return liczba.toString(1);
  return platform::StrTrim(liczba);
}

std::vector<StawkaVAT> StawkiVAT::Stawki(const ArgumentyStawek& argumenty) {
  const Date data = dzisiajGdyPusta(argumenty.data);
  if (typ_transakcji::wartosciWWalucieObcej(Decimal(argumenty.typFakt))) {
    std::vector<StawkaVAT> lista;
    const std::vector<Decimal> procenty = DlaKraju(argumenty.kraj, data);
    // Percentages get their codes by position: a country with 19 and 7 has 19% under code 22 and
    // 7% under code 7. The second bound stops when the codes run out. The period offset and the
    // transitional flag play no part for these types.
    for (size_t i = 0; i < procenty.size() && i < wszystkieStawki().size(); ++i) {
      std::string tekst = platform::StrTrim(procenty[i]) + "%";
      lista.push_back({"X", wszystkieStawki()[i], tekst, procenty[i], procenty[i], tekst});
    }
    lista.push_back(kZwolnione);
    return lista;
  }
  const std::vector<OkresStawek>& lista = okresy();
  // A copy, so the filter below cannot remove rows from the shared periods.
  std::vector<StawkaVAT> wynik = lista[indeksOkresu(lista, data, argumenty.przesuniecie)].stawki;
  if (!argumenty.przejsciowe)
    std::erase_if(wynik, [](const StawkaVAT& s) { return s.kod >= 81 && s.kod <= 84; });
  return wynik;
}

const StawkaVAT* StawkiVAT::stawkaKrajowa(int kod, const Date& data) { return wOkresie(kod, data, 0, true); }

std::vector<StawkaVAT> StawkiVAT::Sort(std::vector<StawkaVAT> stawki) {
  std::stable_sort(stawki.begin(), stawki.end(), [](const StawkaVAT& a, const StawkaVAT& b) {
    // The group outweighs the percentage: a home rate of 23% scores 223, a transitional 22% scores
    // 222, 0% scores 200, exempt 100 and not subject 0. Equal scores keep their list order.
    return a.procent + a.grupa * 100 > b.procent + b.grupa * 100;
  });
  return stawki;
}

// A code the list lacks answers 0, the same as a genuine 0% rate; a caller that must tell them
// apart needs stawkaKrajowa.
Decimal StawkiVAT::wartosc(int kod, const ArgumentyStawek& argumenty) {
  return znajdz(
      kod, argumenty, [](const StawkaVAT& s) { return s.procent; }, Decimal(0));
}

std::optional<int> StawkiVAT::StawkaWBazieDanych(const Decimal& procent, const ArgumentyStawek& argumenty) {
  if (procent == Decimal(-1)) return -1;
  // The first match wins. In the home list 0 gives code 0, as that row stands before exempt and
  // not subject. Transitional rows stand first in a loaded period, so a percentage they share with
  // an ordinary rate answers with the 81..84 code.
  for (const StawkaVAT& s : Stawki(argumenty))
    if (s.procent == procent) return s.kod;
  return std::nullopt;
}

std::string StawkiVAT::opis(int kod, const ArgumentyStawek& argumenty) {
  return znajdz(
      kod, argumenty, [](const StawkaVAT& s) { return s.opis; }, std::string("Brak"));
}

std::string StawkiVAT::opisKrotki(int kod, const ArgumentyStawek& argumenty) {
  return znajdz(
      kod, argumenty, [](const StawkaVAT& s) { return s.opisKrotki; }, std::string("Brak"));
}

bool StawkiVAT::okresPrzejsciowy(const Date& data, int przesuniecie) {
  const std::vector<OkresStawek>& lista = okresy();
  return lista[indeksOkresu(lista, dzisiajGdyPusta(data), przesuniecie)].przejsciowy;
}

}  // namespace podstawy
