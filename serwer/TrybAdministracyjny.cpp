// Administrative mode over the whole-table locks of SERWER and KONTROLA.
#include "serwer/TrybAdministracyjny.h"

#include <chrono>
#include <ctime>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/SERWER.h"
#include "platform/expr/ClassRegistry.h"
#include "serwer/Okno.h"
#include "serwer/USTAWIENIASERWERAS.h"
#include "serwer/Wersja.h"

namespace serwer {

using namespace platform;
namespace s = kolumny::SERWER;

namespace {

// The two tables and whether each is held whole: the mode's whole state, one per process.
struct Stan {
  std::unique_ptr<KontekstZbioru> serwer;
  std::unique_ptr<KontekstZbioru> kontrola;
  bool serwerWylacznie = false;
  bool kontrolaWylacznie = false;
};

Stan& stan() {
  static Stan s;
  return s;
}

std::string CzasUruchomienia() {
  const std::time_t t = std::chrono::system_clock::to_time_t(Clock::now());
  std::tm czas{};
  localtime_r(&t, &czas);
  char godzina[16];
  std::strftime(godzina, sizeof godzina, "%H:%M:%S", &czas);
  return FormatujDate(Date::today(), "DD.MM.RRRR") + " " + godzina;
}

std::string Odmowa(const std::string& powod) {
  TrybAdministracyjny::opusc();
  return powod;
}

const ClassRegistrar kRejestracja{ClassDef("TrybAdministracyjny")
                                      .classMethod("wejdz",
                                                   [](const std::optional<std::string>& s) {
                                                     return TrybAdministracyjny::wejdz(
                                                         s.value_or("ADMINISTRACJA"));
                                                   })
                                      .classMethod("opusc", &TrybAdministracyjny::opusc)
                                      .classMethod("wlaczony", &TrybAdministracyjny::wlaczony)};

}  // namespace

std::string TrybAdministracyjny::wejdz(const std::string& stanTekst) {
  Stan& t = stan();
  KontekstZbioru wybrany;
  t.serwer = std::make_unique<KontekstZbioru>();
  if (!t.serwer->otworz("SERWER", 1, 0)) return Odmowa("Błąd w trakcie otwierania pliku \"Serwer\".");
  t.serwer->przywroc();
  if (pobierzWartosc("NAS") == "T")
    return Odmowa("Nie można przejść do trybu administracyjnego gdy serwer jest uruchomiony w trybie NAS.");
  // The running server holds its "STAN" row: the whole table cannot be had then.
  if (!ZablokujTabele("SERWER", true))
    return Odmowa("Nie można przejść do trybu administracyjnego gdy serwer jest uruchomiony.");
  t.serwerWylacznie = true;
  ustawWartosc("STAN", stanTekst);
  ustawWartosc("WERSJA", kNumerWersji);
  ustawWartosc("CZAS URUCHOMIENIA", CzasUruchomienia());
  t.kontrola = std::make_unique<KontekstZbioru>();
  if (!t.kontrola->otworz("KONTROLA")) return Odmowa("Błąd w trakcie otwierania pliku \"Kontrola\".");
  t.kontrola->przywroc();
  if (!ZablokujTabele("KONTROLA", true)) return Odmowa("Baza danych jest w użyciu przez inny program.");
  t.kontrolaWylacznie = true;
  if (Okno* okno = Okno::GOkno()) {
    okno->lTrybAdministracyjny = true;
    okno->ZamknijPliki();
  }
  return {};
}

void TrybAdministracyjny::opusc() {
  Stan& t = stan();
  KontekstZbioru wybrany;
  ustawWartosc("STAN", "");
  if (t.kontrolaWylacznie) ZwolnijTabele("KONTROLA", true);
  if (t.serwerWylacznie) ZwolnijTabele("SERWER", true);
  t.kontrolaWylacznie = t.serwerWylacznie = false;
  t.kontrola.reset();
  t.serwer.reset();
  if (Okno* okno = Okno::GOkno()) okno->lTrybAdministracyjny = false;
}

bool TrybAdministracyjny::wlaczony() {
  const Stan& t = stan();
  return t.serwerWylacznie && t.kontrolaWylacznie;
}

void TrybAdministracyjny::ustawWartosc(const std::string& nazwa, const std::string& wartosc) {
  Stan& t = stan();
  // The writes rest on the whole-table lock: without it a running server's row stays as it is.
  if (!t.serwer || !t.serwerWylacznie) return;
  KontekstZbioru wybrany;
  t.serwer->wybierz();
  if (USTAWIENIASERWERAS::szukaj(nazwa)) {
    if (!RecLock()) return;
  } else {
    if (!RecAppend()) return;
    FieldPut(s::NAZWA, nazwa);
  }
  FieldPut(s::WARTOSC, wartosc);
  RecUnlock();
}

std::string TrybAdministracyjny::pobierzWartosc(const std::string& nazwa) {
  Stan& t = stan();
  if (!t.serwer) return {};
  KontekstZbioru wybrany;
  t.serwer->wybierz();
  return USTAWIENIASERWERAS::szukaj(nazwa) ? AllTrim(FieldC(s::WARTOSC)) : std::string();
}

}  // namespace serwer
