// The main menu's items.
#include "platform/host/MenuGlowne.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/expr/ClassRegistry.h"
#include "platform/host/Uruchom.h"
#include "platform/services/HostContext.h"
#include "platform/ui/MainWindow.h"

namespace platform {

namespace {

struct Pozycja {
  const char* menu;
  const char* nazwa;
  const char* klasa;
  // The arguments when it starts: most take the accounting period or nothing.
  std::function<std::vector<Value>()> argumenty;
};

std::vector<Value> Miesiac() { return {Value(host().MiesiacKsiegowy)}; }
std::vector<Value> RokIMiesiac() { return {Value(host().RokKsiegowy), Value(host().MiesiacKsiegowy)}; }

const std::vector<Pozycja>& Pozycje() {
  static const std::vector<Pozycja> pozycje{
      {"~Firma", "~Dane firmy", "OknoDanychFirmy", {}},
      {"~Firma", "~Kontrahenci", "ListaKontrahentow", {}},
      {"~Firma", "~Plan kont", "ListaKont", {}},
      {"~Firma", "Ustawienia ~drukarki", "OknoUstawieniaDrukarki", {}},
      {"~Księgi", "~Nowy dokument", "EdycjaWpisu", {}},
      {"~Księgi", "~Wprowadzanie dokumentów", "PlanWpisow", {}},
      {"~Księgi", "~Dziennik", "PlanDziennika", {}},
      {"~Księgi", "Księga ~przychodów i rozchodów", "PlanKsiazki", {}},
      {"~Księgi", "~Ewidencja VAT sprzedaży", "PlanEwidencjiVATSprzedazy", {}},
      {"~Księgi", "Ewidencja VAT z~akupów", "PlanEwidencjiVatZakupow", {}},
      {"~Księgi", "~Sumy księgi", "PodatkowaKsiegaPrzychodowIRozchodowSumy", Miesiac},
      {"~Księgi", "Sumy księgi ~kompaktowe", "PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe", Miesiac},
      {"~Księgi", "Dochód ~roczny", "DochodRoczny", Miesiac},
      {"~Księgi", "Ulga na ~złe długi", "PlanUlgiNaZleDlugi", {}},
      {"~Księgi", "Roczna ~korekta podatku naliczonego", "ROCZNAKOREKTAPODATKUNALICZONEGO", {}},
      {"~Księgi", "D~uplikaty", "PlanDuplikatow", {}},
      {"~Księgi", "Ewidencja ~wyposażenia", "PlanWyposazenia", {}},
      {"~Księgi", "Ewidencja ~sprzedaży", "EwidencjaSprzedazy", {}},
      {"~Deklaracje", "~IFT-1/IFT-1R", "URUCHOMDEKTAR", {}},
      {"~Okres", "Zmiana ~miesiąca i roku", "ZmienMiesiac", RokIMiesiac},
      {"~Okres", "~Zamknięcie okresu", "ZamknijOkres", RokIMiesiac},
  };
  return pozycje;
}

}  // namespace

std::vector<std::string> OknaMenuGlownego() {
  std::vector<std::string> okna;
  for (const Pozycja& p : Pozycje()) {
    if (ClassRegistry::hasClass(p.klasa)) okna.emplace_back(p.klasa);
  }
  return okna;
}

void DodajMenuGlowne() {
  for (const Pozycja& p : Pozycje()) {
    if (!MoznaUruchomic(p.klasa)) continue;
    GOkno().addMenuItem(p.menu, p.nazwa, [klasa = std::string(p.klasa), argumenty = p.argumenty] {
      Uruchom(klasa, argumenty ? argumenty() : std::vector<Value>{});
    });
  }
}

}  // namespace platform
