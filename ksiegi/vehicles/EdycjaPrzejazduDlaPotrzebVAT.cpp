// The VAT mileage log's trip editor and the recomputation of a log's odometer readings.
#include "ksiegi/vehicles/EdycjaPrzejazduDlaPotrzebVAT.h"

#include <utility>

#include "ksiegi/trips/POLECELUWYJAZDU.h"
#include "ksiegi/vehicles/POLEOPISUTRASY.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZLOTOWKI.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;
namespace k = kolumny::PRZEJAZ;

namespace {
int rok() { return platform::host().RokKsiegowy; }
}  // namespace

EdycjaPrzejazduDlaPotrzebVAT::EdycjaPrzejazduDlaPotrzebVAT(std::string title, int workArea, long long recNo,
                                                           platform::PROSTAPRZEGLADARKA* browser) {
  Init(std::move(title), workArea, recNo, browser);
}

Decimal EdycjaPrzejazduDlaPotrzebVAT::kwota(int pole) const { return Pole[pole]->PobierzDana().toNumber(); }

void EdycjaPrzejazduDlaPotrzebVAT::TworzPola() {
  KluczPowtarzalny = true;
  dData = Date();
  Pole.resize(kUwagi);
  Rozmiar = {620, 310};
  auto& area = drawingArea();
  area.add<platform::Napis>(Point{10, 250}, "Data wyjazdu");
  auto& data = area.add<platform::POLEDATY>(Point{130, 250});
  data.create(60);
  data.wymagane();
  area.add<platform::Napis>(Point{10, 220}, "Cel wyjazdu");
  auto& cel = area.add<POLECELUWYJAZDU>(Point{130, 220}, Size{450, 20}, kDlugoscCelu);
  cel.create(63);
  cel.wymagane();
  area.add<platform::Napis>(Point{10, 190}, "Opis trasy");
  auto& trasa = area.add<POLEOPISUTRASY>(Point{130, 190}, Size{450, 20});
  trasa.create(64);
  trasa.wymagane();
  trasa.itemSelected = [this] { ZmianaOpisuTrasy(); };
  area.add<platform::Napis>(Point{10, 170}, "Stan licznika");
  area.add<platform::Napis>(Point{10, 155}, "na początek przejazdu");
  auto& poczatek = area.add<platform::POLEZLOTOWKI>(Point{130, 160}, Size{100, 20}, "km");
  poczatek.Ustaw(7, 2, false);
  poczatek.create();
  poczatek.disable();
  area.add<platform::Napis>(Point{10, 130}, "Odległość");
  auto& odleglosc = area.add<platform::POLEZLOTOWKI>(Point{130, 130}, Size{100, 20}, "km");
  odleglosc.Ustaw(5, 2, false);
  odleglosc.create(65);
  odleglosc.wymagane();
  odleglosc.bZmiana = [this](const Value&, const Value&) { ZmianaOdleglosci(); };
  area.add<platform::Napis>(Point{10, 110}, "Stan licznika");
  area.add<platform::Napis>(Point{10, 95}, "na koniec przejazdu");
  auto& koniec = area.add<platform::POLEZLOTOWKI>(Point{130, 100}, Size{100, 20}, "km");
  koniec.Ustaw(7, 2, false);
  koniec.create();
  koniec.wymagane();
  koniec.bZmiana = [this](const Value&, const Value&) { ZmianaLicznikaKoncowego(); };
  area.add<platform::Napis>(Point{10, 70}, "Kierowca");
  auto& kierowca = area.add<platform::POLETEKSTOWE>(Point{130, 70}, Size{470, 20}, 50);
  kierowca.create();
  kierowca.wymagane();
  area.add<platform::Napis>(Point{10, 40}, "Uwagi");
  auto& uwagi = area.add<platform::POLETEKSTOWE>(Point{130, 40}, Size{300, 20}, 50);
  uwagi.create(346);
  Pole[kData] = &data;
  Pole[kCel] = &cel;
  Pole[kTrasa] = &trasa;
  Pole[kLicznikPoczatkowy] = &poczatek;
  Pole[kOdleglosc] = &odleglosc;
  Pole[kLicznikKoncowy] = &koniec;
  Pole[kKierowca] = &kierowca;
  Pole[kUwagi] = &uwagi;
  const platform::Przeliczenie przytnij{{}, {}, true};
  powiaz(data, k::DATA_PRZ);
  powiaz(cel, k::CEL, przytnij);
  powiaz(trasa, k::TRASA, przytnij);
  powiaz(odleglosc, k::ODLEGLOSC);
  powiaz(koniec, k::LICZNIK_K);
  powiaz(kierowca, k::KIEROWCA, przytnij);
  powiaz(uwagi, k::UWAGI, przytnij);
  powiaz(platform::PowiazanieWlasne{[] {}, [] { return false; },
                                    [this] { platform::FieldPut(k::NR_EW, Value(cNumerEwidencji)); }});
}

