// The user editor.
#include "serwer/EdycjaUzytkownika.h"

#include "dorv/client/DorvCertyfikaty.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/UZYTK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HasloUzytkownika.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLECERTYFIKATU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PolePrzegladarki.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/XbpStaticScalable.h"

namespace serwer {

using platform::AllTrim;
using platform::Point;
using platform::Size;
using platform::Value;
namespace u = kolumny::UZYTK;

namespace {

const platform::ClassRegistrar kRejestracja{platform::ClassDef("EdycjaUzytkownika")
                                                .creates([](const std::optional<std::string>& nazwa) {
                                                  return std::make_shared<EdycjaUzytkownika>(nazwa);
                                                })
                                                .classMethod("usun", &EdycjaUzytkownika::usun)
                                                .method("Zapisz", &EdycjaUzytkownika::Zapisz)
                                                .method("Anuluj", &EdycjaUzytkownika::Anuluj)};

constexpr EdycjaUprawnien::Odmiana kOdmiana{"Użytkownik", "został usunięty", "zmieniany"};

}  // namespace

EdycjaUzytkownika::EdycjaUzytkownika(const std::optional<std::string>& nazwa)
    : EdycjaUprawnien(NadawajUprawnienia() ? Size{790, 930} : Size{700, 440},
                      AllTrim(nazwa.value_or("")).empty() ? "Nowy użytkownik" : "Edycja użytkownika"),
      cUzytkownik(Nazwa(nazwa.value_or(""))) {
  cPlik = "KUZYTKOWNIKOW";
  const bool uprawnienia = NadawajUprawnienia();
  oStatic = &drawingArea().add<platform::XbpStaticScalable>(Point{}, Size{700, uprawnienia ? 415 : 385});
  auto& p = *oStatic;
  const int gora = uprawnienia ? 390 : 360;
  const auto y = [gora](int wiersz) { return gora - 30 * (wiersz - 1); };
  const auto tekst = [&](PoleUzytkownika slot, int wiersz, bool prawa, const char* napis, int szerokosc,
                         int dlugosc) {
    p.add<platform::Napis>(Point{prawa ? 360 : 10, y(wiersz)}, napis);
    auto& pole =
        p.add<platform::POLETEKSTOWE>(Point{prawa ? 440 : 100, y(wiersz)}, Size{szerokosc, 20}, dlugosc);
    pole.create();
    aPole[slot] = &pole;
    return &pole;
  };
  tekst(kNazwa, 1, false, "Nazwa", 250, kSzerokoscNazwy)->wymagane();
  if (!AllTrim(cUzytkownik).empty()) aPole[kNazwa]->disable();
  tekst(kHaslo, 1, true, "Hasło", 250, kSzerokoscNazwy)->unReadable = true;
  p.add<platform::Napis>(Point{10, y(2)}, "Grupa");
  auto& grupa = p.add<platform::PolePrzegladarki>(Point{100, y(2)}, Size{230, 20});
  grupa.plik = "GRUPA";
  grupa.pola = {"GRUPA"};
  grupa.opis = {"Grupa"};
  grupa.dlugosc = {kSzerokoscNazwy};
  grupa.Rekord = {Value("")};
  grupa.create();
  aPole[kGrupa] = &grupa;
  tekst(kImie, 3, false, "Imię", 250, 40);
  tekst(kNazwisko, 3, true, "Nazwisko", 250, 40);
  const struct {
    int wiersz;
    const char* naglowek;
  } sekcje[] = {{4, "Certyfikat uwierzytelnienia"}, {9, "Certyfikat offline"}};
  for (const auto& s : sekcje) p.add<platform::Napis>(Point{10, y(s.wiersz)}, s.naglowek);
  for (size_t i = 0; i < 4; ++i) {
    const bool klucz = i % 2 == 1;
    const int wiersz = 5 + static_cast<int>(i) * 2 + (i >= 2 ? 1 : 0);
    p.add<platform::Napis>(Point{10, y(wiersz)}, klucz ? "Klucz prywatny" : "Certyfikat");
    auto& pole = p.add<platform::POLECERTYFIKATU>(Point{100, y(wiersz)}, Size{550, 20},
                                                  klucz ? "PRIVATE KEY" : "CERTIFICATE");
    pole.create();
    aPole[kPliki[i].pole] = &pole;
    p.add<platform::Napis>(Point{100, y(wiersz + 1)},
                           klucz ? "Wybierz klucz prywatny odpowiadający certyfikatowi"
                                 : "Wybierz certyfikat publiczny używany do uwierzytelnienia");
  }
  if (uprawnienia) {
    TworzCzescUprawnien(p, Point{10, y(14)}, Point{100, y(14) - 180});
    aPole[kUprawnienia] = oDomyslne;
  }
  TworzPrzyciski([this] { Zapisz(); });
  Arrange();
  Wypelnij();
}

platform::Field* EdycjaUzytkownika::Pole(PoleUzytkownika pole) const { return aPole[pole]; }

void EdycjaUzytkownika::Arrange() {
  const Size obszar = drawingArea().currentSize();
  const Size panel = oStatic->currentSize();
  oStatic->setPos(Point{(obszar.width - panel.width) / 2, obszar.height - panel.height - 10});
  UlozListy(obszar, panel.height);
  ok_->setPos(Point{obszar.width - 210, 10});
  anuluj_->setPos(Point{obszar.width - 110, 10});
}

void EdycjaUzytkownika::Wypelnij() {
  if (AllTrim(cUzytkownik).empty()) return;
  platform::KontekstZbioru uzytkownik;
  if (!uzytkownik.zapytanie("FROM UZYTK WHERE UZYTK={1}", {platform::RTrim(cUzytkownik)})) return;
  const std::string nazwa = platform::FieldC(u::UZYTK);
  aPole[kNazwa]->UstawDana(nazwa);
  aPole[kGrupa]->UstawDana(platform::RTrim(platform::FieldC(u::GRUPA)));
  aPole[kImie]->UstawDana(platform::FieldC(u::IMIE));
  aPole[kNazwisko]->UstawDana(platform::FieldC(u::NAZWISKO));
  if (oDomyslne) oDomyslne->UstawDana(Value(PozycjaDostepu(platform::FieldC(u::DOSTEP))));
  for (const Plik& plik : kPliki)
    aPole[plik.pole]->UstawDana(dorv::DorvCertyfikaty::wczytaj(plik.rodzaj, plik.rozszerzenie, nazwa));
}

std::string EdycjaUzytkownika::SprawdzNazwe(const std::string& nazwa) {
  const std::string n = AllTrim(nazwa);
  const bool znakSterujacy = std::any_of(
      n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  if (n.find('/') != std::string::npos || n.find('\\') != std::string::npos || n.starts_with('.') ||
      znakSterujacy)
    return "Nazwa użytkownika nie może zawierać znaków „/” ani „\\”, znaków sterujących ani zaczynać się od "
           "kropki.";
  return {};
}

bool EdycjaUzytkownika::PolaWypelnione() {
  const auto odmowa = [](platform::Field* pole, const std::string& tekst) {
    platform::Niepowodzenie(tekst);
    pole->setInputFocus();
    return false;
  };
  const std::string nazwa = AllTrim(aPole[kNazwa]->PobierzDana().toText());
  if (nazwa.empty()) return odmowa(aPole[kNazwa], "Proszę wprowadzić nazwę użytkownika.");
  if (const std::string powod = SprawdzNazwe(nazwa); !powod.empty()) return odmowa(aPole[kNazwa], powod);
  if (AllTrim(cUzytkownik).empty() && aPole[kHaslo]->PobierzDana().toText().empty())
    return odmowa(aPole[kHaslo], "Hasło nie może być puste.");
  // A file chosen may have changed since: it is read again before it is stored.
  for (const Plik& plik : kPliki) {
    const auto& pole = static_cast<const platform::POLECERTYFIKATU&>(*aPole[plik.pole]);
    const std::string sciezka = pole.PobierzDana().toText();
    if (sciezka.empty() || sciezka == dorv::DorvCertyfikaty::wczytaj(plik.rodzaj, plik.rozszerzenie, nazwa))
      continue;
    if (const std::string powod = platform::POLECERTYFIKATU::SprawdzPlik(sciezka, pole.etykietaPem());
        !powod.empty())
      return odmowa(aPole[plik.pole], powod);
  }
  return true;
}

bool EdycjaUzytkownika::Zapisz() {
  if (!PolaWypelnione()) return false;
  if (!platform::Pytanie("Czy chcesz zapisać wprowadzone zmiany?")) return false;
  const bool nowy = AllTrim(cUzytkownik).empty();
  const std::string nazwa = platform::RTrim(nowy ? aPole[kNazwa]->PobierzDana().toText() : cUzytkownik);
  const std::string haslo = aPole[kHaslo]->PobierzDana().toText();
  // The slow hash is made before any row is held.
  const std::string skrot = haslo.empty() ? std::string() : platform::haslo::Skrot(haslo);
  const std::optional<std::string> dostep = DomyslnyDostep();
  const std::string grupa = platform::RTrim(aPole[kGrupa]->PobierzDana().toText());
  Wynik wynik = Wynik::Zapisano;
  bool bezGrupy = false;
  {
    // Two stations creating one name meet here: the second finds the first's row.
    platform::WSekcjiSieciowej sekcja("UZYTK");
    platform::Transakcja transakcja;
    const auto wiersze = Wiersze("UZYTK", "UZYTK", nazwa);
    // A group deleted since it was chosen: a later group of its name would grant the user its rights.
    const bool grupaJest = AllTrim(grupa).empty() || !Wiersze("GRUPA", "GRUPA", grupa).empty();
    platform::KontekstZbioru uzytkownik;
    uzytkownik.otworz("UZYTK");
    if (nowy && !wiersze.empty()) {
      wynik = Wynik::NazwaZajeta;
    } else if (!nowy && (wiersze.empty() || !platform::GoTo(wiersze.front()))) {
      wynik = Wynik::Brak;
    } else if (!grupaJest) {
      bezGrupy = true;
    } else if (nowy ? !platform::RecAppend() : !platform::RecLock()) {
      wynik = Wynik::Zablokowany;
    } else {
      if (nowy) platform::FieldPut(u::UZYTK, Value(nazwa));
      if (!skrot.empty()) platform::FieldPut(u::HASLO, Value(skrot));
      platform::FieldPut(u::GRUPA, aPole[kGrupa]->PobierzDana());
      platform::FieldPut(u::IMIE, Value(AllTrim(aPole[kImie]->PobierzDana().toText())));
      platform::FieldPut(u::NAZWISKO, Value(AllTrim(aPole[kNazwisko]->PobierzDana().toText())));
      if (dostep) platform::FieldPut(u::DOSTEP, Value(*dostep));
      platform::RecUnlock();
      if (!ZapiszUprawnienia(nazwa)) wynik = Wynik::Zablokowany;
    }
    if (wynik == Wynik::Zapisano && !bezGrupy) transakcja.commit();
  }
  if (bezGrupy) {
    platform::Niepowodzenie("Grupa „" + AllTrim(grupa) +
                            "” została usunięta na innym stanowisku. Zmiany nie zostały zapisane, wybierz "
                            "inną grupę lub pozostaw pole puste.");
    aPole[kGrupa]->setInputFocus();
    return false;
  }
  if (!Zglos(wynik, kOdmiana, nazwa)) return false;
  std::string pliki[4];
  for (size_t i = 0; i < 4; ++i) pliki[i] = aPole[kPliki[i].pole]->PobierzDana().toText();
  destroy();
  // The files follow the rows once they are written.
  for (size_t i = 0; i < 4; ++i)
    dorv::DorvCertyfikaty::zapisz(kPliki[i].rodzaj, kPliki[i].rozszerzenie, nazwa, false, pliki[i]);
  return true;
}

void EdycjaUzytkownika::usun(const std::string& nazwa) {
  const std::string szukana = platform::RTrim(nazwa);
  if (Wiersze("UZYTK", "UZYTK", szukana).empty()) return;
  if (!platform::Pytanie("Czy jesteś pewien, że chcesz usunąć użytkownika \"" + AllTrim(szukana) + "\"?"))
    return;
  bool usuniety = false;
  {
    platform::Transakcja transakcja;
    const auto wiersze = Wiersze("UZYTK", "UZYTK", szukana);
    if (!wiersze.empty() && UsunWiersze("UZYTK", wiersze) &&
        UsunWiersze("KUZYTKOWNIKOW", Wiersze("KUZYTKOWNIKOW", "UZYTK", szukana))) {
      transakcja.commit();
      usuniety = true;
    }
  }
  if (!usuniety) return platform::Niepowodzenie("Użytkownik nie może zostać teraz usunięty.");
  // A name that could lead outside the certificates' folder never had files there.
  if (SprawdzNazwe(szukana).empty()) {
    for (const Plik& plik : kPliki) dorv::DorvCertyfikaty::usun(plik.rodzaj, plik.rozszerzenie, szukana);
  }
  platform::Powiadomienie("Użytkownik \"" + AllTrim(szukana) + "\" został usunięty.");
}

}  // namespace serwer
