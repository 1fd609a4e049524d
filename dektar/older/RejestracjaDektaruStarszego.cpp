// The exported names of the form library's versions 13 to 16, in capitals: each version's family of
// functions, the same code as the current versions' over the version table, and its e-declaration
// classes.
#include <memory>

#include "dektar/current/FunkcjeWersjiDektaru.h"
#include "dektar/older/EDeklaracjaDektarStarsza.h"
#include "dektar/older/WersjeDektaruStarsze.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"

namespace dektar {
namespace {

using namespace platform;

const FunctionRegistrar kWersje[] = {
    FunctionRegistrar(FunkcjeWersjiDektaru(Wersja13())),
    FunctionRegistrar(FunkcjeWersjiDektaru(Wersja14())),
    FunctionRegistrar(FunkcjeWersjiDektaru(Wersja15())),
    FunctionRegistrar(FunkcjeWersjiDektaru(Wersja16())),
};

std::vector<ClassDef> klasy(const WersjaDektaru& w) {
  std::vector<ClassDef> k;
  k.push_back(ClassDef(w.klasaDeklaracji).inherits("EDEKLARACJA").creates([&w] {
    return std::make_shared<EDeklaracjaDektarStarsza>(w);
  }));
  k.push_back(ClassDef(w.klasaNaglowka).inherits("EDEKLARACJANAGLOWEK").creates([&w] {
    return std::make_shared<EDeklaracjaNaglowekDektarStarszy>(w);
  }));
  k.push_back(
      ClassDef(w.klasaIdentyfikatora)
          .inherits("EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ")
          .creates([&w] { return std::make_shared<EDeklaracjaIdentyfikatorOsobyFizycznejDektar>(w); }));
  return k;
}

std::vector<std::unique_ptr<ClassRegistrar>> rejestruj() {
  std::vector<std::unique_ptr<ClassRegistrar>> r;
  for (const WersjaDektaru* w : {&Wersja13(), &Wersja14(), &Wersja15(), &Wersja16()})
    for (ClassDef& k : klasy(*w)) r.push_back(std::make_unique<ClassRegistrar>(std::move(k)));
  return r;
}

const auto kKlasy = rejestruj();

}  // namespace
}  // namespace dektar