void EdycjaPrzejazduDlaPotrzebVAT::WypelnijPola() {
  if (Rekord == 0) return;
  if (Rekord < 0)
    for (int i = kData; i <= kUwagi; ++i)
      if (Pole[i]) Pole[i]->disable();
  WstawDane(false);
}

void EdycjaPrzejazduDlaPotrzebVAT::WstawDane(bool klonowanie) {
  Pole[kData]->UstawDana(Value(platform::FieldD(k::DATA_PRZ)));
  Pole[kCel]->UstawDana(Value(platform::AllTrim(platform::FieldC(k::CEL))));
  Pole[kTrasa]->UstawDana(Value(platform::AllTrim(platform::FieldC(k::TRASA))));
  const Decimal odleglosc = platform::FieldN(k::ODLEGLOSC);
  Pole[kOdleglosc]->UstawDana(Value(odleglosc));
  if (klonowanie) {
    Pole[kLicznikPoczatkowy]->UstawDana(Value(LicznikPoczatkowy(cNumerEwidencji)));
    ZmianaOdleglosci();
    dData = Date();
  } else {
    const Decimal koniec = platform::FieldN(k::LICZNIK_K);
    Pole[kLicznikPoczatkowy]->UstawDana(Value(koniec - odleglosc));
    Pole[kLicznikKoncowy]->UstawDana(Value(koniec));
    dData = platform::FieldD(k::DATA_PRZ);
  }
  Pole[kKierowca]->UstawDana(Value(platform::AllTrim(platform::FieldC(k::KIEROWCA))));
  Pole[kUwagi]->UstawDana(Value(platform::AllTrim(platform::FieldC(k::UWAGI))));
}

void EdycjaPrzejazduDlaPotrzebVAT::zmienionoNumerEwidencji() {
  if (Rekord != 0) return;
  Pole[kLicznikPoczatkowy]->UstawDana(Value(LicznikPoczatkowy(cNumerEwidencji)));
  Pole[kKierowca]->UstawDana(Value(cKierowca));
}

Decimal EdycjaPrzejazduDlaPotrzebVAT::LicznikPoczatkowy(const std::string& numerEwidencji) {
  const std::string numer = platform::AllTrim(numerEwidencji);
  Decimal stan;
  {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {rok(), numer}))
      stan = platform::FieldN(kolumny::PRZEJAZEW::LICZNIK_S);
  }
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM PRZEJAZ WHERE ROK={1} AND NR_EW={2} ORDER BY DATA_PRZ DESC, ID DESC", {rok(), numer}))
    stan = platform::FieldN(k::LICZNIK_K);
  return stan;
}

void EdycjaPrzejazduDlaPotrzebVAT::ZmianaOdleglosci() {
  Pole[kLicznikKoncowy]->UstawDana(Value(kwota(kOdleglosc) + kwota(kLicznikPoczatkowy)));
}

void EdycjaPrzejazduDlaPotrzebVAT::ZmianaLicznikaKoncowego() {
  Pole[kOdleglosc]->UstawDana(Value(kwota(kLicznikKoncowy) - kwota(kLicznikPoczatkowy)));
}

void EdycjaPrzejazduDlaPotrzebVAT::ZmianaOpisuTrasy() {
  // A route typed that the catalogue lacks keeps the distance typed.
  const Decimal odleglosc = Pole.get<POLEOPISUTRASY>(kTrasa).nOdleglosc();
  if (odleglosc.isZero()) return;
  Pole[kOdleglosc]->UstawDana(Value(odleglosc));
  ZmianaOdleglosci();
}

