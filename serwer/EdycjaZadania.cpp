// The scheduled task editor.
#include "serwer/EdycjaZadania.h"

#include <cstdio>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEGODZINY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "serwer/EdycjaUprawnien.h"
#include "serwer/dictionary/ZADANIA.h"

namespace serwer {

using platform::AllTrim;
using platform::Point;
using platform::Size;
using platform::Value;
namespace z = kolumny::ZADANIA;

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EdycjaZadania")
        .creates([](const std::string& nazwa) { return EdycjaZadania::Otworz(nazwa); })
        .method("Zapisz", &EdycjaZadania::Zapisz)
        .method("Anuluj", &EdycjaZadania::Anuluj)};

}  // namespace

std::shared_ptr<EdycjaZadania> EdycjaZadania::Otworz(const std::string& nazwa) {
  if (AllTrim(nazwa).empty()) return nullptr;
  return std::make_shared<EdycjaZadania>(nazwa);
}

EdycjaZadania::EdycjaZadania(const std::string& nazwa)
    : OknoModalne(Size{550, 105}, "Edycja zadania"), cZadanie(EdycjaUprawnien::Nazwa(nazwa)) {
  auto& obszar = drawingArea();
  obszar.add<platform::Napis>(Point{10, 75}, "Zadanie");
  auto& zadanie = obszar.add<platform::POLETEKSTOWE>(Point{100, 75}, Size{440, 20}, 25);
  zadanie.create();
  zadanie.wymagane();
  // The task it was opened for, whether or not its row is there: no other task is ever written.
  zadanie.UstawDana(AllTrim(cZadanie));
  zadanie.disable();
  aPole[kZadanie] = &zadanie;
  auto& aktywne = obszar.add<platform::POLEZAZNACZENIA>(Point{10, 45}, "Aktywne");
  aktywne.create();
  aPole[kAktywne] = &aktywne;
  obszar.add<platform::Napis>(Point{100, 45}, "Czas uruchomienia");
  auto& czas = obszar.add<platform::POLEGODZINY>(Point{200, 45});
  czas.create();
  aPole[kCzas] = &czas;
  obszar.add<platform::Napis>(Point{290, 45}, "Ostatnio uruchomiony");
  auto& ostatnio = obszar.add<platform::POLETEKSTOWE>(Point{430, 45}, Size{110, 20}, 19);
  ostatnio.create();
  ostatnio.disable();
  aPole[kOstatnio] = &ostatnio;
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{170, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [this] { Zapisz(); };
  ok.create();
  auto& anuluj = obszar.add<platform::PrzyciskZIkona>(Point{280, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [this] { Anuluj(); };
  anuluj.create();
  Wypelnij();
}

void EdycjaZadania::Wypelnij() {
  platform::KontekstZbioru zadania;
  if (!zadania.zapytanie("FROM ZADANIA WHERE ZADANIE={1}", {platform::RTrim(cZadanie)})) return;
  aPole[kZadanie]->UstawDana(AllTrim(platform::FieldC(z::ZADANIE)));
  aPole[kAktywne]->UstawDana(platform::FieldL(z::AKTYWNE));
  // The stored time read as the server reads it ("7:05:00" too); its seconds are not shown.
  aPole[kCzas]->UstawDana(AllTrim(platform::FieldC(z::CZAS)));
  aPole[kOstatnio]->UstawDana(AllTrim(platform::FieldC(z::CZAS_OST)).substr(0, 19));
}

bool EdycjaZadania::PolaWypelnione() {
  if (AllTrim(aPole[kZadanie]->PobierzDana().toText()).empty()) {
    platform::Niepowodzenie("Proszę wprowadzić nazwę zadania.");
    aPole[kZadanie]->setInputFocus();
    return false;
  }
  return true;
}

bool EdycjaZadania::Zapisz() {
  if (!PolaWypelnione()) return false;
  if (!platform::Pytanie("Czy chcesz zapisać wprowadzone zmiany?")) return false;
  const auto& czas = static_cast<const platform::POLEGODZINY&>(*aPole[kCzas]);
  char tekst[16];
  std::snprintf(tekst, sizeof tekst, "%02d:%02d:00", czas.godziny(), czas.minuty());
  const std::string nazwa = AllTrim(cZadanie);
  {
    platform::KontekstZbioru zadania;
    if (!zadania.zapytanie("FROM ZADANIA WHERE ZADANIE={1}", {nazwa})) {
      platform::Niepowodzenie("Zadanie „" + nazwa + "” nie istnieje. Zmiany nie zostały zapisane.");
      return false;
    }
    if (!platform::RecLock()) {
      platform::Niepowodzenie(
          "Zadanie „" + nazwa +
          "” jest teraz zmieniane na innym stanowisku. Zmiany nie zostały zapisane, spróbuj ponownie.");
      return false;
    }
    platform::FieldPut(z::AKTYWNE, aPole[kAktywne]->PobierzDana());
    platform::FieldPut(z::CZAS, Value(std::string(tekst)));
    platform::RecUnlock();
  }
  destroy();
  return true;
}

void EdycjaZadania::Anuluj() {
  if (platform::Pytanie("Czy chcesz porzucić wprowadzone zmiany?")) destroy();
}

}  // namespace serwer
