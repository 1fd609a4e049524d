// The annual-settlement launcher, made by name as VorlenLauncher([year]).
#include "podstawy/owners/VorlenLauncher.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>

#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLEROZGALEZIONE.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/contractors/Znaki.h"
#include "podstawy/owners/Vorlen.h"

namespace fs = std::filesystem;

namespace podstawy {

using platform::Array;
using platform::Point;
using platform::Size;
using platform::Value;
namespace W = kolumny::WSPOLNIK;

namespace {

constexpr Size kRozmiar{600, 400};

int rodzaj(const Array& wpis) { return wpis.empty() ? 0 : static_cast<int>(wpis[0].toInt()); }

std::string tekst(const Array& wpis, size_t i) {
  return i < wpis.size() && wpis[i].isText() ? wpis[i].asText() : std::string();
}

std::string klucz(const Array& wpis) { return tekst(wpis, 1); }

Array wpisOsoby() {
  const std::string imie = platform::AllTrim(platform::FieldC(W::IMIE));
  const std::string nazwisko = platform::AllTrim(platform::FieldC(W::NAZWISKO));
  const std::string nazwa = imie + " " + nazwisko;
  return {Value(VorlenLauncher::Osoba),
          Value(nazwisko + " " + imie),
          Value(nazwa),
          Value(nazwa),
          Value(imie),
          Value(nazwisko),
          Value(platform::AllTrim(platform::FieldC(W::NIP))),
          Value(platform::AllTrim(platform::FieldC(W::PESEL)))};
}

}  // namespace

VorlenLauncher::VorlenLauncher(std::optional<int> rok)
    : OknoModalne(kRozmiar, "Vorlen " + std::to_string(rok.value_or(platform::host().RokKsiegowy))),
      nRok_(rok.value_or(platform::host().RokKsiegowy)) {
  create();
  tworzPola();
  uzupelnijPozycje();
}

void VorlenLauncher::tworzPola() {
  auto& obszar = drawingArea();
  oLista_ = &obszar.add<platform::POLEROZGALEZIONE>(Point{10, 45},
                                                    Size{kRozmiar.width - 20, kRozmiar.height - 10 - 45});
  oLista_->itemMarked = [this] { uaktualnijPrzyciski(); };
  oLista_->itemSelected = [this] { uruchom(); };
  oLista_->create();
  const struct {
    const char* napis;
    int ikona;
    const char* pomoc;
    int skrot;
    platform::Block akcja;
  } przyciski[] = {
      {"Otwórz", 9, "Naciśnij jeśli chcesz otworzyć wybraną opcję.", 65649, [this] { uruchom(); }},
      {"Usuń", 12, "Naciśnij jeśli chcesz usunąć wybrane zeznanie.", 65655, [this] { usun(); }},
      {"Anuluj", 24, "Naciśnij jeśli chcesz zamknąć i wrócić.", 0, [this] { destroy(); }},
  };
  // One row, centred, 10 apart.
  constexpr int kSzerokosc = 100;
  int x = (kRozmiar.width - (3 * kSzerokosc + 2 * 10)) / 2;
  for (size_t i = 0; i < aPrzyciski_.size(); ++i) {
    const auto& p = przyciski[i];
    auto& przycisk =
        obszar.add<platform::PrzyciskZIkona>(Point{x, 10}, Size{kSzerokosc, 25}, p.napis, p.ikona);
    przycisk.activate = p.akcja;
    if (p.skrot != 0) przycisk.skrotKlawiszowy(p.skrot);
    przycisk.create(p.pomoc);
    aPrzyciski_[i] = &przycisk;
    x += kSzerokosc + 10;
  }
}

void VorlenLauncher::uzupelnijPozycje() {
  aPozycje_ = {Value(Array{Value(Uruchomienie)})};
  {
    platform::KontekstZbioru wspolnicy;
    if (wspolnicy.otworz("WSPOLNIK")) {
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) aPozycje_.emplace_back(wpisOsoby());
    }
  }
  for (const Value& z : Vorlen::WczytajInformacjeOZestawieniach(nRok_, true)) aPozycje_.push_back(z);
  std::stable_sort(aPozycje_.begin(), aPozycje_.end(),
                   [](const Value& a, const Value& b) { return SortPozycje(a.asArray(), b.asArray()); });

  oLista_->clear();
  oLista_->lAutoRozwin = true;
  std::string grupa;
  platform::POLEROZGALEZIONEITEM* galaz = nullptr;
  std::string ostatni;
  for (const Value& v : aPozycje_) {
    const Array& wpis = v.asArray();
    if (rodzaj(wpis) == Uruchomienie) {
      oLista_->addItem("Uruchom program Vorlen " + std::to_string(nRok_), v);
      grupa.clear();
      ostatni.clear();
      galaz = nullptr;
      continue;
    }
    if (klucz(wpis) != grupa) {
      const auto ilu = std::count_if(aPozycje_.begin(), aPozycje_.end(), [&wpis](const Value& w) {
        return rodzaj(w.asArray()) != Uruchomienie && klucz(w.asArray()) == klucz(wpis);
      });
      if (ilu == 1 && rodzaj(wpis) == Osoba) {
        grupa.clear();
        galaz = nullptr;
      } else {
        grupa = klucz(wpis);
        galaz = &oLista_->addItem("Dla " + tekst(wpis, 2));
      }
      ostatni.clear();
    }
    if (rodzaj(wpis) == Osoba) {
      oLista_->addItem(galaz ? "Dodaj nowe zeznanie" : "Utwórz nowe zeznanie dla " + tekst(wpis, 2), v,
                       galaz);
      ostatni.clear();
      continue;
    }
    // Of the copies of one statement the first is shown; a statement without identifier is no one's copy.
    const std::string id = tekst(wpis, Vorlen::Identyfikator);
    if (id.empty() || id != ostatni) {
      oLista_->addItem(tekst(wpis, Vorlen::Opis) + " (" + tekst(wpis, Vorlen::Modyfikacja) + ")", v, galaz);
      ostatni = id;
    }
  }
  oLista_->selectFirst();
}

