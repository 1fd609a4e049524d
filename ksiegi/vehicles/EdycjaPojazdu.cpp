// The vehicle editor.
#include "ksiegi/vehicles/EdycjaPojazdu.h"

#include <memory>
#include <utility>

#include "ksiegi/vehicles/PolePojazdu.h"
#include "ksiegi/vehicles/dictionary/POJAZD.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleZwijane.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;
namespace k = kolumny::POJAZD;

EdycjaPojazdu::EdycjaPojazdu(std::string title, int workArea, long long recNo,
                             platform::PROSTAPRZEGLADARKA* browser) {
  Init(std::move(title), workArea, recNo, browser);
}

std::string EdycjaPojazdu::nazwaRodzaju(int rodzaj) {
  switch (rodzaj) {
    case 1:
      return "Samochód o pojemności do 900 cm³";
    case 2:
      return "Samochód o pojemności powyżej 900 cm³";
    case 3:
      return "Motocykl";
    case 4:
      return "Motorower";
    default:
      return "Nieokreślony";
  }
}

void EdycjaPojazdu::TworzPola() {
  Pole.resize(kBezKupP);
  Rozmiar = {460, 200};
  Poruszanie = false;
  WewnetrznyZbior = "POJAZD";
  auto& area = drawingArea();
  area.add<platform::Napis>(Point{10, 160}, "Numer rejestracyjny");
  auto& numer = area.add<platform::POLETEKSTOWE>(Point{150, 160}, Size{150, 20}, 15);
  numer.create();
  numer.wymagane();
  area.add<platform::Napis>(Point{10, 130}, "Nazwa");
  auto& nazwa = area.add<platform::POLETEKSTOWE>(Point{150, 130}, Size{290, 20}, 50);
  nazwa.create();
  area.add<platform::Napis>(Point{10, 100}, "Rodzaj pojazdu");
  auto& rodzaj = area.add<platform::PoleZwijane>(Point{150, 0}, Size{290, 120});
  for (int r = 1; r <= 4; ++r) rodzaj.addItem(nazwaRodzaju(r), Value(r));
  rodzaj.create();
  rodzaj.UstawDana(Value(2));
  area.add<platform::Napis>(Point{10, 70}, "Kierowca");
  auto& kierowca = area.add<platform::POLETEKSTOWE>(Point{150, 70}, Size{290, 20}, 50);
  kierowca.create();
  area.add<platform::Napis>(Point{10, 40}, "Nie stanowi kosztu");
  auto& bezKup = area.add<platform::POLEZLOTOWKI>(Point{150, 40}, Size{80, 20}, "%");
  bezKup.Ustaw(3, 2, false);
  bezKup.create();
  Pole[kNumer] = &numer;
  Pole[kNazwa] = &nazwa;
  Pole[kRodzaj] = &rodzaj;
  Pole[kKierowca] = &kierowca;
  Pole[kBezKupP] = &bezKup;
  const platform::Przeliczenie przytnij{{}, {}, true};
  powiaz(numer, k::NUMER_REJ, przytnij);
  powiaz(nazwa, k::NAZWA, przytnij);
  powiaz(rodzaj, k::RODZAJ);
  powiaz(kierowca, k::KIEROWCA, przytnij);
  powiaz(bezKup, k::BEZKUP_P);
}

void EdycjaPojazdu::WypelnijPola() {
  wypelnijPowiazane();
  numerWczytany_ = platform::AllTrim(Pole[kNumer]->PobierzDana().toText());
}

bool EdycjaPojazdu::PolaWypelnione() {
  const std::string numer = platform::AllTrim(Pole[kNumer]->PobierzDana().toText());
  if (numer.empty()) return NieprawidlowePole("Pole numeru rejestracyjnego nie zostało wypełnione", kNumer);
  if (numer != numerWczytany_ && platform::XqlExists("FROM POJAZD WHERE NUMER_REJ={1}", {numer}))
    return NieprawidlowePole("Pojazd o numerze rejestracyjnym " + numer + " już istnieje", kNumer);
  // The year's documents and logs name the vehicle by its number: renumbered, they would name none.
  if (!numerWczytany_.empty() && numer != numerWczytany_) {
    if (const std::string powod = PolePojazdu::Uzycie(numerWczytany_); !powod.empty())
      return NieprawidlowePole("Nie można zmienić numeru rejestracyjnego pojazdu " + numerWczytany_ +
                                   ", ponieważ " + powod + ". Pojazd o nowym numerze dodaj jako nowy.",
                               kNumer);
  }
  const int rodzaj = static_cast<int>(Pole[kRodzaj]->PobierzDana().toInt());
  if (rodzaj < 1 || rodzaj > 4) return NieprawidlowePole("Wybierz rodzaj pojazdu", kRodzaj);
  const platform::Decimal bezKup = Pole[kBezKupP]->PobierzDana().toNumber();
  if (bezKup < platform::Decimal() || platform::Decimal(100) < bezKup)
    return NieprawidlowePole("Część kosztów, która nie stanowi kosztu, musi mieścić się od 0 do 100%",
                             kBezKupP);
  return true;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EdycjaPojazdu")
        .creates([](const std::optional<std::string>& tytul) -> std::shared_ptr<platform::Object> {
          auto okno = std::make_shared<EdycjaPojazdu>(tytul.value_or("Nowy pojazd"));
          if (okno->isDestroyed()) return nullptr;
          return okno;
        })};
}  // namespace

}  // namespace ksiegi
