// The server settings page.
#include "serwer/OpcjeUstawieniaSerwera.h"

#include <utility>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"
#include "platform/ui/POLEWYBIORCZE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleZwijane.h"
#include "serwer/KontrolerSerwera.h"
#include "serwer/Okno.h"
#include "serwer/USTAWIENIASERWERAS.h"

namespace serwer {

using platform::Point;
using platform::Size;
using platform::Value;

namespace {

constexpr int kZezwalaj = 1;
constexpr int kWylaczony = 3;

std::string TakNie(bool tak) { return tak ? "T" : "N"; }
bool Zaznaczone(const platform::POLEZAZNACZENIA& pole) { return pole.PobierzDana().toLogical(); }

struct GrupaUstawien {
  GrupaUstawien() {
    platform::OKNOEDYCJIOPCJI::zarejestrujGrupe(kGrupaUstawienSerwera, [](platform::OKNOEDYCJIOPCJI& okno) {
      okno.dodaj<OpcjeUstawieniaSerwera>("Serwer", OpcjeUstawieniaSerwera::Count());
    });
  }
} const kGrupa;

}  // namespace

void OpcjeUstawieniaSerwera::tworzPola(int& nY) {
  // A row each 30 lower; a drop-down's open list hangs below its row.
  const auto etykieta = [this](int y, const char* napis) { add<platform::Napis>(Point{10, y}, napis); };
  const auto zwijane = [this](int y, std::initializer_list<const char*> pozycje) {
    auto& pole = add<platform::PoleZwijane>(Point{150, y - 180}, Size{420, 200});
    for (const char* p : pozycje) pole.addItem(p);
    pole.create();
    return &pole;
  };
  int y = nY;
  etykieta(y, "Nazwa instancji");
  oNazwaInstancji =
      &add<platform::POLEWYBIORCZE>(Point{150, y}, Size{420, 20}, 20, "abcdefghijklmnopqrstuwxyz1234567890");
  oNazwaInstancji->create();
  y -= 30;
  oNadawajUprawnienia = &add<platform::POLEZAZNACZENIA>(Point{150, y}, "Nadawaj uprawnienia");
  oNadawajUprawnienia->selected = [this] { zmienionoUprawnienia(); };
  oNadawajUprawnienia->create();
  y -= 30;
  etykieta(y, "Domyślne uprawnienia");
  oDomyslneUprawnienia =
      zwijane(y, {"Zezwalaj na używanie funkcji do których nie zdefiniowano uprawnień",
                  "Nie zezwalaj na używanie funkcji do których nie zdefiniowano uprawnień"});
  oDomyslneUprawnienia->disable();
  y -= 30;
  oTrybNAS = &add<platform::POLEZAZNACZENIA>(Point{150, y}, "Uruchom serwer w trybie NAS");
  oTrybNAS->selected = [this] { zmienionoTrybNAS(); };
  oTrybNAS->create();
  y -= 30;
  etykieta(y, "Typ uruchomienia usługi");
  oTypUruchomienia = zwijane(y, {"Automatyczny", "Ręczny", "Wyłączony"});
  oTypUruchomienia->UstawDana(1);
  y -= 30;
  etykieta(y, "Użytkownik usługi");
  // The network service's account is Windows' own: elsewhere the service runs as the local system.
  oUzytkownikUslugi = zwijane(y, {"Lokalne konto systemowe", "Usługa sieciowa"});
  oUzytkownikUslugi->UstawDana(1);
  y -= 30;
  etykieta(y, "Opóźnienie uruchomienia");
  oOpoznienie = &add<platform::POLEZLOTOWKI>(Point{150, y}, Size{50, 20}, "s");
  oOpoznienie->ustaw(3, 0, false);
  oOpoznienie->create();
  y -= 30;
  oDrukarkaFiskalna =
      &add<platform::POLEZAZNACZENIA>(Point{150, y}, "Używaj drukarki fiskalnej podłączonej do serwera");
  oDrukarkaFiskalna->create();
}

void OpcjeUstawieniaSerwera::wczytaj() {
  oNazwaInstancji->UstawDana(USTAWIENIASERWERAS::pobierz("NAZWA INSTANCJI"));
  oNadawajUprawnienia->UstawDana(USTAWIENIASERWERAS::pobierz("NADAWAJ UPRAWNIENIA").starts_with("T"));
  oDomyslneUprawnienia->UstawDana(USTAWIENIASERWERAS::pobierz("DOMYŚLNE UPRAWNIENIA").starts_with("T") ? 1
                                                                                                       : 2);
  for (auto [pole, klucz] :
       {std::pair{oTypUruchomienia, "TYP URUCHOMIENIA"}, std::pair{oUzytkownikUslugi, "UŻYTKOWNIK USŁUGI"}}) {
    const std::string tekst = USTAWIENIASERWERAS::pobierz(klucz);
    for (size_t n = 0; n < pole->items().size(); ++n) {
      if (pole->items()[n] == tekst) pole->UstawDana(static_cast<int>(n + 1));
    }
  }
  const std::string opoznienie = platform::AllTrim(USTAWIENIASERWERAS::pobierz("OPÓŹNIONY START"));
  oOpoznienie->UstawDana(platform::Decimal::tryParse(opoznienie).value_or(platform::Decimal()));
  oDrukarkaFiskalna->UstawDana(USTAWIENIASERWERAS::pobierz("DRUKARKA FISKALNA") == "T");
  oTrybNAS->UstawDana(USTAWIENIASERWERAS::pobierz("NAS") == "T");
  zmienionoTrybNAS();
}

void OpcjeUstawieniaSerwera::zmienionoTrybNAS() {
  const bool nas = Zaznaczone(*oTrybNAS);
  if (nas) {
    oTypUruchomienia->UstawDana(kWylaczony);
    oOpoznienie->UstawDana(0);
    oDrukarkaFiskalna->UstawDana(false);
  }
  for (platform::Control* pole : std::initializer_list<platform::Control*>{
           oTypUruchomienia, oUzytkownikUslugi, oOpoznienie, oDrukarkaFiskalna})
    pole->setEnabled(!nas);
}

void OpcjeUstawieniaSerwera::zmienionoUprawnienia() {
  const bool nadawaj = Zaznaczone(*oNadawajUprawnienia);
  if (!nadawaj) oDomyslneUprawnienia->UstawDana(kZezwalaj);
  oDomyslneUprawnienia->setEnabled(nadawaj);
}

bool OpcjeUstawieniaSerwera::zapisz() {
  const std::string staraNazwa = USTAWIENIASERWERAS::pobierz("NAZWA INSTANCJI");
  const std::string nazwa = oNazwaInstancji->PobierzDana().toText();
  const bool zmieniona = platform::AllTrim(staraNazwa) != platform::AllTrim(nazwa);
  const std::pair<const char*, std::string> wartosci[] = {
      {"NAZWA INSTANCJI", nazwa},
      {"NADAWAJ UPRAWNIENIA", TakNie(Zaznaczone(*oNadawajUprawnienia))},
      {"DOMYŚLNE UPRAWNIENIA", TakNie(oDomyslneUprawnienia->position() == kZezwalaj)},
      {"TYP URUCHOMIENIA", oTypUruchomienia->text()},
      {"UŻYTKOWNIK USŁUGI", oUzytkownikUslugi->text()},
      {"OPÓŹNIONY START", oOpoznienie->PobierzDana().isNumber()
                              ? oOpoznienie->PobierzDana().asNumber().toString(0)
                              : std::string("0")},
      {"DRUKARKA FISKALNA", TakNie(Zaznaczone(*oDrukarkaFiskalna))},
      {"NAS", TakNie(Zaznaczone(*oTrybNAS))}};
  {
    // The settings are kept only with their service registered: a failure leaves the old ones, so that
    // the next save still sees the rename and removes the old instance's service.
    platform::Transakcja transakcja;
    for (const auto& [klucz, wartosc] : wartosci) {
      if (!USTAWIENIASERWERAS::ustaw(klucz, wartosc)) {
        platform::Niepowodzenie(std::string("Nie można zapisać ustawienia \"") + klucz +
                                "\": tabela ustawień serwera jest niedostępna lub inny użytkownik zmienia ten "
                                "wiersz. Spróbuj ponownie.");
        return false;
      }
    }
    // The new instance's service is there before the old one goes, so that a failure leaves one.
    if (!KontrolerSerwera::przeinstaluj()) {
      platform::Niepowodzenie("Nie można zarejestrować usługi serwera \"" +
                              KontrolerSerwera::nazwaUslugi(nazwa) + "\".");
      return false;
    }
    transakcja.commit();
  }
  if (zmieniona && !KontrolerSerwera::remove(staraNazwa)) {
    platform::Niepowodzenie("Nie można usunąć usługi serwera \"" + KontrolerSerwera::nazwaUslugi(staraNazwa) +
                            "\" poprzedniej instancji.");
  }
  if (zmieniona) Okno::Napraw(platform::host().KatalogProgramu);
  return true;
}

}  // namespace serwer
