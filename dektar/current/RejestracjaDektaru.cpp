// The exported names of the form library's current versions, in capitals, as the form host and the
// e-declaration classes reach them: the entry point, the family of functions of 17 and 18 and their
// e-declaration classes.
#include <memory>

#include "dektar/current/EDeklaracjaDektar.h"
#include "dektar/current/FunkcjeWersjiDektaru.h"
#include "dektar/current/UruchomDektar.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/ui/Window.h"

namespace dektar {

using namespace platform;

namespace {

const FunctionRegistrar kWersja17{FunkcjeWersjiDektaru(Wersja17())};
const FunctionRegistrar kWersja18{FunkcjeWersjiDektaru(Wersja18())};
const FunctionRegistrar kUruchom{{
    {"URUCHOMDEKTAR",
     [](Window* rodzic, const Value& miesiac, const Value& pracownik, const Value& podglad) {
       return UruchomDektar::uruchom(rodzic, miesiac, pracownik, podglad);
     }},
}};

ClassDef deklaracja(const WersjaDektaru& w) {
  return ClassDef(w.klasaDeklaracji).inherits("EDEKLARACJA").creates([&w] {
    return std::make_shared<EDeklaracjaDektar>(w);
  });
}
ClassDef naglowek(const WersjaDektaru& w) {
  return ClassDef(w.klasaNaglowka).inherits("EDEKLARACJANAGLOWEK").creates([&w] {
    return std::make_shared<EDeklaracjaNaglowekDektar>(w);
  });
}
ClassDef identyfikator(const WersjaDektaru& w) {
  return ClassDef(w.klasaIdentyfikatora)
      .inherits("EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ")
      .creates([&w] { return std::make_shared<EDeklaracjaIdentyfikatorOsobyFizycznejDektar>(w); });
}

const ClassRegistrar kKlasy[] = {
    ClassRegistrar(deklaracja(Wersja17())),    ClassRegistrar(naglowek(Wersja17())),
    ClassRegistrar(identyfikator(Wersja17())), ClassRegistrar(deklaracja(Wersja18())),
    ClassRegistrar(naglowek(Wersja18())),      ClassRegistrar(identyfikator(Wersja18()))};

}  // namespace

}  // namespace dektar
