// The general mileage log's trip editor and the rates per kilometre.
#include "ksiegi/vehicles/EdycjaPrzejazduOgolnego.h"

#include <utility>
#include <vector>

#include "ksiegi/trips/POLECELUWYJAZDU.h"
#include "ksiegi/vehicles/POLEOPISUTRASY.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/STAWKI.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;
namespace k = kolumny::PRZEJAZ;
namespace s = kolumny::STAWKI;

EdycjaPrzejazduOgolnego::EdycjaPrzejazduOgolnego(std::string title, int workArea, long long recNo,
                                                 platform::PROSTAPRZEGLADARKA* browser) {
  Init(std::move(title), workArea, recNo, browser);
}

int EdycjaPrzejazduOgolnego::eppIMPP() {
  const auto& firma = platform::host().oFirma;
  return firma ? firma->eppIMPP : 2;
}

std::optional<EdycjaPrzejazduOgolnego::Stawki> EdycjaPrzejazduOgolnego::PobierzStawki(const Date& data) {
  std::optional<Stawki> wynik;
  Date od;
  const auto wez = [&](const Date& dzien, const Stawki& st) {
    // The latest row not after the day; of rows of one day the first.
    if (dzien.isEmpty() || data < dzien || (wynik && !(od < dzien))) return;
    od = dzien;
    wynik = st;
  };
  bool wlasne = false;
  {
    platform::KontekstZbioru t;
    if (t.otworz("STAWKI")) {
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
        wlasne = true;
        wez(platform::FieldD(s::DATA), {platform::FieldN(s::STAWKA1), platform::FieldN(s::STAWKA2),
                                        platform::FieldN(s::STAWKA3), platform::FieldN(s::STAWKA4)});
      }
    }
  }
  if (!wlasne) {
    for (const auto& wiersz : platform::XdlData("STAWKI")) {
      Date dzien;
      Stawki st{};
      for (const auto& [nazwa, wartosc] : wiersz) {
        if (nazwa == "DATA") dzien = Date::fromDtos(wartosc.toText());
        for (size_t i = 0; i < st.size(); ++i)
          if (nazwa == "STAWKA" + std::to_string(i + 1)) st[i] = wartosc.toNumber();
      }
      wez(dzien, st);
    }
  }
  if (!wynik) platform::Niepowodzenie("Brak wprowadzonych stawek obejmujących tę datę.");
  return wynik;
}

std::optional<Decimal> EdycjaPrzejazduOgolnego::stawkaRodzaju(const Stawki& stawki) const {
  if (nRodzajPojazdu < 1 || nRodzajPojazdu > 4) {
    platform::Niepowodzenie("Pojazd " + platform::AllTrim(cNumerRejestracyjny) +
                            " ma nieprawidłowy rodzaj (" + std::to_string(nRodzajPojazdu) +
                            "): popraw go w kartotece pojazdów, aby wycenić przejazd.");
    return std::nullopt;
  }
  return stawki[static_cast<size_t>(nRodzajPojazdu) - 1];
}

void EdycjaPrzejazduOgolnego::TworzPola() {
  KluczPowtarzalny = true;
  Pole.resize(kUwagi);
  Rozmiar = {620, 250};
  const bool podglad = Rekord < 0;
  if (!podglad) Poruszanie = false;
  auto& area = drawingArea();
  area.add<platform::Napis>(Point{10, 190}, "Data wyjazdu");
  auto& data = area.add<platform::POLEDATY>(Point{100, 190});
  data.create(60);
  data.wymagane();
  area.add<platform::Napis>(Point{10, 160}, "Cel wyjazdu");
  platform::Field* cel = nullptr;
  if (podglad) {
    cel = &area.add<platform::POLETEKSTOWE>(Point{100, 160}, Size{480, 20}, kDlugoscCelu);
  } else {
    auto& c = area.add<POLECELUWYJAZDU>(Point{100, 160}, Size{480, 20}, kDlugoscCelu);
    c.wymagane();
    cel = &c;
  }
  cel->create(63);
  area.add<platform::Napis>(Point{10, 130}, "Opis trasy");
  platform::Field* trasa = nullptr;
  if (podglad) {
    trasa = &area.add<platform::POLETEKSTOWE>(Point{100, 130}, Size{480, 20}, 100);
  } else {
    auto& t = area.add<POLEOPISUTRASY>(Point{100, 130}, Size{480, 20});
    t.itemSelected = [this] {
      // A route typed that the catalogue lacks keeps the distance typed.
      const Decimal odleglosc = Pole.get<POLEOPISUTRASY>(kTrasa).nOdleglosc();
      if (!odleglosc.isZero()) Pole[kOdleglosc]->UstawDana(Value(odleglosc));
      Oblicz();
    };
    t.wymagane();
    trasa = &t;
  }
  trasa->create(64);
  area.add<platform::Napis>(Point{10, 100}, "Odległość");
  auto& odleglosc = area.add<platform::POLEZLOTOWKI>(Point{100, 100}, Size{100, 20}, "km");
  odleglosc.Ustaw(5, 2, false);
  odleglosc.create(65);
  area.add<platform::Napis>(Point{10, 70}, "Wartość");
  auto& wartosc = area.add<platform::POLEZLOTOWKI>(Point{100, 70}, Size{100, 20});
  wartosc.Ustaw(9, eppIMPP(), true);
  wartosc.create(66);
  area.add<platform::Napis>(Point{10, 40}, "Uwagi");
  auto& uwagi = area.add<platform::POLETEKSTOWE>(Point{100, 40}, Size{300, 20}, 50);
  uwagi.create(346);
  Pole[kData] = &data;
  Pole[kCel] = cel;
  Pole[kTrasa] = trasa;
  Pole[kOdleglosc] = &odleglosc;
  Pole[kWartosc] = &wartosc;
  Pole[kUwagi] = &uwagi;
  if (!podglad) {
    auto& oblicz = area.add<platform::PrzyciskZIkona>(Point{155, 10}, Size{100, 25}, "Oblicz", 20);
    oblicz.activate = [this] { Oblicz(); };
    oblicz.create(205);
  }
  const platform::Przeliczenie przytnij{{}, {}, true};
  powiaz(data, k::DATA_PRZ);
  powiaz(*cel, k::CEL, przytnij);
  powiaz(*trasa, k::TRASA, przytnij);
  powiaz(odleglosc, k::ODLEGLOSC);
  powiaz(wartosc, k::WARTOSC);
  powiaz(uwagi, k::UWAGI, przytnij);
}

