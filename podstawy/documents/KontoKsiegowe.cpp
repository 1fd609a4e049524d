// Chart-of-accounts lookups with their short-lived per-process answers.
#include "podstawy/documents/KontoKsiegowe.h"

#include <chrono>
#include <functional>
#include <unordered_map>

#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/expr/ClassRegistry.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace podstawy {

namespace w = wiersz;
using platform::StrZero;

namespace {

constexpr auto kZywotnosc = std::chrono::seconds(60);
constexpr std::string_view kKonto = "FROM KONTA WHERE ROK={1} AND KONTO={2}";

struct Odpowiedz {
  bool wartosc;
  int konto;
  std::chrono::system_clock::time_point zapisana;
};

// Only an optimisation: every answer can be asked of KONTA again.
std::unordered_map<std::string, Odpowiedz>& pamiec() {
  static std::unordered_map<std::string, Odpowiedz> odpowiedzi;
  return odpowiedzi;
}

// The rental test of the current KONTA row.
bool najemKonta() { return w::liczba(kolumny::KONTA::NAJEM_TYP) != 0; }

int kontoLubBiezace(std::optional<int> konto) { return konto ? *konto : w::liczba(kolumny::KONTA::KONTO); }

// The company's root folder keeps companies apart, the year the years.
std::string klucz(std::string_view pytanie, int konto, std::string_view litera = {}) {
  return std::string(pytanie) + "|" + StrZero(rokKsiegowy(), 4) + StrZero(konto, 4) + std::string(litera) +
         ":" + platform::host().KatalogKorzenia;
}

// The answer about an existing account, computed on its KONTA row; no answer when there is no such
// account.
bool zapamietane(const std::string& k, int konto, const std::function<bool()>& oblicz) {
  const auto teraz = platform::Clock::now();
  auto& odpowiedzi = pamiec();
  if (auto it = odpowiedzi.find(k); it != odpowiedzi.end() && teraz - it->second.zapisana < kZywotnosc) {
    return it->second.wartosc;
  }
  platform::KontekstZbioru q;
  q.zapytanie(kKonto, {rokKsiegowy(), konto});
  if (!q.otwarty()) {
    odpowiedzi.erase(k);
    return false;
  }
  const bool wartosc = oblicz();
  odpowiedzi[k] = Odpowiedz{wartosc, konto, teraz};
  return wartosc;
}

}  // namespace

bool KontoKsiegowe::struktura(std::optional<int> konto) {
  platform::KontekstZbioru q;
  q.zapytanie(kKonto, {rokKsiegowy(), kontoLubBiezace(konto)});
  return q.otwarty() && w::logiczna(kolumny::KONTA::STRUKTURA);
}

std::string KontoKsiegowe::nazwa(std::optional<int> konto) {
  platform::KontekstZbioru q;
  q.zapytanie(kKonto, {rokKsiegowy(), kontoLubBiezace(konto)});
  return q.otwarty() ? platform::RTrim(platform::FieldC(kolumny::KONTA::NAZWA)) : std::string();
}

bool KontoKsiegowe::odpowiada(int kolumna, int rejestr, int typFaktury) {
  if (!platform::host().Ryczalt && kolumna >= 0) {
    const int ksiega = w::liczba(kolumny::KONTA::KSIEGA);
    if (kolumna == 0 && ksiega != 0) return false;
    if (kolumna != FunkcjeKsiegowe::kolumnaKsiazki(ksiega)) return false;
  }
  if (rejestr >= 0 && rejestr != w::liczba(kolumny::KONTA::REJESTR)) return false;
  if (typFaktury >= 0 && typFaktury != w::liczba(kolumny::KONTA::TYP_FAKT)) return false;
  return true;
}

bool KontoKsiegowe::czyWystepujeNajem() {
  platform::KontekstZbioru q;
  q.zapytanie("FROM KONTA WHERE ROK={1}", {rokKsiegowy()});
  while (q.nastepny()) {
    if (w::liczba(kolumny::KONTA::NAJEM_TYP) != 0) return true;
  }
  return false;
}

