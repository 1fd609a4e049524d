// The equipment register's item editor.
#include "ksiegi/side-registers/EdycjaWyposazenia.h"

#include <memory>
#include <optional>
#include <utility>

#include "ksiegi/side-registers/dictionary/WYPOSAZ.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZLOTOWKI.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;
namespace k = kolumny::WYPOSAZ;

EdycjaWyposazenia::EdycjaWyposazenia(std::string title, int workArea, long long recNo,
                                     platform::PROSTAPRZEGLADARKA* browser) {
  Init(std::move(title), workArea, recNo, browser);
}

bool EdycjaWyposazenia::zlikwidowane() const {
  return !platform::Eof() && !platform::FieldD(k::DATA_LIK).isEmpty();
}

void EdycjaWyposazenia::TworzPola() {
  KluczPowtarzalny = true;
  Poruszanie = false;
  Rozmiar = {450, 280};
  Pole.resize(kPrzyczyna);
  auto& area = drawingArea();
  const auto napis = [&](int y, const char* tekst) { area.add<platform::Napis>(Point{10, y}, tekst); };
  const auto tekstowe = [&](int y, int szerokosc, int limit) -> platform::Field& {
    return area.add<platform::POLETEKSTOWE>(Point{130, y}, Size{szerokosc, 20}, limit);
  };
  napis(220, "Data nabycia");
  auto& dataNabycia = area.add<platform::POLEDATY>(Point{130, 220});
  napis(190, "Numer dokumentu");
  auto& numer = tekstowe(190, 300, 50);
  napis(160, "Nazwa wyposażenia");
  auto& nazwa = tekstowe(160, 300, 50);
  napis(130, "Wartość początkowa");
  auto& wartosc = area.add<platform::POLEZLOTOWKI>(Point{130, 130}, Size{100, 20});
  napis(100, "Numer pozycji PKPiR");
  auto& pozycja = tekstowe(100, 120, 30);
  napis(70, "Data likwidacji");
  auto& dataLikwidacji = area.add<platform::POLEDATY>(Point{130, 70});
  napis(40, "Przyczyna likwidacji");
  napis(25, "lub zbycia");
  auto& przyczyna = tekstowe(40, 300, 50);
  const std::pair<platform::Field*, int> pola[] = {
      {&dataNabycia, 108}, {&numer, 109},          {&nazwa, 110},    {&wartosc, 111},
      {&pozycja, 1185},    {&dataLikwidacji, 112}, {&przyczyna, 113}};
  for (int n = kDataNabycia; n <= kPrzyczyna; ++n) {
    pola[n - 1].first->create(pola[n - 1].second);
    Pole[n] = pola[n - 1].first;
  }
  numer.wymagane();
  nazwa.wymagane();
  powiaz(dataNabycia, k::DATA_ZAK);
  powiaz(numer, k::NUMER);
  powiaz(nazwa, k::NAZWA);
  powiaz(wartosc, k::CENA);
  powiaz(pozycja, k::PKPR);
  // The disposal is the disposal editor's: here it is compared and written only for an item the row,
  // as stored when it is saved, already shows disposed.
  powiaz(platform::PowiazanieWlasne{[] {},
                                    [this] {
                                      return zlikwidowane() &&
                                             (platform::FieldD(k::DATA_LIK) !=
                                                  Pole[kDataLikwidacji]->PobierzDana().toDate() ||
                                              platform::RTrim(platform::FieldC(k::POWOD)) !=
                                                  platform::RTrim(Pole[kPrzyczyna]->PobierzDana().toText()));
                                    },
                                    [this] {
                                      if (!zlikwidowane()) return;
                                      platform::FieldPut(k::DATA_LIK, Pole[kDataLikwidacji]->PobierzDana());
                                      platform::FieldPut(k::POWOD, Pole[kPrzyczyna]->PobierzDana());
                                    }});
  // A new item is entered in use: the base loads no row for it.
  if (Rekord == 0) {
    dataLikwidacji.disable();
    przyczyna.disable();
  }
}

void EdycjaWyposazenia::WypelnijPola() {
  if (zlikwidowane()) {
    Pole[kPrzyczyna]->wymagane();
  } else {
    Pole[kDataLikwidacji]->disable();
    Pole[kPrzyczyna]->disable();
  }
  wypelnijPowiazane();
  Pole[kDataLikwidacji]->UstawDana(platform::FieldGet(k::DATA_LIK));
  Pole[kPrzyczyna]->UstawDana(platform::FieldGet(k::POWOD));
}

void EdycjaWyposazenia::show() {
  // A copy is made new only after the source row was loaded: it is entered in use, as a new item is,
  // so the source's disposal, which it would not keep, is not offered.
  if (Rekord == 0) {
    for (const int pole : {kDataLikwidacji, kPrzyczyna}) {
      Pole[pole]->UstawDana(pole == kDataLikwidacji ? Value(platform::Date()) : Value(std::string()));
      Pole[pole]->disable();
    }
  }
  OknoEdycji::show();
}

bool EdycjaWyposazenia::PolaWypelnione() {
  const auto pusty = [this](int pole) {
    return platform::AllTrim(Pole[pole]->PobierzDana().toText()).empty();
  };
  if (pusty(kNumer))
    return NieprawidlowePole("Pole numeru dokumentu wyposażenia nie zostało wypełnione", kNumer);
  if (pusty(kNazwa)) return NieprawidlowePole("Pole nazwy wyposażenia nie zostało wypełnione", kNazwa);
  const platform::Decimal wartosc = Pole[kWartosc]->PobierzDana().toNumber();
  if (wartosc < platform::Decimal(kProgWartosci) && !platform::host().Ryczalt &&
      !platform::Pytanie(
          "Zgodnie z §4 Rozporządzenia MF w sprawie prowadzenia Podatkowej Księgi Przychodów i Rozchodów \""
          "Ewidencją wyposażenia obejmuje się wyposażenie, którego wartość początkowa, w rozumieniu "
          "odrębnych "
          "przepisów przekracza 1500 zł.\". Wprowadzona wartość początkowa wprowadzanego wyposażenia "
          "wynosi " +
          platform::StrTrim(wartosc) + " zł. Czy jesteś pewien, że chcesz wprowadzić to wyposażenie?"))
    return false;
  // An empty date is earlier than any set one, but not than an empty acquisition date: cleared there, it
  // would put the item back in use.
  const platform::Date likwidacja = Pole[kDataLikwidacji]->PobierzDana().toDate();
  const platform::Date nabycie = Pole[kDataNabycia]->PobierzDana().toDate();
  if (Pole[kDataLikwidacji]->isEnabled() && likwidacja.isEmpty() && nabycie.isEmpty())
    return NieprawidlowePole(kBrakDatyLikwidacji, kDataLikwidacji);
  if (Pole[kDataLikwidacji]->isEnabled() && likwidacja < nabycie)
    return NieprawidlowePole(kDataLikwidacjiPrzedZakupem, kDataLikwidacji);
  if (Pole[kPrzyczyna]->isEnabled() && pusty(kPrzyczyna))
    return NieprawidlowePole(kBrakPrzyczynyLikwidacji, kPrzyczyna);
  return true;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EdycjaWyposazenia")
        .creates([](std::optional<std::string> tytul, std::optional<int> obszar,
                    std::optional<long long> rekord) -> std::shared_ptr<platform::Object> {
          return std::make_shared<EdycjaWyposazenia>(std::move(tytul).value_or(""), obszar.value_or(0),
                                                     rekord.value_or(0), nullptr);
        })};
}  // namespace

}  // namespace ksiegi