void EdycjaPrzejazduOgolnego::WypelnijPola() {
  if (Rekord < 0)
    for (int i = kData; i <= kUwagi; ++i)
      if (Pole[i]) Pole[i]->disable();
  if (Rekord != 0) WstawDane(false);
}

void EdycjaPrzejazduOgolnego::WstawDane(bool) {
  Pole[kData]->UstawDana(Value(platform::FieldD(k::DATA_PRZ)));
  Pole[kCel]->UstawDana(Value(platform::AllTrim(platform::FieldC(k::CEL))));
  Pole[kTrasa]->UstawDana(Value(platform::AllTrim(platform::FieldC(k::TRASA))));
  Pole[kOdleglosc]->UstawDana(Value(platform::FieldN(k::ODLEGLOSC)));
  Pole[kWartosc]->UstawDana(Value(platform::FieldN(k::WARTOSC)));
  Pole[kUwagi]->UstawDana(Value(platform::AllTrim(platform::FieldC(k::UWAGI))));
}

bool EdycjaPrzejazduOgolnego::Oblicz() {
  const std::optional<Stawki> stawki = PobierzStawki(Pole[kData]->PobierzDana().toDate());
  if (nRodzajPojazdu == 0) return false;
  const std::optional<Decimal> stawka = stawki ? stawkaRodzaju(*stawki) : std::optional<Decimal>(Decimal());
  if (!stawka) return false;
  Pole[kWartosc]->UstawDana(
      Value(platform::Zaokraglij(Pole[kOdleglosc]->PobierzDana().toNumber() * *stawka, eppIMPP())));
  return true;
}

bool EdycjaPrzejazduOgolnego::PolaWypelnione() {
  const Date data = Pole[kData]->PobierzDana().toDate();
  if (data.isEmpty() || data.year() != platform::host().RokKsiegowy)
    return NieprawidlowePole("Datę wyjazdu można wprowadzić jedynie w obecnym roku księgowym", kData);
  const auto pusty = [this](int p) { return platform::AllTrim(Pole[p]->PobierzDana().toText()).empty(); };
  if (pusty(kCel)) return NieprawidlowePole("Pole celu podróży nie zostało wypełnione", kCel);
  if (pusty(kTrasa)) return NieprawidlowePole("Pole trasy nie zostało wypełnione", kTrasa);
  if (nRodzajPojazdu < 0 || nRodzajPojazdu > 4)
    return NieprawidlowePole("Pojazd " + platform::AllTrim(cNumerRejestracyjny) +
                                 " ma nieprawidłowy rodzaj (" + std::to_string(nRodzajPojazdu) +
                                 "): popraw go w kartotece pojazdów.",
                             kData);
  return true;
}

bool EdycjaPrzejazduOgolnego::ZapiszZmiany() {
  if (Rekord < 0) return true;
  const std::optional<Stawki> stawki = PobierzStawki(Pole[kData]->PobierzDana().toDate());
  if (Pole[kWartosc]->PobierzDana().toNumber().isZero() && dynamic_cast<POLEOPISUTRASY*>(Pole[kTrasa])) {
    const Decimal trasy = Pole.get<POLEOPISUTRASY>(kTrasa).nOdleglosc();
    if (!trasy.isZero()) Pole[kOdleglosc]->UstawDana(Value(trasy));
    Oblicz();
  }
  Decimal stawka;
  if (stawki && nRodzajPojazdu >= 1 && nRodzajPojazdu <= 4)
    stawka = (*stawki)[static_cast<size_t>(nRodzajPojazdu) - 1];
  platform::Wybierz(WorkSpace);
  if (!zablokujDoZapisu()) return false;
  zapiszPowiazane();
  platform::FieldPut(k::NR_EW, Value(cNumerEwidencji));
  platform::FieldPut(k::STAWKA, Value(stawka));
  platform::RecUnlock();
  return true;
}

}  // namespace ksiegi
