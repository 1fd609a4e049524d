// The contractor editor: eight fields bound to KLIENT, and its two classes as the import reaches them.
#include "podstawy/contractors/EdycjaKlienta.h"

#include <memory>
#include <utility>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/EdycjaKlienta.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLETEKSTOWE.h"

namespace podstawy {

using platform::Point;
using platform::Size;
namespace K = kolumny::KLIENT;

EdycjaKlienta::EdycjaKlienta(std::string tytul, bool ukryty) : ukryty_(ukryty) {
  lUkryj = ukryty;
  WewnetrznyZbior = "KLIENT";
  Init(std::move(tytul), 0, 0);
  // The OK button stores through the section too.
  if (Przycisk.has(1)) Przycisk[1]->activate = [this] { zapisz(); };
  bNaOk = [this] { zapisany_ = true; };
}

void EdycjaKlienta::TworzPola() {
  Poruszanie = false;
  Rozmiar = {520, 300};
  Pole.resize(kNip);
  auto& area = drawingArea();
  struct Opis {
    int pole;
    const char* napis;
    const platform::Column* kolumna;
    int szerokosc;
  };
  const Opis pola[] = {{kNazwaSkr, "Nazwa skrócona", &K::NAZWA_SKR, 160},
                       {kNazwaPel, "Nazwa pełna", &K::NAZWA_PEL, 360},
                       {kKraj, "Kraj", &K::KRAJ, 200},
                       {kAdres, "Ulica i numer", &K::ADRES, 360},
                       {kKod, "Kod pocztowy", &K::KOD, 80},
                       {kMiasto, "Miejscowość", &K::MIASTO, 250},
                       {kNipKod, "Kod kraju NIP", &K::NIP_KOD, 30},
                       {kNip, "NIP", &K::NIP, 160}};
  int y = 250;
  for (const Opis& o : pola) {
    area.add<platform::Napis>(Point{10, y}, o.napis);
    auto& pole = area.add<platform::POLETEKSTOWE>(Point{130, y}, Size{o.szerokosc, 20},
                                                  platform::XdlLength("KLIENT", o.kolumna->name()));
    pole.create();
    Pole[o.pole] = &pole;
    powiaz(pole, *o.kolumna);
    y -= 28;
  }
  Pole[kNazwaSkr]->wymagane();
  PierwszePole = kNazwaSkr;
}

bool EdycjaKlienta::PolaWypelnione() {
  const auto tekst = [this](int pole) { return platform::AllTrim(Pole[pole]->PobierzDana().toText()); };
  const std::string skrot = tekst(kNazwaSkr);
  if (skrot.empty())
    return NieprawidlowePole("Pole nazwy skróconej kontrahenta nie zostało wypełnione", kNazwaSkr);
  if (platform::XqlExists("FROM KLIENT WHERE NAZWA_SKR={1}", {skrot}))
    return NieprawidlowePole("Kontrahent o nazwie skróconej " + skrot + " już istnieje w kartotece",
                             kNazwaSkr);
  const std::string kod = tekst(kNipKod);
  if (!kod.empty() && (platform::Utf8Length(kod) != 2 || platform::Upper(kod) != kod))
    return NieprawidlowePole("Kod kraju numeru NIP musi składać się z dwóch wielkich liter", kNipKod);
  return true;
}

void EdycjaKlienta::ustaw(int pole, const std::string& t) { Pole[pole]->UstawDana(platform::AllTrim(t)); }
void EdycjaKlienta::ustawNazweSkrocona(const std::string& t) { ustaw(kNazwaSkr, t); }
void EdycjaKlienta::ustawNazwePelna(const std::string& t) { ustaw(kNazwaPel, t); }
void EdycjaKlienta::ustawKraj(const std::string& t) { ustaw(kKraj, t); }
void EdycjaKlienta::ustawAdres(const std::string& t) { ustaw(kAdres, t); }
void EdycjaKlienta::ustawKod(const std::string& t) { ustaw(kKod, t); }
void EdycjaKlienta::ustawMiejscowosc(const std::string& t) { ustaw(kMiasto, t); }
void EdycjaKlienta::ustawNip(const std::string& nip, const std::string& kodKraju) {
  ustaw(kNip, nip);
  ustaw(kNipKod, kodKraju);
}

bool EdycjaKlienta::zapisz() {
  const platform::WSekcjiSieciowej sekcja(platform::ports::EdycjaKlienta::sekcja);
  return sekcja && Ok();
}

bool EdycjaKlienta::wykonaj() {
  zapisany_ = false;
  setModal(true);
  show();
  return zapisany_;
}

namespace {

namespace ek = platform::ports::EdycjaKlienta;

template <class Def>
Def setters(Def def) {
  return std::move(def)
      .method(ek::ustawNazweSkrocona, &EdycjaKlienta::ustawNazweSkrocona)
      .method(ek::ustawNazwePelna, &EdycjaKlienta::ustawNazwePelna)
      .method(ek::ustawKraj, &EdycjaKlienta::ustawKraj)
      .method(ek::ustawAdres, &EdycjaKlienta::ustawAdres)
      .method(ek::ustawKod, &EdycjaKlienta::ustawKod)
      .method(ek::ustawMiejscowosc, &EdycjaKlienta::ustawMiejscowosc)
      .method(ek::ustawNip, &EdycjaKlienta::ustawNip);
}

const platform::ClassRegistrar kOkno{
    setters(platform::ClassDef(std::string(ek::klasa)))
        .creates(ek::nowy,
                 [](const std::string& tytul) -> std::shared_ptr<platform::Object> {
                   return std::make_shared<EdycjaKlienta>(tytul);
                 })
        .method(ek::wykonaj, &EdycjaKlienta::wykonaj)};

const platform::ClassRegistrar kUkryty{
    setters(platform::ClassDef(std::string(ek::klasaDyskretna)))
        .creates(ek::nowyDyskretny,
                 []() -> std::shared_ptr<platform::Object> {
                   return std::make_shared<EdycjaKlienta>("Wprowadzanie nowego kontrahenta", true);
                 })
        .method(ek::ustawWprowadzKolejny, &EdycjaKlienta::ustawWprowadzKolejny)
        .method(ek::Ok, &EdycjaKlienta::zapisz)};

}  // namespace

}  // namespace podstawy
