// The exported names of the form library's current versions, in capitals, as the form host and the
// e-declaration classes reach them: the entry point, each version's family of functions (17 and 18 the
// same code over their version table) and the e-declaration classes.
#include <memory>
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

template <class T>
T* obiekt(const Value& wartosc) {
  return wartosc.isObject() ? dynamic_cast<T*>(wartosc.asObject().get()) : nullptr;
}

Value bezWlasciciela(Object* o) { return Value(std::shared_ptr<Object>(std::shared_ptr<Object>(), o)); }

std::string nazwa(const char* przed, int numer, const char* po = "") {
  return std::string(przed) + std::to_string(numer) + po;
}

std::vector<FunctionDef> funkcje(const WersjaDektaru& w) {
  const int v = w.numer;
  std::vector<FunctionDef> f;
  f.emplace_back(nazwa("URUCHOMDEKTARV", v), 0, 4, [&w](const Args& a) -> Value {
    return OknoDektaru::uruchom(w, obiekt<Window>(a[0]), a[1], a[2], a[3]);
  });
  f.emplace_back(nazwa("URUCHOMDEKTARV", v, "ED"), 0, 0, [&w](const Args&) -> Value {
    OknoDektaru::uruchomED(w);
    return Value();
  });
  f.emplace_back(nazwa("WYPELNIJDEKTARV", v, "ORDZU"), 0, 0, [&w](const Args&) -> Value {
    OrdZuDektaru::wypelnij(w);
    return Value();
  });
  f.emplace_back(nazwa("PRZEPISZDEKTARV", v, "ORDZU"), 0, 0, [&w](const Args&) -> Value {
    OrdZuDektaru::przepisz(w);
    return Value();
  });
  f.emplace_back(nazwa("ZMIANADEKTARV", v, "ORDZU"), 0, 4, [&w](const Args& a) -> Value {
    ZmianyDektaru::ordZu(w, a[0], static_cast<int>(a[1].toInt()), obiekt<GRUPAZAKLADEK>(a[2]), a[3]);
    return Value();
  });
  f.emplace_back(nazwa("ZBUDUJMAPEDEKTARV", v), 0, 0, [&w](const Args&) -> Value {
    MapaDektaru::zbuduj(w);
    return Value();
  });
  f.emplace_back(nazwa("DEKTARS1V", v, "USTAWWIDOCZNOSCWGPOLA"), 0, 0, [](const Args&) -> Value {
    WidocznoscDektaru::ustaw();
    return Value();
  });
  f.emplace_back(nazwa("DEKTARV", v, "CZYTAJ"), 1, 1, [&w](const Args& a) -> Value {
    ZapisanyDektar::czytaj(w, a[0].toInt());
    return Value();
  });
  f.emplace_back(nazwa("DEKTARV", v, "PRZECZYTAJ"), 1, 2, [&w](const Args& a) -> Value {
    ZapisanyDektar::przeczytaj(w, a[0].toInt(), a[1].isNil() || a[1].toLogical());
    return Value();
  });
  for (int n = 1; n <= 9; ++n) {
    const std::string s = "S" + std::to_string(n) + "V" + std::to_string(v);
    f.emplace_back("ZMIANADEKTAR" + s, 0, 4, [&w, n](const Args& a) -> Value {
      ZmianyDektaru::strona(w, n, a[0], static_cast<int>(a[1].toInt()), obiekt<GRUPAZAKLADEK>(a[2]), a[3]);
      return Value();
    });
    f.emplace_back("ZROBDEKTAR" + s, 2, 2, [&w, n](const Args& a) -> Value {
      auto* grupa = obiekt<GRUPAZAKLADEK>(a[0]);
      auto* zakladka = obiekt<Zakladka>(a[1]);
      if (grupa == nullptr || zakladka == nullptr) throw ExpressionError("Strona formularza wymaga grupy zakładek i zakładki");
      return bezWlasciciela(&StronyDektaru::zrob(w, n, *grupa, *zakladka));
    });
    f.emplace_back("RYSUJDEKTAR" + s, 1, 1, [&w, n](const Args& a) -> Value {
      if (auto* cel = obiekt<Rysunek>(a[0])) StronyDektaru::rysuj(w, n, *cel);
      return Value();
    });
  }
  return f;
}

const FunctionRegistrar kWersja17{funkcje(Wersja17())};
const FunctionRegistrar kWersja18{funkcje(Wersja18())};
const FunctionRegistrar kUruchom{{
    {"URUCHOMDEKTAR", 0, 4,
     [](const Args& a) -> Value { return UruchomDektar::uruchom(obiekt<Window>(a[0]), a[1], a[2], a[3]); }},
}};

ClassDef klasy(const WersjaDektaru& w, int ktora) {
  switch (ktora) {
    case 0:
      return ClassDef(w.klasaDeklaracji).inherits("EDEKLARACJA").creates([&w](const Args&) {
        return std::shared_ptr<Object>(std::make_shared<EDeklaracjaDektar>(w));
      });
    case 1:
      return ClassDef(w.klasaNaglowka).inherits("EDEKLARACJANAGLOWEK").creates([&w](const Args&) {
        return std::shared_ptr<Object>(std::make_shared<EDeklaracjaNaglowekDektar>(w));
      });
    default:
      return ClassDef(w.klasaIdentyfikatora)
          .inherits("EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ")
          .creates([&w](const Args&) {
            return std::shared_ptr<Object>(std::make_shared<EDeklaracjaIdentyfikatorOsobyFizycznejDektar>(w));
          });
  }
}

const ClassRegistrar kKlasy[] = {ClassRegistrar(klasy(Wersja17(), 0)), ClassRegistrar(klasy(Wersja17(), 1)),
                                 ClassRegistrar(klasy(Wersja17(), 2)), ClassRegistrar(klasy(Wersja18(), 0)),
                                 ClassRegistrar(klasy(Wersja18(), 1)), ClassRegistrar(klasy(Wersja18(), 2))};

}  // namespace

}  // namespace dektar