void VorlenLauncher::uaktualnijPrzyciski() {
  const Value dane = oLista_->getData();
  aPrzyciski_[Usun]->setEnabled(dane.isArray() && rodzaj(dane.asArray()) == Zestawienie);
}

void VorlenLauncher::uruchom() {
  const Value dane = oLista_->getData();
  if (!dane.isArray()) return;
  const Array& wpis = dane.asArray();
  Array argumenty;
  const auto nazwany = [&argumenty](const char* nazwa, const std::string& wartosc) {
    argumenty.emplace_back(Array{Value(nazwa), Value(wartosc)});
  };
  if (rodzaj(wpis) == Osoba) {
    nazwany("tquid",
            BezPolskichZnakow(tekst(wpis, ImieOsoby) + " " + tekst(wpis, NazwiskoOsoby) + " " + utworzUID()));
    nazwany("tqwimie", tekst(wpis, ImieOsoby));
    nazwany("tqwnazwisko", tekst(wpis, NazwiskoOsoby));
    nazwany("tqwnip", tekst(wpis, NipOsoby));
    nazwany("tqwpesel", tekst(wpis, PeselOsoby));
  } else if (rodzaj(wpis) == Zestawienie) {
    argumenty.emplace_back(fs::path(tekst(wpis, Vorlen::Plik)).lexically_normal().string());
  }
  Vorlen::uruchom(nRok_, argumenty);
  destroy();
}

void VorlenLauncher::usun() {
  const Value dane = oLista_->getData();
  if (!dane.isArray() || rodzaj(dane.asArray()) != Zestawienie) return;
  if (!platform::PytanieNaCzas("Czy jesteś pewien że chcesz usunąć wybrane zestawienie?\r\nUwaga!\r\n"
                               "Usunięcie zestawienia jest nieodwracalne."))
    return;
  const std::string id = tekst(dane.asArray(), Vorlen::Identyfikator);
  std::vector<std::string> pliki;
  if (id.empty()) {
    pliki.push_back(tekst(dane.asArray(), Vorlen::Plik));
  } else {
    for (const Value& v : aPozycje_) {
      if (rodzaj(v.asArray()) == Zestawienie && tekst(v.asArray(), Vorlen::Identyfikator) == id)
        pliki.push_back(tekst(v.asArray(), Vorlen::Plik));
    }
  }
  std::string nieusuniete;
  for (const std::string& plik : pliki) {
    std::error_code blad;
    const std::string sciezka = fs::path(plik).lexically_normal().string();
    if (!fs::remove(sciezka, blad) || blad) nieusuniete += "\r\n" + sciezka;
  }
  uzupelnijPozycje();
  if (!nieusuniete.empty()) platform::Niepowodzenie("Nie usunięto plików zestawienia:" + nieusuniete);
}

bool VorlenLauncher::SortPozycje(const Array& a, const Array& b) {
  if (rodzaj(a) == Uruchomienie || rodzaj(b) == Uruchomienie) return rodzaj(a) < rodzaj(b);
  if (klucz(a) != klucz(b)) return klucz(a) < klucz(b);
  if (rodzaj(a) != rodzaj(b)) return rodzaj(a) > rodzaj(b);
  if (rodzaj(a) == Zestawienie) return Vorlen::przed(a, b);
  platform::Diagnostyka::asercja(false, "nie powinnismy tutaj trafic");
  return false;
}

std::string VorlenLauncher::utworzUID() {
  const std::time_t teraz = std::chrono::system_clock::to_time_t(platform::Clock::now());
  std::tm czas{};
  localtime_r(&teraz, &czas);
  char tekstCzasu[16] = {};
  std::strftime(tekstCzasu, sizeof tekstCzasu, "%Y%m%d%H%M%S", &czas);
  static std::mt19937 los{std::random_device{}()};
  char cyfry[8] = {};
  std::snprintf(cyfry, sizeof cyfry, "%05d", std::uniform_int_distribution<int>(0, 99999)(los));
  return std::string(tekstCzasu) + cyfry;
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("VorlenLauncher")
        .creates([](std::optional<int> rok) { return std::make_shared<VorlenLauncher>(rok); })
        .method("uruchom", &VorlenLauncher::uruchom)
        .method("usun", &VorlenLauncher::usun)
        .method("uaktualnijPrzyciski", &VorlenLauncher::uaktualnijPrzyciski)
        .classMethod("SortPozycje", &VorlenLauncher::SortPozycje)};

}  // namespace

}  // namespace podstawy
