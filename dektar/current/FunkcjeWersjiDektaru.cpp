// The family of exported functions of a form version.
#include "dektar/current/FunkcjeWersjiDektaru.h"

#include <memory>
#include <optional>
#include <string>

#include "dektar/current/AktualizacjaDektaru.h"
#include "dektar/current/MapaDektaru.h"
#include "dektar/current/OknoDektaru.h"
#include "dektar/current/OrdZuDektaru.h"
#include "dektar/current/StronyDektaru.h"
#include "dektar/current/WidocznoscDektaru.h"
#include "dektar/current/ZapisanyDektar.h"
#include "dektar/current/ZmianyDektaru.h"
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

}  // namespace

std::vector<FunctionDef> FunkcjeWersjiDektaru(const WersjaDektaru& w) {
  const int v = w.numer;
  std::vector<FunctionDef> f;
  f.emplace_back(nazwa("URUCHOMDEKTARV", v), [&w](Window* rodzic, const Value& miesiac,
                                                  std::optional<long long> pracownik, const Value& podglad) {
    return OknoDektaru::uruchom(w, rodzic, miesiac, pracownik ? Value(*pracownik) : Value(), podglad);
  });
  f.emplace_back(nazwa("URUCHOMDEKTARV", v, "ED"), [&w] { OknoDektaru::uruchomED(w); });
  f.emplace_back(nazwa("WYPELNIJDEKTARV", v, "ORDZU"), [&w] { OrdZuDektaru::wypelnij(w); });
  f.emplace_back(nazwa("PRZEPISZDEKTARV", v, "ORDZU"), [&w] { OrdZuDektaru::przepisz(w); });
  f.emplace_back(nazwa("ZMIANADEKTARV", v, "ORDZU"),
                 [&w](const Value& a, std::optional<long long> b, GRUPAZAKLADEK* Z, const Value& Zz) {
                   ZmianyDektaru::ordZu(w, a, numerPola(b), Z, Zz);
                 });
  if (w.mapa()) f.emplace_back(nazwa("ZBUDUJMAPEDEKTARV", v), [&w] { MapaDektaru::zbuduj(w); });
  f.emplace_back(nazwa("DEKTARS1V", v, "USTAWWIDOCZNOSCWGPOLA"), [&w] { WidocznoscDektaru::ustaw(w); });
  f.emplace_back(nazwa("DEKTARV", v, "CZYTAJ"),
                 [&w](long long rekord) { ZapisanyDektar::czytaj(w, rekord); });
  f.emplace_back(nazwa("DEKTARV", v, "PRZECZYTAJ"), [&w](long long rekord, std::optional<bool> zapisac) {
    ZapisanyDektar::przeczytaj(w, rekord, zapisac.value_or(true));
  });
  f.emplace_back(nazwa("DEKTARV", v, "ZAPISZ"), [&w] { ZapisanyDektar::zapisz(w); });
  // The data folder the caller may name is the current one: PRACOW is the open company's.
  f.emplace_back(nazwa("DEKTARV", v, "PRZECZYTAJZRECORDU"),
                 [&w](const std::optional<std::string>&) { ZapisanyDektar::przeczytajZRekordu(w); });
  f.emplace_back(nazwa("AKTUALIZUJDEKTARV", v), [&w] { w.dialogAktualizacji(w); });
  f.emplace_back(nazwa("DEKTARV", v, "AKTUALIZACJA"),
                 [&w](long long pracownik, long long wspolnik, bool firma, bool grudzien, bool wszyscy,
                      long long wyplata, std::optional<bool> wszystkieDzialalnosci) {
                   UstawieniaAktualizacji u;
                   u.rekordPracownika = pracownik;
                   u.rekordWspolnika = wspolnik;
                   u.platnikiemFirma = firma;
                   u.uwzgledniajGrudzien = grudzien;
                   u.wszyscy = wszyscy;
                   u.wyplataWNastepnymMiesiacu = static_cast<int>(wyplata);
                   u.wszystkieDzialalnosci = wszystkieDzialalnosci.value_or(false);
                   w.wypelnij(w, u);
                 });
  for (int n = 1; n <= w.liczbaStron; ++n) {
    const std::string s = "S" + std::to_string(n) + "V" + std::to_string(v);
    f.emplace_back("ZMIANADEKTAR" + s,
                   [&w, n](const Value& a, std::optional<long long> b, GRUPAZAKLADEK* Z, const Value& Zz) {
                     ZmianyDektaru::strona(w, n, a, numerPola(b), Z, Zz);
                   });
    // The page belongs to its tab: the caller gets it without owning it.
    f.emplace_back("ZROBDEKTAR" + s, [&w, n](GRUPAZAKLADEK* grupa, Zakladka* zakladka) {
      if (grupa == nullptr || zakladka == nullptr)
        throw ExpressionError("Strona formularza wymaga grupy zakładek i zakładki");
      FORMULARZ& strona = StronyDektaru::zrob(w, n, *grupa, *zakladka);
      return std::shared_ptr<FORMULARZ>(std::shared_ptr<FORMULARZ>(), &strona);
    });
    f.emplace_back("RYSUJDEKTAR" + s, [&w, n](Rysunek* cel) {
      if (cel != nullptr) StronyDektaru::rysuj(w, n, *cel);
    });
  }
  return f;
}

}  // namespace dektar