bool EdycjaPrzejazduDlaPotrzebVAT::PolaWypelnione() {
  const Date data = Pole[kData]->PobierzDana().toDate();
  if (data.isEmpty() || data.year() != rok())
    return NieprawidlowePole("Datę wyjazdu można wprowadzić jedynie w obecnym roku księgowym", kData);
  if (dData.isEmpty() || !(data == dData)) {
    const std::string numer = platform::AllTrim(cNumerEwidencji);
    Date najpozniej;
    {
      platform::KontekstZbioru q;
      if (q.zapytanie("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {rok(), numer}))
        najpozniej = platform::FieldD(kolumny::PRZEJAZEW::DATA_S);
    }
    {
      platform::KontekstZbioru q;
      if (q.zapytanie("FROM PRZEJAZ WHERE ROK={1} AND NR_EW={2}", {rok(), numer})) {
        while (q.nastepny()) {
          const Date d = platform::FieldD(k::DATA_PRZ);
          if (najpozniej < d) najpozniej = d;
        }
      }
    }
    if (!najpozniej.isEmpty() && data < najpozniej &&
        platform::Pytanie("Wpisy do ewidencji przebiegów należy wprowadzać chronologicznie.\r\n\r\n"
                          "Zalecane jest wprowadzenie zapisu w dacie nie wcześniejszej niż " +
                          platform::FormatujDate(najpozniej, "DD.MM.RRRR") +
                          "\r\n\r\nCzy chcesz poprawić datę?")) {
      Pole[kData]->UstawDana(Value(najpozniej));
      focus(Pole[kData]);
      return false;
    }
  }
  const auto pusty = [this](int p) { return platform::AllTrim(Pole[p]->PobierzDana().toText()).empty(); };
  if (pusty(kCel)) return NieprawidlowePole("Pole celu podróży nie zostało wypełnione", kCel);
  if (pusty(kTrasa)) return NieprawidlowePole("Pole trasy nie zostało wypełnione", kTrasa);
  if (kwota(kOdleglosc).isZero())
    return NieprawidlowePole("Pole odległości nie zostało wypełnione", kOdleglosc);
  if (kwota(kLicznikKoncowy).isZero())
    return NieprawidlowePole("Pole stanu licznika nie zostało wypełnione", kLicznikKoncowy);
  // The odometer never runs back: a negative distance would lower every later reading of the log.
  if (kwota(kLicznikKoncowy) < kwota(kLicznikPoczatkowy))
    return NieprawidlowePole("Stan licznika na koniec przejazdu nie może być niższy niż na jego początek",
                             kLicznikKoncowy);
  if (pusty(kKierowca)) return NieprawidlowePole("Pole kierowcy nie zostało wypełnione", kKierowca);
  return true;
}

bool EdycjaPrzejazduDlaPotrzebVAT::ZapiszZmiany() {
  if (Rekord < 0) return true;
  if (!OknoEdycji::ZapiszZmiany()) return false;
  return przelicz(cNumerEwidencji);
}

bool EdycjaPrzejazduDlaPotrzebVAT::przelicz(const std::string& numerEwidencji) {
  const std::string numer = platform::AllTrim(numerEwidencji);
  platform::KontekstZbioru wybrany;
  platform::OknoOczekiwania czekaj("Trwa przeliczanie ewidencji przebiegu pojazdu");
  Decimal stan;
  {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {rok(), numer}))
      stan = platform::FieldN(kolumny::PRZEJAZEW::LICZNIK_S);
  }
  platform::Transakcja transakcja;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM PRZEJAZ WHERE ROK={1} AND NR_EW={2} ORDER BY DATA_PRZ, ID", {rok(), numer})) {
    while (q.nastepny()) {
      stan += platform::FieldN(k::ODLEGLOSC);
      if (platform::Zaokraglij(stan, 2) == platform::Zaokraglij(platform::FieldN(k::LICZNIK_K), 2)) continue;
      while (!platform::RecLock()) {
        if (!platform::Pytanie(
                "Przejazd z dnia " + platform::FormatujDate(platform::FieldD(k::DATA_PRZ), "DD.MM.RRRR") +
                " jest w tej chwili edytowany przez innego użytkownika.\r\nCzy spróbować ponownie?")) {
          platform::Niepowodzenie("Stany licznika ewidencji " + numer + " nie zostały przeliczone.");
          return false;
        }
      }
      platform::FieldPut(k::LICZNIK_K, Value(stan));
      platform::RecUnlock();
    }
  }
  transakcja.commit();
  return true;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EdycjaPrzejazduDlaPotrzebVAT")
        .classMethod("przelicz",
                     [](const std::string& numer) { EdycjaPrzejazduDlaPotrzebVAT::przelicz(numer); })
        .classMethod("LicznikPoczatkowy", &EdycjaPrzejazduDlaPotrzebVAT::LicznikPoczatkowy)};
}  // namespace

}  // namespace ksiegi
