// The mileage-log editor.
#include "ksiegi/vehicles/EdycjaEwidencjiPrzejazdow.h"

#include <memory>
#include <utility>

#include "ksiegi/vehicles/EdycjaPrzejazduDlaPotrzebVAT.h"
#include "ksiegi/vehicles/PolePojazdu.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleZwijane.h"

namespace ksiegi {

using platform::Date;
using platform::Point;
using platform::Size;
using platform::Value;
namespace k = kolumny::PRZEJAZEW;

namespace {
int rok() { return platform::host().RokKsiegowy; }
std::string tekst(const platform::Control* pole) { return platform::AllTrim(pole->PobierzDana().toText()); }
}  // namespace

EdycjaEwidencjiPrzejazdow::EdycjaEwidencjiPrzejazdow(std::string title, int workArea, long long recNo,
                                                     platform::PROSTAPRZEGLADARKA* browser) {
  Init(std::move(title), workArea, recNo, browser);
}

std::string EdycjaEwidencjiPrzejazdow::Rodzaj(int rodzaj) {
  switch (rodzaj) {
    case 0:
      return "Ewidencja przebiegu pojazdu ogólna";
    case 1:
      return "Ewidencja przebiegu pojazdu dla potrzeb VAT";
    default:
      return "Nieokreślony";
  }
}

bool EdycjaEwidencjiPrzejazdow::maPrzejazdy(const std::string& numer) {
  return platform::XqlExists("FROM PRZEJAZ WHERE ROK={1} AND NR_EW={2}", {rok(), platform::AllTrim(numer)});
}

void EdycjaEwidencjiPrzejazdow::TworzPola() {
  Pole.resize(kDataK);
  Rozmiar = {460, 260};
  Poruszanie = false;
  WewnetrznyZbior = "PRZEJAZEW";
  auto& area = drawingArea();
  area.add<platform::Napis>(Point{10, 220}, "Numer ewidencji");
  auto& numer = area.add<platform::POLETEKSTOWE>(Point{140, 220}, Size{60, 20}, 3);
  numer.create();
  numer.wymagane();
  area.add<platform::Napis>(Point{10, 190}, "Rodzaj ewidencji");
  auto& rodzaj = area.add<platform::PoleZwijane>(Point{140, 110}, Size{300, 100});
  rodzaj.addItem(Rodzaj(0), Value(0));
  rodzaj.addItem(Rodzaj(1), Value(1));
  rodzaj.create();
  rodzaj.UstawDana(Value(0));
  rodzaj.itemSelected = [this] { zmianaRodzajuEwidencji(); };
  area.add<platform::Napis>(Point{10, 160}, "Pojazd");
  auto& pojazd = area.add<PolePojazdu>(Point{140, 160}, Size{150, 20});
  pojazd.create();
  pojazd.wymagane();
  area.add<platform::Napis>(Point{10, 130}, "Data rozpoczęcia");
  auto& dataS = area.add<platform::POLEDATY>(Point{140, 130});
  dataS.create();
  area.add<platform::Napis>(Point{10, 107}, "Stan licznika");
  area.add<platform::Napis>(Point{10, 94}, "na dzień rozpoczęcia");
  auto& licznik = area.add<platform::POLEZLOTOWKI>(Point{140, 100}, Size{100, 20}, "km");
  licznik.Ustaw(7, 2, false);
  licznik.create();
  licznik.wymagane();
  auto& zakonczona = area.add<platform::POLEZAZNACZENIA>(Point{10, 70}, "Ewidencja zakończona");
  zakonczona.create();
  zakonczona.selected = [this] { zmianaEwidencjaZakonczona(); };
  area.add<platform::Napis>(Point{10, 40}, "Data zakończenia");
  auto& dataK = area.add<platform::POLEDATY>(Point{140, 40});
  dataK.create();
  dataK.disable();
  Pole[kNumer] = &numer;
  Pole[kRodzaj] = &rodzaj;
  Pole[kPojazd] = &pojazd;
  Pole[kDataS] = &dataS;
  Pole[kLicznikS] = &licznik;
  Pole[kZakonczona] = &zakonczona;
  Pole[kDataK] = &dataK;
  const platform::Przeliczenie przytnij{{}, {}, true};
  powiaz(numer, k::NR_EW, przytnij);
  powiaz(rodzaj, k::RODZAJ);
  powiaz(pojazd, k::NUMER_REJ, przytnij);
  powiaz(dataS, k::DATA_S);
  powiaz(licznik, k::LICZNIK_S);
  powiaz(zakonczona, k::ZAKONCZ);
  powiaz(dataK, k::DATA_K);
  zmianaRodzajuEwidencji();
}

void EdycjaEwidencjiPrzejazdow::WypelnijPola() {
  platform::Wybierz(WorkSpace);
  if (Rekord == 0) return;
  wypelnijPowiazane();
  numerWczytany_ = tekst(Pole[kNumer]);
  if (maPrzejazdy(numerWczytany_)) {
    // The trips carry the number: it stays, as do the kind and the start their readings run from.
    Pole[kNumer]->disable();
    Pole[kRodzaj]->disable();
    Pole[kDataS]->disable();
  }
  zmianaRodzajuEwidencji();
  zmianaEwidencjaZakonczona();
}

void EdycjaEwidencjiPrzejazdow::zmianaRodzajuEwidencji() {
  Pole[kLicznikS]->setEnabled(Pole[kRodzaj]->PobierzDana().toInt() == 1);
}

void EdycjaEwidencjiPrzejazdow::zmianaEwidencjaZakonczona() {
  Pole[kDataK]->setEnabled(Pole[kZakonczona]->PobierzDana().toLogical());
}

void EdycjaEwidencjiPrzejazdow::wymus(const std::string& numerRejestracyjny) {
  Pole[kRodzaj]->UstawDana(Value(0));
  Pole[kRodzaj]->disable();
  Pole[kPojazd]->UstawDana(Value(numerRejestracyjny));
  Pole[kPojazd]->disable();
  Pole[kDataS]->UstawDana(Value(platform::PierwszyDzienRoku(rok())));
  Pole[kDataS]->disable();
  zmianaRodzajuEwidencji();
}

bool EdycjaEwidencjiPrzejazdow::PolaWypelnione() {
  const std::string numer = tekst(Pole[kNumer]);
  if (numer.empty()) return NieprawidlowePole("Pole numeru ewidencji nie zostało wypełnione", kNumer);
  if (numer != numerWczytany_ &&
      platform::XqlExists("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {rok(), numer}))
    return NieprawidlowePole("Ewidencja o numerze " + numer + " już istnieje", kNumer);
  if (tekst(Pole[kPojazd]).empty()) return NieprawidlowePole("Pole pojazdu nie zostało wypełnione", kPojazd);
  if (Pole[kLicznikS]->isEnabled() && Pole[kLicznikS]->PobierzDana().toNumber().isZero())
    return NieprawidlowePole("Pole stanu licznika na dzień rozpoczęcia ewidencji nie zostało wypełnione",
                             kLicznikS);
  const Date dataK = Pole[kDataK]->PobierzDana().toDate();
  if (Pole[kZakonczona]->PobierzDana().toLogical() && dataK < Pole[kDataS]->PobierzDana().toDate())
    return NieprawidlowePole("Data zakończenia ewidencji nie może być wcześniejsza niż data jej rozpoczęcia",
                             kDataK);
  return true;
}

bool EdycjaEwidencjiPrzejazdow::ZapiszZmiany() {
  platform::Wybierz(WorkSpace);
  // Held to the save's end: a log another station saves meanwhile is committed before this check, and
  // two saving one number at once cannot both pass it.
  if (!trzymajSekcjeDoKoncaZapisu(kSekcja)) {
    platform::Niepowodzenie(
        "Nie można teraz nadać numeru ewidencji przejazdów: spróbuj zapisać ją ponownie.");
    return false;
  }
  if (!OknoEdycji::ZapiszZmiany()) return false;
  zapisany_ = tekst(Pole[kNumer]);
  platform::KontekstZbioru q;
  int ile = 0;
  if (q.zapytanie("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {rok(), zapisany_})) {
    while (q.nastepny()) ++ile;
  }
  q.zamknij();
  if (ile > 1) {
    opuscSekcjeZapisu();  // before the message, which waits on the user
    return NieprawidlowePole("Ewidencja o numerze " + zapisany_ + " już istnieje", kNumer);
  }
  return EdycjaPrzejazduDlaPotrzebVAT::przelicz(zapisany_);
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EdycjaEwidencjiPrzejazdow")
        .creates([](const std::optional<std::string>& tytul) -> std::shared_ptr<platform::Object> {
          auto okno =
              std::make_shared<EdycjaEwidencjiPrzejazdow>(tytul.value_or("Nowa ewidencja przejazdów"));
          if (okno->isDestroyed()) return nullptr;
          return okno;
        })
        .classMethod("Rodzaj", &EdycjaEwidencjiPrzejazdow::Rodzaj)};
}  // namespace

}  // namespace ksiegi