bool KontoKsiegowe::najemPrywatny(std::optional<int> konto) {
  const int k = kontoLubBiezace(konto);
  return zapamietane(klucz("najemPrywatny", k), k, [] {
    return w::ma(kolumny::KONTA::NAJEM_PRYW) && w::logiczna(kolumny::KONTA::NAJEM_PRYW);
  });
}

bool KontoKsiegowe::najem(std::optional<int> konto) {
  const int k = kontoLubBiezace(konto);
  return zapamietane(klucz("najem", k), k, najemKonta);
}

std::unordered_map<int, bool> KontoKsiegowe::kontaNajmu() {
  std::unordered_map<int, bool> konta;
  platform::KontekstZbioru q;
  q.zapytanie("FROM KONTA WHERE ROK={1}", {rokKsiegowy()});
  // An account of several rows answers by its first, as a query by its number does.
  while (q.nastepny()) konta.emplace(w::liczba(kolumny::KONTA::KONTO), najemKonta());
  return konta;
}

bool KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(std::optional<int> konto,
                                                           std::string_view litera) {
  const int k = kontoLubBiezace(konto);
  const std::string fraza = platform::Upper(std::string("art. 24 ust. 1 pkt 1 lit. ") + std::string(litera));
  return zapamietane(klucz("art24", k, litera), k, [&fraza] {
    return platform::Upper(platform::FieldC(kolumny::KONTA::NAZWA)).find(fraza) != std::string::npos;
  });
}

void KontoKsiegowe::zapomnij(Pytanie pytanie, std::optional<int> konto, std::string_view litera) {
  const int k = kontoLubBiezace(konto);
  switch (pytanie) {
    case Pytanie::NajemPrywatny:
      pamiec().erase(klucz("najemPrywatny", k));
      break;
    case Pytanie::Najem:
      pamiec().erase(klucz("najem", k));
      break;
    case Pytanie::Art24:
      pamiec().erase(klucz("art24", k, litera));
      break;
  }
}

void KontoKsiegowe::zapomnij(std::optional<int> konto) {
  auto& odpowiedzi = pamiec();
  if (!konto) {
    odpowiedzi.clear();
    return;
  }
  std::erase_if(odpowiedzi, [&](const auto& para) { return para.second.konto == *konto; });
}

namespace {

using Konto = std::optional<int>;
using Flaga = std::optional<bool>;

// With the clear flag a cached test forgets its answer for the account and answers nothing.
auto zCzyszczeniem(KontoKsiegowe::Pytanie pytanie, bool (*test)(Konto)) {
  return [pytanie, test](Konto konto, Flaga wyczysc) -> std::optional<bool> {
    if (wyczysc.value_or(false)) {
      KontoKsiegowe::zapomnij(pytanie, konto);
      return std::nullopt;
    }
    return test(konto);
  };
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("KontoKsiegowe")
        .classMethod("struktura", &KontoKsiegowe::struktura)
        .classMethod("nazwa", &KontoKsiegowe::nazwa)
        .classMethod("odpowiada", &KontoKsiegowe::odpowiada)
        .classMethod("czyWystepujeNajem", &KontoKsiegowe::czyWystepujeNajem)
        .classMethod("najemPrywatny",
                     zCzyszczeniem(KontoKsiegowe::Pytanie::NajemPrywatny, &KontoKsiegowe::najemPrywatny))
        .classMethod("najem", zCzyszczeniem(KontoKsiegowe::Pytanie::Najem, &KontoKsiegowe::najem))
        .classMethod(
            "przychodyOKtorychMowaWArt24Ust1Pkt1Lit",
            [](Konto konto, const std::optional<std::string>& litera, Flaga wyczysc) -> std::optional<bool> {
              const std::string l = litera.value_or("a");
              if (wyczysc.value_or(false)) {
                KontoKsiegowe::zapomnij(KontoKsiegowe::Pytanie::Art24, konto, l);
                return std::nullopt;
              }
              return KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(konto, l);
            })};

}  // namespace

}  // namespace podstawy
