// The exported names of the form library's current versions, in capitals, as the form host and the
// e-declaration classes reach them: the entry point, each version's family of functions (17 and 18 the
// same code over their version table) and the e-declaration classes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dektar/current/EDeklaracjaDektar.h"
#include "dektar/current/MapaDektaru.h"
#include "dektar/current/OknoDektaru.h"
#include "dektar/current/OrdZuDektaru.h"
#include "dektar/current/StronyDektaru.h"
#include "dektar/current/UruchomDektar.h"
#include "dektar/current/WidocznoscDektaru.h"
#include "dektar/current/ZapisanyDektar.h"
#include "dektar/current/ZmianyDektaru.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/REPLIKATOR.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/Window.h"

namespace dektar {

using namespace platform;

namespace {

std::string nazwa(const char* przed, int numer, const char* po = "") {
  return std::string(przed) + std::to_string(numer) + po;
}

int numerPola(std::optional<long long> b) { return static_cast<int>(b.value_or(0)); }

std::vector<FunctionDef> funkcje(const WersjaDektaru& w) {
  const int v = w.numer;
  std::vector<FunctionDef> f;
  f.emplace_back(nazwa("URUCHOMDEKTARV", v),
                 [&w](Window* rodzic, const Value& miesiac, std::optional<long long> pracownik, const Value& podglad) {
                   return OknoDektaru::uruchom(w, rodzic, miesiac, pracownik ? Value(*pracownik) : Value(), podglad);
                 });
  f.emplace_back(nazwa("URUCHOMDEKTARV", v, "ED"), [&w] { OknoDektaru::uruchomED(w); });
  f.emplace_back(nazwa("WYPELNIJDEKTARV", v, "ORDZU"), [&w] { OrdZuDektaru::wypelnij(w); });
  f.emplace_back(nazwa("PRZEPISZDEKTARV", v, "ORDZU"), [&w] { OrdZuDektaru::przepisz(w); });
  f.emplace_back(nazwa("ZMIANADEKTARV", v, "ORDZU"),
                 [&w](const Value& a, std::optional<long long> b, GRUPAZAKLADEK* Z, const Value& Zz) {
                   ZmianyDektaru::ordZu(w, a, numerPola(b), Z, Zz);
                 });
  f.emplace_back(nazwa("ZBUDUJMAPEDEKTARV", v), [&w] { MapaDektaru::zbuduj(w); });
  f.emplace_back(nazwa("DEKTARS1V", v, "USTAWWIDOCZNOSCWGPOLA"), [] { WidocznoscDektaru::ustaw(); });
  f.emplace_back(nazwa("DEKTARV", v, "CZYTAJ"), [&w](long long rekord) { ZapisanyDektar::czytaj(w, rekord); });
  f.emplace_back(nazwa("DEKTARV", v, "PRZECZYTAJ"), [&w](long long rekord, std::optional<bool> zapisac) {
    ZapisanyDektar::przeczytaj(w, rekord, zapisac.value_or(true));
  });
  for (int n = 1; n <= 9; ++n) {
    const std::string s = "S" + std::to_string(n) + "V" + std::to_string(v);
    f.emplace_back("ZMIANADEKTAR" + s,
                   [&w, n](const Value& a, std::optional<long long> b, GRUPAZAKLADEK* Z, const Value& Zz) {
                     ZmianyDektaru::strona(w, n, a, numerPola(b), Z, Zz);
                   });
    // The page belongs to its tab: the caller gets it without owning it.
    f.emplace_back("ZROBDEKTAR" + s, [&w, n](GRUPAZAKLADEK* grupa, Zakladka* zakladka) {
      if (grupa == nullptr || zakladka == nullptr) throw ExpressionError("Strona formularza wymaga grupy zakładek i zakładki");
      FORMULARZ& strona = StronyDektaru::zrob(w, n, *grupa, *zakladka);
      return std::shared_ptr<FORMULARZ>(std::shared_ptr<FORMULARZ>(), &strona);
    });
    f.emplace_back("RYSUJDEKTAR" + s, [&w, n](Rysunek* cel) {
      if (cel != nullptr) StronyDektaru::rysuj(w, n, *cel);
    });
  }
  return f;
}

const FunctionRegistrar kWersja17{funkcje(Wersja17())};
const FunctionRegistrar kWersja18{funkcje(Wersja18())};
const FunctionRegistrar kUruchom{{
    {"URUCHOMDEKTAR", [](Window* rodzic, const Value& miesiac, const Value& pracownik, const Value& podglad) {
       return UruchomDektar::uruchom(rodzic, miesiac, pracownik, podglad);
     }},
}};

ClassDef deklaracja(const WersjaDektaru& w) {
  return ClassDef(w.klasaDeklaracji).inherits("EDEKLARACJA").creates([&w] { return std::make_shared<EDeklaracjaDektar>(w); });
}
ClassDef naglowek(const WersjaDektaru& w) {
  return ClassDef(w.klasaNaglowka).inherits("EDEKLARACJANAGLOWEK").creates([&w] {
    return std::make_shared<EDeklaracjaNaglowekDektar>(w);
  });
}
ClassDef identyfikator(const WersjaDektaru& w) {
  return ClassDef(w.klasaIdentyfikatora).inherits("EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ").creates([&w] {
    return std::make_shared<EDeklaracjaIdentyfikatorOsobyFizycznejDektar>(w);
  });
}

const ClassRegistrar kKlasy[] = {ClassRegistrar(deklaracja(Wersja17())), ClassRegistrar(naglowek(Wersja17())),
                                 ClassRegistrar(identyfikator(Wersja17())), ClassRegistrar(deklaracja(Wersja18())),
                                 ClassRegistrar(naglowek(Wersja18())), ClassRegistrar(identyfikator(Wersja18()))};

}  // namespace

}  // namespace dektar
