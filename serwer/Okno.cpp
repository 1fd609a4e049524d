// The console's main window and its state panel.
#include "serwer/Okno.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Text.h"
#include "platform/data/dictionary/SERWER.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/host/Uruchom.h"
#include "platform/services/Aplikacja.h"
#include "platform/services/Dialogs.h"
#include "platform/services/FrontEnd.h"
#include "platform/services/HostContext.h"
#include "platform/services/KontrolerUslug.h"
#include "platform/services/Opcje.h"
#include "platform/services/Proces.h"
#include "platform/services/SkrotyKlawiszowe.h"
#include "platform/services/Watek.h"
#include "platform/ui/CiemnaRamka.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "serwer/KontrolerSQL.h"
#include "serwer/KontrolerSerwera.h"
#include "serwer/ListySerwera.h"
#include "serwer/Opcje.h"
#include "serwer/OpcjeUstawieniaSerwera.h"
#include "serwer/USTAWIENIASERWERAS.h"
#include "serwer/UstawieniaSystemu.h"

namespace fs = std::filesystem;

namespace serwer {

using namespace platform;
namespace s = kolumny::SERWER;

namespace {

constexpr const char* kNieokreslony = "NIEOKREŚLONY";
constexpr const char* kWylaczony = "WYŁĄCZONY";
constexpr const char* kBrakUzytkownika = "Przed uruchomieniem serwera należy utworzyć użytkownika";

Okno* gOkno = nullptr;

// The state of a service of the system in the console's words, with its start type.
std::string StanUslugi(const std::string& nazwa) {
  auto& kontroler = KontrolerUslug::biezacy();
  const std::optional<std::string> stan = kontroler.stan(nazwa);
  std::string tekst = KontrolerSQL::Opis(stan);
  if (stan) tekst += " (" + Upper(kontroler.typUruchomienia(nazwa)) + ")";
  return tekst;
}

const Opcje& OpcjeKonsoli() { return *Opcje::publiczne(); }

// The value of the current row's column, as the list holds it; Nil past its end.
Value Element(const Przegladarka& browse, size_t kolumna) {
  const Value w = browse.wiersz();
  return w.isArray() && w.asArray().size() > kolumna ? w.asArray()[kolumna] : Value();
}

const ClassRegistrar kRejestracja{ClassDef("OknoSerwera")
                                      .classMethod("EdycjaDanychFirmy", &Okno::EdycjaDanychFirmy)
                                      .classMethod("Start", &Okno::Start)
                                      .classMethod("Stop", &Okno::Stop)
                                      .classMethod("Konsola", &Okno::Konsola)
                                      .classMethod("StartWeb", &Okno::StartWeb)
                                      .classMethod("StopWeb", &Okno::StopWeb)
                                      .classMethod("uruchomWeb", &Okno::uruchomWeb)
                                      .classMethod("Napraw", &Okno::Napraw)
                                      .method("AktualizujStanSerwera", &Okno::AktualizujStanSerwera)
                                      .method("Odswiez", &Okno::Odswiez)};

}  // namespace

Okno::Okno(std::string nazwaKomputera)
    : Window(nullptr, {700, 500}, "Serwer programu Tirnel \"Brasko\""), cNazwa_(std::move(nazwaKomputera)) {
  std::error_code ec;
  lWebZainstalowany = fs::is_regular_file(host().KatalogProgramu + "Web/Korvane.TQ.Service", ec);
  oNazwa_ = &wiersz(460, "Nazwa serwera");
  oKatalog_ = &wiersz(430, "Katalog");
  oStan_ = &wiersz(400, "Stan serwera");
  oStanUslugi_ = &wiersz(370, "Stan usługi");
  lNAS = false;
  oStanUslugiSQL_ = &wiersz(340, "Stan usługi SQL");
  oStanUslugiWeb_ = &wiersz(310, "Stan usługi Web");
  oNazwa_->UstawDana(cNazwa_);
  oKatalog_->UstawDana(host().KatalogProgramu);
  gOkno = this;
  oGrupy_ = &drawingArea().add<GRUPAZAKLADEK>(Point{10, 50}, Size{680, 240});
  const struct {
    const char* zakladka;
    std::vector<std::pair<const char*, int>> kolumny;  // heading, width
  } listy[] = {{"Użytkownicy", {{"Użytkownik", 300}, {"Stan", 120}}},
               {"Grupy", {{"Grupa", 300}}},
               {"Zadania", {{"Zadanie", 250}, {"Aktywne", 70}, {"Ostatnio wykonano", 150}}},
               {"Dziennik zdarzeń", {{"Zdarzenie", 640}}},
               {"Ustawienia", {{"Ustawienie", 250}, {"Wartość", 380}}}};
  for (int n = 0; n < 5; ++n) {
    Zakladka& strona = oGrupy_->dodaj(listy[n].zakladka);
    auto& browse = strona.add<Przegladarka>(Point{0, 0}, Size{670, 210});
    aBrowse_[n] = &browse;
    for (size_t k = 0; k < listy[n].kolumny.size(); ++k) {
      const bool stan = n == 0 && k == 1;
      browse.addColumn(
          [&browse, k, stan]() -> Value {
            const Value w = browse.wiersz();
            if (!w.isArray() || w.asArray().size() <= k) return std::string();
            const Value& v = w.asArray()[k];
            return stan ? Value(std::string(v.toLogical() ? "Zalogowany" : "")) : v;
          },
          listy[n].kolumny[k].second, listy[n].kolumny[k].first);
    }
    // Until the first reload a list holds its placeholder (the log an empty line).
    browse.aArray = {n == 3 ? Value(Array{std::string()}) : WierszeListy(static_cast<Lista>(n + 1)).front()};
    browse.update();
    if (n != 3 && n != 4) browse.itemSelected = [this] { Edycja(); };
  }
  // Logged-in users and the log's errors and warnings stand out, in the colours of the scheme in use.
  aBrowse_[0]->colorBlock = [&browse = *aBrowse_[0]](const Kolumna&) {
    return kolorUzytkownika(Element(browse, 1).toLogical(), platform::opcje().darkMode);
  };
  aBrowse_[3]->colorBlock = [&browse = *aBrowse_[3]](const Kolumna&) {
    return kolorEventLog(Element(browse, 0).toText(), platform::opcje().darkMode);
  };
  oGrupy_->ustawAktywna(1);
  // A tab opened shows its list as it is now; the first list is loaded once the window is up.
  oGrupy_->tabActivate = [this](int) { Odswiez(); };
  auto& ramka = drawingArea().add<RAMKAPRZYCISKOW>(Point{200, 10});
  ramka.dodaj("Nowy", 6, 1318, [this] { Nowy(); });
  ramka.dodaj("Edytuj", 82, 1319, [this] { Edycja(); });
  ramka.dodaj("Usuń", 12, 1320, [this] { Usun(); });
  StworzMenu();
}

void Okno::StworzMenu() {
  MainWindow& glowne = platform::GOkno();
  glowne.setDarkMenu(platform::opcje().darkMode);
  platform::UstawCiemnaRamke(platform::opcje().darkMode);
  const auto pozycja = [&glowne](const char* menu, const char* napis, std::function<void()> akcja) {
    glowne.addMenuItem(menu, napis, std::move(akcja));
  };
  glowne.removeMenu("~Serwer");
  glowne.removeMenu("Pomo~c");
  // The desktop's own end of the run stays (its loop is left); a script's run ends with its windows.
  const auto& menu = glowne.menu();
  if (std::none_of(menu.begin(), menu.end(),
                   [](const MainWindow::Menu& m) { return m.caption == "~Program"; }))
    pozycja("~Program", "~Zakończ", [] { platform::GOkno().closeAll(); });
  pozycja("~Serwer", "~Uruchom serwer", [] { Start(); });
  pozycja("~Serwer", "~Zatrzymaj serwer", [] { Stop(); });
  pozycja("~Serwer", "~Konsola serwera", [] { Konsola(); });
  pozycja("~Serwer", "Uruchom usługę ~Web", [] { StartWeb(); });
  pozycja("~Serwer", "Zatrzymaj usługę W~eb", [] { StopWeb(); });
  pozycja("~Serwer", "Otwórz ~aplikację internetową", [] { uruchomWeb(); });
  pozycja("~Serwer", "~Dane firmy", [] { EdycjaDanychFirmy(); });
  pozycja("~Serwer", "U~stawienia serwera", [] { OKNOEDYCJIOPCJI::Stworz(kGrupaUstawienSerwera); });
  pozycja("~Serwer", "U~aktualnienia programu", [] { Uruchom("Uaktualnienia"); });
  pozycja("Pomo~c", "~Instrukcja programu\tF1", [] { Aplikacja::InstrukcjaProgramu(); });
  pozycja("Pomo~c", "Pomoc ~zdalna\tCTRL+SHIFT+P", [] { Aplikacja::PomocZdalna(); });
  // The captions only show the keys; the keys work in every window of the console.
  SkrotyKlawiszowe::dodaj(platform::KlawiszF(1), [] { Aplikacja::InstrukcjaProgramu(); });
  SkrotyKlawiszowe::dodaj(platform::KlawiszCtrlShift('P'), [] { Aplikacja::PomocZdalna(); });
  glowne.addMenuSeparator("Pomo~c");
  pozycja("Pomo~c", "~Tirnel \"Brasko\" w Internecie", [] { Aplikacja::StronaProgramu(); });
  pozycja("Pomo~c", "Internetowa ~aktualizacja aplikacji", [] { Aplikacja::SprawdzWersje(); });
  glowne.addMenuSeparator("Pomo~c");
  pozycja("Pomo~c", "Licencje ~open source", [] { Uruchom("LicencjeOpenSource"); });
  pozycja("Pomo~c", "~Polityka prywatności", [] { Uruchom("PolitykaPrywatnosci"); });
  pozycja("Pomo~c", "~O programie", [] { Uruchom("OProgramie"); });
}

void Okno::Napraw(const std::string& katalogProgramu) {
  Okno* okno = GOkno();
  if (okno == nullptr || !okno->WstrzymajWatki()) return;
  const WynikProgramu naprawa = WykonajProgram(katalogProgramu + "Pellam", {"-nr"});
  if (naprawa.kod != 0) {
    okno->WznowWatki();
    return Niepowodzenie("Naprawa serwera nie powiodła się: szczegóły w dzienniku zdarzeń serwera.");
  }
  Aplikacja::restart();
}

int Okno::aktywnaLista() const { return oGrupy_->aktywna(); }

void Okno::setDisplayFocus() {
  Odswiez();
  aBrowse_[0]->setInputFocus();
}

void Okno::Odswiez() {
  Przegladarka& browse = *aBrowse_[aktywnaLista() - 1];
  const int pozycja = browse.nPos;
  browse.aArray = WierszeListy(static_cast<Lista>(aktywnaLista()));
  if (pozycja > static_cast<int>(browse.aArray.size())) browse.goBottom();
  browse.refreshAll();
}

namespace {

// The first value of the list's current row, as shown.
std::string Wybrany(const Przegladarka& browse) {
  const Value w = browse.wiersz();
  return w.isArray() && !w.asArray().empty() ? w.asArray().front().toText() : std::string();
}

// An editor of the server's administration, by name; one not there is told, not taken for opened.
void Edytor(const std::string& klasa, const std::string& nazwa) {
  try {
    Uruchom(klasa, {Value(nazwa)});
  } catch (const std::exception& e) {
    Niepowodzenie(e.what());
  }
}

void Usuniecie(const std::string& klasa, const std::string& metoda, const std::string& nazwa) {
  try {
    ClassRegistry::callClassMethod(klasa, metoda, {Value(nazwa)});
  } catch (const std::exception& e) {
    Niepowodzenie(e.what());
  }
}

}  // namespace

void Okno::Nowy() {
  switch (static_cast<Lista>(aktywnaLista())) {
    case Lista::Uzytkownicy:
      return Edytor("EdycjaUzytkownika", "");
    case Lista::Grupy:
      return Edytor("EdycjaGrupy", "");
    case Lista::Zadania:
      return Niepowodzenie("Nie można dodać nowego zadania");
    case Lista::DziennikZdarzen:
      return Niepowodzenie("Nie można dodać nowego zdarzenia");
    case Lista::Ustawienia:
      return Niepowodzenie("Nie można dodać nowego ustawienia");
  }
}

void Okno::Edycja() {
  const std::string nazwa = Wybrany(*aBrowse_[aktywnaLista() - 1]);
  switch (static_cast<Lista>(aktywnaLista())) {
    case Lista::Uzytkownicy:
      return Edytor("EdycjaUzytkownika", nazwa);
    case Lista::Grupy:
      return Edytor("EdycjaGrupy", nazwa);
    case Lista::Zadania:
      if (AllTrim(nazwa).empty()) return Niepowodzenie("Nie można edytować zadania");
      return Edytor("EdycjaZadania", nazwa);
    case Lista::DziennikZdarzen:
      return Niepowodzenie("Nie można edytować zdarzenia");
    case Lista::Ustawienia:
      return Niepowodzenie("Aby edytować ustawienia wybierz odpowiednią opcję z menu po lewej stronie");
  }
}

void Okno::Usun() {
  const std::string nazwa = Wybrany(*aBrowse_[aktywnaLista() - 1]);
  switch (static_cast<Lista>(aktywnaLista())) {
    case Lista::Uzytkownicy:
      return Usuniecie("EdycjaUzytkownika", "usun", nazwa);
    case Lista::Grupy:
      return Usuniecie("EdycjaGrupy", "Usun", nazwa);
    case Lista::Zadania:
      return Niepowodzenie("Nie można usunąć zadania");
    case Lista::DziennikZdarzen:
      return Niepowodzenie("Nie można usunąć zdarzenia");
    case Lista::Ustawienia:
      return Niepowodzenie("Nie można usunąć ustawienia");
  }
}

Okno::~Okno() {
  SkrotyKlawiszowe::usun(platform::KlawiszF(1));
  SkrotyKlawiszowe::usun(platform::KlawiszCtrlShift('P'));
  if (gOkno == this) gOkno = nullptr;
}

bool Okno::WznowWatki() {
  // Each run only posts: the update and the refresh run in the GUI thread, on the window then open.
  aThread_.clear();
  aThread_.push_back(std::make_unique<Watek>(100, [] {
    FrontEnd::post([] {
      if (Okno* okno = Okno::GOkno()) okno->AktualizujStanSerwera();
    });
  }));
  aThread_.push_back(std::make_unique<Watek>(1000, [] {
    FrontEnd::post([] {
      if (Okno* okno = Okno::GOkno()) okno->Odswiez();
    });
  }));
  USTAWIENIASERWERAS::PozostawPlikOtwarty = true;
  return true;
}

bool Okno::WstrzymajWatki() {
  KontekstZbioru wybrany;
  for (auto& watek : aThread_) {
    watek->wyczyscInterwal();
    if (!watek->czekaj(1000)) {
      WznowWatki();
      Niepowodzenie("Nie można wstrzymać wątków. Wystąpił problem w trakcie synchronizacji wątku");
      return false;
    }
  }
  aThread_.clear();
  ZamknijPliki();
  USTAWIENIASERWERAS::Zakoncz();
  USTAWIENIASERWERAS::PozostawPlikOtwarty = false;
  return true;
}

Okno* Okno::GOkno() { return gOkno; }

POLETEKSTOWE& Okno::wiersz(int y, const char* napis) {
  auto& area = drawingArea();
  area.add<Napis>(Point{10, y}, napis);
  auto& pole = area.add<POLETEKSTOWE>(Point{120, y}, Size{370, 20});
  pole.create(0);
  pole.disable();
  return pole;
}

void Okno::AktualizujStanSerwera() {
  if (lTrybAdministracyjny) return;
  KontekstZbioru wybrany;  // the caller's area comes back whatever happens here
  std::string instancja = USTAWIENIASERWERAS::pobierz("NAZWA INSTANCJI");
  const std::string uslugaSerwera = KontrolerSerwera::nazwaUslugi(instancja);
  if (!cNazwa_.empty()) {
    if (Upper(instancja) == "TQ") instancja.clear();
    oNazwa_->UstawDana(instancja.empty() ? cNazwa_ : cNazwa_ + "\\" + instancja);
  }
  if (!nSerwer_ && oStan_->PobierzDana().toText() != kNieokreslony) {
    nSerwer_.emplace();
    if (nSerwer_->otworz("SERWER", 1, 0)) {
      nSerwer_->przywroc();
    } else {
      nSerwer_.reset();
      oStan_->UstawDana(std::string(kNieokreslony));
    }
  }
  if (nSerwer_) {
    nSerwer_->wybierz();
    const bool nas = USTAWIENIASERWERAS::szukaj("NAS") && AllTrim(FieldC(s::WARTOSC)) == "T";
    std::string stan = kWylaczony;
    if (USTAWIENIASERWERAS::szukaj("STAN")) {
      // The running server keeps its row locked: a row the console can lock was left by one that ended.
      if (!nas && RecLock()) {
        FieldPut(s::WARTOSC, std::string());
        RecUnlock();
      }
      const std::string wartosc = AllTrim(FieldC(s::WARTOSC));
      if (!wartosc.empty()) stan = wartosc;
    }
    lNAS = nas;
    oStan_->UstawDana(nas ? stan + " (NAS)" : stan);
    nSerwer_->przywroc();
  }
  const UstawieniaSystemu system = UstawieniaSystemu::wczytaj();
  oStanUslugi_->UstawDana(StanUslugi(uslugaSerwera));
  if (system.sqlSkonfigurowany()) {
    KontrolerSQL::Odswiez();
    oStanUslugiSQL_->UstawDana(KontrolerSQL::Stan() + " (" + KontrolerSQL::NazwaUslugi() + ")");
  } else {
    oStanUslugiSQL_->UstawDana(std::string("USŁUGA NIE SKONFIGUROWANA"));
  }
  if (lWebZainstalowany) {
    oStanUslugiWeb_->UstawDana(KontrolerSQL::Opis(KontrolerUslug::biezacy().stan(system.uslugaWeb)) + " (" +
                               OpcjeKonsoli().webApp() + ")");
  } else {
    oStanUslugiWeb_->UstawDana(std::string("USŁUGA NIE ZAINSTALOWANA"));
  }
}

void Okno::ZamknijPliki() {
  KontekstZbioru wybrany;
  nSerwer_.reset();
}

bool Okno::jestUzytkownik() {
  KontekstZbioru zbior;
  return zbior.otworz("UZYTK") && !Eof();
}

bool Okno::EdycjaDanychFirmy() {
  std::string stan;
  {
    KontekstZbioru zbior;
    if (zbior.otworz("SERWER", 1, 0) && USTAWIENIASERWERAS::szukaj("STAN"))
      stan = AllTrim(FieldC(s::WARTOSC));
  }
  if (!stan.empty() && stan != kWylaczony) {
    Niepowodzenie(
        "Dane firmy z poziomu serwera można zmienić jedynie gdy serwer jest wyłączony. Obecny stan to \"" +
        stan + "\".");
    return false;
  }
  std::string blad;
  if (!UruchomOdlaczony(host().KatalogProgramu + "TQ", {"-e"}, &blad))
    Niepowodzenie("Nie można uruchomić programu " + host().KatalogProgramu + "TQ: " + blad);
  return true;
}

void Okno::Start() {
  if (!jestUzytkownik()) return Niepowodzenie(kBrakUzytkownika);
  if (USTAWIENIASERWERAS::pobierz("NAS") != "T") {
    KontrolerUslug::biezacy().start(KontrolerSerwera::nazwaUslugi());
    return;
  }
  std::string blad;
  if (!UruchomOdlaczony(host().KatalogProgramu + "Pellam", {"-a"}, &blad))
    Niepowodzenie("Nie można uruchomić serwera: " + blad);
}

void Okno::StartWeb() {
  if (!jestUzytkownik()) return Niepowodzenie(kBrakUzytkownika);
  KontrolerUslug::biezacy().start(UstawieniaSystemu::wczytaj().uslugaWeb);
}

void Okno::Konsola() {
  if (!jestUzytkownik()) return Niepowodzenie(kBrakUzytkownika);
  std::string blad;
  if (!UruchomOdlaczony(host().KatalogProgramu + "Pellam", {"-c"}, &blad))
    Niepowodzenie("Nie można uruchomić konsoli serwera: " + blad);
}

void Okno::Stop() {
  if (!lNAS) {
    KontrolerUslug::biezacy().stop(KontrolerSerwera::nazwaUslugi());
    return;
  }
  {
    KontekstZbioru zbior;
    // The server in NAS mode stops only on reading the state written: one not written leaves it running.
    // A table without the state row gets one: the server reads the row, not its absence.
    const bool otwarty = zbior.otworz("SERWER", 1, 0);
    const bool wiersz = otwarty && USTAWIENIASERWERAS::szukaj("STAN");
    if (!otwarty || !(wiersz ? RecLock() : RecAppend())) {
      return Niepowodzenie(
          "Nie można zatrzymać serwera: nie można zapisać jego stanu (tabela ustawień serwera jest "
          "niedostępna lub inny program zmienia ten wiersz). Spróbuj ponownie.");
    }
    if (!wiersz) FieldPut(s::NAZWA, std::string("STAN"));
    FieldPut(s::WARTOSC, std::string(kWylaczony));
    RecUnlock();
    if (USTAWIENIASERWERAS::szukaj("NAS") && RecLock()) {
      FieldPut(s::WARTOSC, std::string());
      RecUnlock();
    }
  }
  Powiadomienie("Serwer został zatrzymany");
}

void Okno::StopWeb() { KontrolerUslug::biezacy().stop(UstawieniaSystemu::wczytaj().uslugaWeb); }

void Okno::uruchomWeb() {
  // An address with a port no connection can have would only open the browser on its own error page.
  const int port = OpcjeKonsoli().httpPort;
  if (port < 1 || port > 65535)
    return Niepowodzenie("Nie można otworzyć aplikacji internetowej: port " + std::to_string(port) +
                         " zapisany w pliku Ustawienia.ini (sekcja HTTP, klucz Port) nie jest liczbą od 1 do "
                         "65535.");
  std::string blad;
  if (!UruchomOdlaczony("/usr/bin/xdg-open", {OpcjeKonsoli().webApp()}, &blad))
    Niepowodzenie("Nie można otworzyć przeglądarki: " + blad);
}

}  // namespace serwer
