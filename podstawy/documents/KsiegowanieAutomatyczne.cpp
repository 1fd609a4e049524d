// Automatic posting rules: the search, the contractor placeholders of conditions and the one-time move
// of the old INI rules.
#include "podstawy/documents/KsiegowanieAutomatyczne.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/REGKS.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Expression.h"
#include "platform/expr/Literal.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/IniFile.h"
#include "podstawy/common/Host.h"

namespace podstawy {

using platform::Value;

namespace {

constexpr std::string_view kZnacznik = "KLIENT:";

struct Regula {
  std::string warunek;
  RegulaKsiegowania wartosci;
};

bool znakNazwy(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The contractor's value as a literal of the expression language: texts trimmed and quoted (pieces
// joined when they hold both quote marks), dates as SToD, numbers and logicals plainly.
std::string literal(const Value& wartosc, char typ) {
  const Value w = typ == 'C' || typ == 'M' ? Value(platform::AllTrim(wartosc.toText())) : wartosc;
  return platform::XqlDbfParse("{1}", {w});
}

std::vector<Regula> reguly(std::string_view symbol) {
  std::vector<Regula> lista;
  platform::KontekstZbioru q;
  q.zapytanie("FROM REGKS WHERE SYMBOL={1}", {std::string(symbol)});
  while (q.nastepny()) {
    lista.push_back({platform::AllTrim(platform::FieldC(kolumny::REGKS::WARUNEK)),
                     {static_cast<int>(platform::FieldN(kolumny::REGKS::KONTO).toLongLong()),
                      static_cast<int>(platform::FieldN(kolumny::REGKS::ROZRACH).toLongLong()),
                      platform::RTrim(platform::FieldC(kolumny::REGKS::OPIS))}});
  }
  // Rules with a condition are tried before the rules without one.
  std::stable_sort(lista.begin(), lista.end(),
                   [](const Regula& a, const Regula& b) { return a.warunek > b.warunek; });
  return lista;
}

bool spelniony(const std::string& warunek, std::string_view nazwaSkr) {
  const std::string tekst = platform::AllTrim(nazwaSkr).empty()
                                ? warunek
                                : KsiegowanieAutomatyczne::podstawKontrahenta(warunek, nazwaSkr);
  if (platform::AllTrim(tekst).empty()) return true;
  try {
    const Value wynik = platform::EvaluateText(tekst);
    return wynik.isLogical() && wynik.asLogical();
  } catch (const std::exception& blad) {
    platform::Diagnostyka::raportujBlad(blad);
    platform::Niepowodzenie("Błąd w trakcie wykonywania warunku " + warunek);
    return false;
  }
}

}  // namespace

std::string KsiegowanieAutomatyczne::podstawKontrahenta(const std::string& warunek,
                                                        std::string_view nazwaSkr) {
  if (warunek.find(kZnacznik) == std::string::npos) return warunek;
  const platform::TableDef& klient = platform::XdlTable("KLIENT");
  platform::KontekstZbioru obszar;
  platform::KontekstZbioru q;
  q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {std::string(nazwaSkr)});
  if (!q.otwarty()) return warunek;
  // One pass over the text: each placeholder is read whole, so NIP never eats into NIP_KOD, and a
  // value put in is never read as a placeholder again.
  std::string wynik;
  size_t od = 0;
  for (size_t poz = warunek.find(kZnacznik); poz != std::string::npos; poz = warunek.find(kZnacznik, od)) {
    size_t koniec = poz + kZnacznik.size();
    while (koniec < warunek.size() && znakNazwy(warunek[koniec])) ++koniec;
    const std::string nazwa =
        platform::Upper(warunek.substr(poz + kZnacznik.size(), koniec - poz - kZnacznik.size()));
    wynik += warunek.substr(od, poz - od);
    if (const platform::ColumnDef* kolumna = klient.column(nazwa)) {
      wynik += literal(platform::FieldGet(kolumna->name), kolumna->type);
    } else {
      wynik += warunek.substr(poz, koniec - poz);
    }
    od = koniec;
  }
  return wynik + warunek.substr(od);
}

namespace {

// The old rules are moved once per company and process, before any rule is looked for.
void przeniesRegulyRazNaFirme() {
  static std::set<std::string> przeniesione;
  if (przeniesione.insert(platform::host().KatalogKorzenia).second) KsiegowanieAutomatyczne::initClass();
}

}  // namespace

std::optional<RegulaKsiegowania> KsiegowanieAutomatyczne::wyszukaj(std::string_view symbol,
                                                                   std::string_view nazwaSkr) {
  if (platform::AllTrim(symbol).empty()) return std::nullopt;
  for (const auto& regula : reguly(symbol)) {
    if (spelniony(regula.warunek, nazwaSkr)) return regula.wartosci;
  }
  return std::nullopt;
}

int KsiegowanieAutomatyczne::ksiegowanie(std::string_view symbol, std::string_view nazwaSkr) {
  przeniesRegulyRazNaFirme();
  if (!firma().ksiegowanieAutomatyczne) return 0;
  const auto regula = wyszukaj(symbol, nazwaSkr);
  return regula ? regula->konto : 0;
}

int KsiegowanieAutomatyczne::rozrachunki(std::string_view symbol, std::string_view nazwaSkr) {
  przeniesRegulyRazNaFirme();
  if (!firma().rozrachunkiAutomatyczne) return 0;
  const auto regula = wyszukaj(symbol, nazwaSkr);
  return regula ? regula->rozrachunki : 0;
}

std::string KsiegowanieAutomatyczne::opisZdarzenia(std::string_view symbol, std::string_view nazwaSkr) {
  przeniesRegulyRazNaFirme();
  if (!firma().ksiegowanieAutomatyczne && !firma().rozrachunkiAutomatyczne) return {};
  const auto regula = wyszukaj(symbol, nazwaSkr);
  return regula ? regula->opis : std::string();
}

namespace {

constexpr std::string_view kSekcjaKont = "Księgowanie automatyczne";
constexpr std::string_view kSekcjaRozrachunkow = "Rozrachunki automatyczne";
constexpr std::string_view kSekcjaOpisow = "Opis zdarzenia gospodarczego";
constexpr std::string_view kSymbole[] = {"WZ", "WZ+", "KWZ", "PZ",  "KPZ", "FA",  "FA+", "KFA",
                                         "FW", "KFW", "FZ",  "KFZ", "PA",  "KPA", "RA",  "KRA"};

// The number at the start of the text; 0 when it has none.
long long liczbaZPoczatku(const std::string& tekst) {
  const std::string t = platform::AllTrim(tekst);
  size_t koniec = 0;
  while (koniec < t.size() && std::isdigit(static_cast<unsigned char>(t[koniec]))) ++koniec;
  if (koniec == 0 || koniec > 9) return 0;
  return std::stoll(t.substr(0, koniec));
}

void dopiszRegule(std::string_view symbol, long long konto, long long rozrachunki, const std::string& opis) {
  platform::KontekstZbioru regks;
  regks.otworz("REGKS");
  if (!regks.otwarty() || !platform::RecAppend(true)) {
    throw platform::DataError("nie można dopisać reguły do tabeli REGKS");
  }
  platform::FieldPut(kolumny::REGKS::SYMBOL, std::string(symbol));
  platform::FieldPut(kolumny::REGKS::WARUNEK, std::string());
  platform::FieldPut(kolumny::REGKS::KONTO, konto);
  platform::FieldPut(kolumny::REGKS::ROZRACH, rozrachunki);
  platform::FieldPut(kolumny::REGKS::OPIS, opis);
  platform::RecUnlock();
}

}  // namespace

void KsiegowanieAutomatyczne::initClass() {
  const std::string sciezka = platform::host().KatalogKorzenia + "Ustawienia.ini";
  if (!std::filesystem::exists(sciezka)) return;
  platform::IniFile ini(sciezka);
  // One step under the file's lock: programs starting at once move each rule once.
  const bool zapisano = ini.update([](platform::IniFile& plik) {
    bool zmieniony = false;
    for (std::string_view symbol : kSymbole) {
      const long long konto = liczbaZPoczatku(plik.get(kSekcjaKont, symbol));
      const long long rozrachunki = liczbaZPoczatku(plik.get(kSekcjaRozrachunkow, symbol));
      if (konto == 0 && rozrachunki == 0) continue;  // a description alone stays in the file
      try {
        dopiszRegule(symbol, konto, rozrachunki, plik.get(kSekcjaOpisow, symbol));
      } catch (const std::exception& blad) {
        // The keys stay, so the move is tried again at the next start.
        platform::Diagnostyka::raportujBlad(blad);
        break;
      }
      for (std::string_view sekcja : {kSekcjaKont, kSekcjaRozrachunkow, kSekcjaOpisow})
        plik.remove(sekcja, symbol);
      zmieniony = true;
    }
    return zmieniony;
  });
  if (!zapisano) platform::Diagnostyka::raportujBlad(ini.error());
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("KsiegowanieAutomatyczne")
        .classMethod("ksiegowanie", &KsiegowanieAutomatyczne::ksiegowanie)
        .classMethod("rozrachunki", &KsiegowanieAutomatyczne::rozrachunki)
        .classMethod("opisZdarzenia", &KsiegowanieAutomatyczne::opisZdarzenia)};

}  // namespace

}  // namespace podstawy
