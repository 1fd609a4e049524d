// The business-trip editor: its form, loading a trip, the per-diem settlement, validation and the save
// of the trip with its items.
#include "ksiegi/trips/EdycjaPodrozySluzbowej.h"

#include <tuple>
#include <vector>

#include "ksiegi/trips/DietaPodrozy.h"
#include "ksiegi/trips/Diety.h"
#include "ksiegi/trips/POLECELUWYJAZDU.h"
#include "ksiegi/trips/POLEKRAJU.h"
#include "ksiegi/trips/PodrozSluzbowa.h"
#include "ksiegi/trips/PrzegladarkaPodrozySluzbowej.h"
#include "ksiegi/trips/dictionary/PODROZ.h"
#include "ksiegi/trips/dictionary/PODROZT.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEGODZINY.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEOBROTOWE.h"
#include "platform/ui/POLEOPISU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/POLEWSPOLNIKADOWYBORU.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

using platform::Array;
using platform::Date;
using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;
namespace p = kolumny::PODROZ;
using P = PrzegladarkaPodrozySluzbowej;

namespace {

constexpr int kDlugoscCelu = 50;  // PODROZ's CEL

int liczba(const platform::Column& c) { return static_cast<int>(platform::FieldN(c).toLongLong()); }

std::string numerZajety(int numer) {
  return "Podróż służbowa o numerze " + std::to_string(numer) + " już istnieje w roku " +
         std::to_string(platform::host().RokKsiegowy);
}

// Whether another trip of the year than the row rekord carries the number.
bool zajety(int numer, long long rekord) {
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM PODROZ WHERE ROK={1} AND NUMER={2}", {platform::host().RokKsiegowy, numer}))
    return false;
  while (q.nastepny())
    if (platform::XqlRecNo() != rekord) return true;
  return false;
}

// The description of the first item whose deductible percent is not a part of its value (0 to 100).
std::optional<std::string> pozycjaPozaUdzialem(const std::vector<Value>& wiersze) {
  for (const Value& w : wiersze) {
    const Decimal procent = P::element(w, P::eProcent).toNumber();
    if (!P::opis(w).empty() && (procent < Decimal() || Decimal(100) < procent)) return P::opis(w);
  }
  return std::nullopt;
}

}  // namespace

EdycjaPodrozySluzbowej::EdycjaPodrozySluzbowej(std::string cTitle, int nWorkArea, long long nRecNo,
                                               platform::PROSTAPRZEGLADARKA* oBrowser, bool podglad)
    : lPodglad(podglad) {
  Init(std::move(cTitle), nWorkArea, podglad && nRecNo > 0 ? -nRecNo : nRecNo, oBrowser);
  // A new trip is not loaded by the base: it takes the next number and shows its settlement here.
  if (Rekord == 0 && !isDestroyed()) {
    kolejnyWolny();
    przeliczDiete();
  }
}

EdycjaPodrozySluzbowej::~EdycjaPodrozySluzbowej() = default;

void EdycjaPodrozySluzbowej::TworzPola() {
  using namespace platform;
  Pole.resize(SrodekTransportu);
  WewnetrznyZbior = "PODROZ";  // opened by the window itself when it is given no work area
  Rozmiar = {780, 600};
  PierwszePole = Numer;
  auto& area = drawingArea();
  auto etykieta = [&area](Point miejsce, const char* tekst) { area.add<Napis>(miejsce, tekst); };

  auto& drukujPrzycisk = area.add<PrzyciskZIkona>(Point{}, Size{100, 25}, "Drukuj", 4);
  drukujPrzycisk.skrotKlawiszowy(KlawiszF(5));
  drukujPrzycisk.create();
  drukujPrzycisk.setHint("Naciśnij jeśli chcesz wydrukować informacje o podróży służbowej.");
  drukujPrzycisk.activate = [this] { drukuj(); };
  Przycisk.append(&drukujPrzycisk);

  // The left frame: the trip and its destination.
  etykieta({10, 540}, "Numer");
  auto& numer = area.add<POLEOBROTOWE>(Point{110, 540}, Size{70, 20}, 1, 99999);
  numer.create(1771);
  Pole[Numer] = &numer;

  etykieta({10, 510}, "Data rozliczenia");
  auto& dataRozliczenia = area.add<POLEDATY>(Point{110, 510});
  dataRozliczenia.create(1772);
  dataRozliczenia.UstawDana(Value(Date::fromYmd(host().RokKsiegowy, host().MiesiacKsiegowy, 1)));
  Pole[DataRozliczenia] = &dataRozliczenia;

  etykieta({10, 480}, "Osoba");
  auto& osoba = area.add<POLEWSPOLNIKADOWYBORU>(Point{110, 300}, Size{250, 200});
  osoba.create(1773);
  osoba.wymagane();
  Pole[Osoba] = &osoba;

  etykieta({10, 450}, "Kraj");
  auto& kraj = area.add<POLEKRAJU>(Point{110, 270}, Size{150, 200});
  kraj.create(1774);
  kraj.wymagane();
  Pole[Kraj] = &kraj;

  etykieta({270, 450}, "Waluta");
  auto& waluta = area.add<POLEWALUTY>(Point{320, 450}, Size{50, 20});
  waluta.create(1775);
  Pole[Waluta] = &waluta;

  etykieta({10, 420}, "Dieta/dobę");
  auto& dietaNaDobe = area.add<POLEZLOTOWKI>(Point{110, 420}, Size{100, 20}, "zł       ");
  dietaNaDobe.create(1776);
  Pole[DietaNaDobe] = &dietaNaDobe;

  etykieta({220, 420}, "Kurs");
  auto& kurs = area.add<POLEKURSU>(Point{270, 420}, Size{80, 20}, &waluta, &dataRozliczenia);
  kurs.create(1777);
  Pole[Kurs] = &kurs;

  auto tekst = [&](int y, const char* napis, int pole, int pomoc) {
    etykieta({10, y}, napis);
    auto& t = area.add<POLETEKSTOWE>(Point{110, y}, Size{250, 20}, 50);
    t.create(pomoc);
    t.wymagane();
    Pole[pole] = &t;
  };
  tekst(390, "Miejsce wyjazdu", MiejsceWyjazdu, 0);
  tekst(360, "Miejscowość docelowa", Miejscowosc, 1835);
  tekst(330, "Środek transportu", SrodekTransportu, 1835);
  etykieta({10, 300}, "Cel podróży");
  auto& cel = area.add<POLECELUWYJAZDU>(Point{110, 300}, Size{250, 20}, kDlugoscCelu);
  cel.create(1836);
  cel.wymagane();
  Pole[Cel] = &cel;

  etykieta({10, 270}, "Uwagi");
  auto& uwagi = area.add<POLEOPISU>(Point{110, 220}, Size{250, 70});
  uwagi.create(1778);
  Pole[Uwagi] = &uwagi;

  // The right frame: when, the meals and the per-diem. The times have labels of their own, so that a
  // script, as a user, finds each by its name.
  etykieta({400, 540}, "Data rozpoczęcia");
  auto& dataOd = area.add<POLEDATY>(Point{540, 540});
  dataOd.create(1779);
  Pole[DataRozpoczecia] = &dataOd;
  etykieta({400, 510}, "Godzina rozpoczęcia");
  auto& czasOd = area.add<POLEGODZINY>(Point{540, 510});
  czasOd.create(1780);
  Pole[CzasRozpoczecia] = &czasOd;

  etykieta({400, 480}, "Data zakończenia");
  auto& dataDo = area.add<POLEDATY>(Point{540, 480});
  dataDo.create(1781);
  Pole[DataZakonczenia] = &dataDo;
  etykieta({400, 450}, "Godzina zakończenia");
  auto& czasDo = area.add<POLEGODZINY>(Point{540, 450});
  czasDo.create(1782);
  Pole[CzasZakonczenia] = &czasDo;

  etykieta({400, 420}, "Czas podróży");
  auto& czas = area.add<POLETEKSTOWE>(Point{540, 420}, Size{220, 20});
  czas.create();
  czas.disable();
  Pole[CzasPodrozy] = &czas;

  etykieta({400, 390}, "Liczba posiłków uwzględnionych w kosztach");
  int x = 400;
  for (const auto& [pole, symbol, pomoc] :
       {std::tuple{Sniadania, "śniadań", 1783}, std::tuple{Obiady, "obiadów", 1784},
        std::tuple{Kolacje, "kolacji", 1785}}) {
    auto& posilki = area.add<POLEZLOTOWKI>(Point{x, 360}, Size{110, 20}, symbol);
    posilki.ustaw(3, 0, false);
    posilki.create(pomoc);
    Pole[pole] = &posilki;
    x += 120;
  }

  etykieta({400, 330}, "Dieta");
  auto& procent = area.add<POLEZLOTOWKI>(Point{470, 330}, Size{110, 20}, "%");
  procent.ustaw(10, 2, false);
  procent.create();
  procent.disable();
  Pole[DietaProcent] = &procent;
  auto& dieta = area.add<POLEZLOTOWKI>(Point{590, 330}, Size{140, 20}, "zł       ");
  dieta.ustaw(10, 2, false);
  dieta.create();
  dieta.disable();
  Pole[Dieta] = &dieta;

  oPrzegladarka = &area.add<PrzegladarkaPodrozySluzbowej>(Point{10, 75}, Size{760, 135}, lPodglad);
  oPrzegladarka->oWaluta = &waluta;
  oPrzegladarka->oKurs = &kurs;
  oPrzegladarka->poZmianie = [this] { przeliczRazem(); };
  oPrzegladarka->create();
  oPrzegladarka->refreshAll();

  etykieta({560, 45}, "Razem");
  auto& razem = area.add<POLEZLOTOWKI>(Point{610, 45}, Size{140, 20}, "zł");
  razem.create();
  razem.disable();
  Pole[Razem] = &razem;

  // Each column once: the list's row, a clone's source and the save go through these.
  Przeliczenie przyciete;
  przyciete.przytnij = true;
  // A time is kept as its text "GG:MM".
  const auto jakoTekst = [](const POLEGODZINY& czas) {
    Przeliczenie p;
    p.doKolumny = [&czas](const Value&) { return Value(czas.text()); };
    return p;
  };
  powiaz(numer, p::NUMER);
  powiaz(dataRozliczenia, p::DATA_ROZ);
  powiaz({[&osoba] { osoba.ustawOsobe(platform::FieldC(p::NAZWISKO), platform::FieldC(p::IMIE)); },
          [&osoba] {
            return osoba.cNazwisko() != platform::AllTrim(platform::FieldC(p::NAZWISKO)) ||
                   osoba.cImie() != platform::AllTrim(platform::FieldC(p::IMIE));
          },
          [&osoba] {
            platform::FieldPut(p::NAZWISKO, Value(osoba.cNazwisko()));
            platform::FieldPut(p::IMIE, Value(osoba.cImie()));
          }});
  powiaz(kraj, p::KRAJ, przyciete);
  powiaz(waluta, p::WALUTA, przyciete);
  powiaz(kurs, p::KURS);
  powiaz({[&kurs] {
            kurs.tabela = platform::AllTrim(platform::FieldC(p::TABELA));
            kurs.dataTabeli = platform::FieldD(p::TABELA_D);
          },
          [&kurs] {
            return kurs.tabela != platform::AllTrim(platform::FieldC(p::TABELA)) ||
                   kurs.dataTabeli != platform::FieldD(p::TABELA_D);
          },
          [&kurs] {
            platform::FieldPut(p::TABELA, Value(kurs.tabela));
            platform::FieldPut(p::TABELA_D, Value(kurs.dataTabeli));
          }});
  powiaz(dietaNaDobe, p::DIETAD);
  powiaz(dataOd, p::DATA_OD);
  powiaz(czasOd, p::CZAS_OD, jakoTekst(czasOd));
  powiaz(dataDo, p::DATA_DO);
  powiaz(czasDo, p::CZAS_DO, jakoTekst(czasDo));
  powiaz(*Pole[Sniadania], p::SNIADANIA);
  powiaz(*Pole[Obiady], p::OBIADY);
  powiaz(*Pole[Kolacje], p::KOLACJE);
  powiaz(dieta, p::DIETA);
  powiaz(razem, p::RAZEM);
  powiaz(uwagi, p::UWAGI, przyciete);
  powiaz(*Pole[Miejscowosc], p::MIEJSCOWOS, przyciete);
  powiaz(*Pole[Cel], p::CEL, przyciete);
  powiaz(*Pole[MiejsceWyjazdu], p::M_WYJAZDU, przyciete);
  powiaz(*Pole[SrodekTransportu], p::SR_TRANS, przyciete);

  dataRozliczenia.dataZmieniona = [this] { zmianaDaty(); };
  kraj.itemSelected = [this] { zmianaKraju(); };
  waluta.itemSelected = [this] { zmianaWaluty(true); };
  waluta.killInputFocus = [this] { zmianaWaluty(); };
  kurs.bZmiana = [this] { przeliczDiete(); };
  dietaNaDobe.bZmiana = [this] { przeliczDiete(); };
  dataOd.dataZmieniona = [this] { przeliczDiete(); };
  czasOd.godzinaZmieniona = [this] { przeliczDiete(); };
  dataDo.dataZmieniona = [this] { przeliczDiete(); };
  czasDo.godzinaZmieniona = [this] { przeliczDiete(); };
  for (const int pole : {Sniadania, Obiady, Kolacje})
    Pole.get<POLEZLOTOWKI>(pole).bZmiana = [this] { przeliczDiete(); };

  if (lPodglad) {
    for (int i = Numer; i <= SrodekTransportu; ++i) Pole[i]->disable();
  }
}

void EdycjaPodrozySluzbowej::WypelnijPola() {
  const Value numer = platform::FieldGet(p::NUMER);
  const Value data = platform::FieldGet(p::DATA_ROZ);
  wstawDane();
  Pole[Numer]->UstawDana(numer);
  Pole[DataRozliczenia]->UstawDana(data);
  przeliczDiete();
}

bool EdycjaPodrozySluzbowej::wstawDane() {
  const Value numer = Pole[Numer]->PobierzDana();
  const Value data = Pole[DataRozliczenia]->PobierzDana();
  const int zrodlo = liczba(p::NUMER);
  wypelnijPowiazane();
  Pole[Numer]->UstawDana(numer);
  Pole[DataRozliczenia]->UstawDana(data);
  zmianaWaluty(false);
  auto& wiersze = oPrzegladarka->aArray;
  wiersze.clear();
  {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM PODROZT WHERE ROK={1} AND NUMER={2}", {platform::host().RokKsiegowy, zrodlo})) {
      namespace t = kolumny::PODROZT;
      while (q.nastepny()) {
        wiersze.emplace_back(Array{Value(platform::RTrim(platform::FieldC(t::NAZWA))),
                                   Value(platform::FieldN(t::WARTOSC_W)), Value(platform::FieldC(t::WALUTA)),
                                   Value(platform::FieldN(t::KURS)),
                                   Value(Decimal(100) - platform::FieldN(t::BEZKUP_P))});
      }
    }
  }
  wiersze.push_back(P::pustyWiersz(Decimal()));
  oPrzegladarka->refreshAll();
  przeliczDiete();
  return true;
}

std::optional<int> EdycjaPodrozySluzbowej::wolnyNumer() {
  try {
    const Value v = platform::XqlValue("FROM PODROZ WHERE ROK={1} SELECT NEXT_FREE(NUMER)",
                                       {platform::host().RokKsiegowy});
    const int numer = static_cast<int>(v.toInt());
    return numer < 1 ? 1 : numer;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool EdycjaPodrozySluzbowej::kolejnyWolny() {
  const auto numer = wolnyNumer();
  if (!numer) return false;
  Pole[Numer]->UstawDana(Value(*numer));
  return true;
}

platform::CzasTrwania EdycjaPodrozySluzbowej::czasPodrozy() const {
  return platform::RoznicaCzasu(Pole.get<platform::POLEDATY>(DataRozpoczecia).date(),
                                Pole.get<platform::POLEGODZINY>(CzasRozpoczecia).text(),
                                Pole.get<platform::POLEDATY>(DataZakonczenia).date(),
                                Pole.get<platform::POLEGODZINY>(CzasZakonczenia).text());
}

void EdycjaPodrozySluzbowej::przeliczDiete() {
  const platform::CzasTrwania czas = czasPodrozy();
  Pole[CzasPodrozy]->UstawDana(Value(platform::RoznicaCzasuSlownie(czas)));
  const bool krajowa = DietaPodrozy::krajowa(Pole[Kraj]->PobierzDana().toText());
  const Posilki posilki{static_cast<int>(Pole[Sniadania]->PobierzDana().toInt()),
                        static_cast<int>(Pole[Obiady]->PobierzDana().toInt()),
                        static_cast<int>(Pole[Kolacje]->PobierzDana().toInt())};
  const Decimal f = DietaPodrozy::czynnik(czas, krajowa, posilki);
  Pole[DietaProcent]->UstawDana(Value(platform::Zaokraglij(f * Decimal(100), 2)));
  Pole[Dieta]->UstawDana(Value(DietaPodrozy::kwota(f, Pole[DietaNaDobe]->PobierzDana().toNumber())));
  przeliczRazem();
}

void EdycjaPodrozySluzbowej::przeliczRazem() {
  auto& wiersze = oPrzegladarka->aArray;
  if (wiersze.empty() || !P::opis(wiersze.back()).empty()) wiersze.push_back(P::pustyWiersz());
  Decimal s;
  for (size_t i = 0; i < wiersze.size(); ++i)
    if (!P::opis(wiersze[i]).empty()) s += oPrzegladarka->wartoscWPlnKup(static_cast<int>(i) + 1);
  oPrzegladarka->refreshAll();
  const Decimal dieta =
      podstawy::Kursy::przelicz(Pole[Dieta]->PobierzDana().toNumber(), Pole[Kurs]->PobierzDana().toNumber(),
                                platform::AllTrim(Pole[Waluta]->PobierzDana().toText()));
  Pole[Razem]->UstawDana(Value(dieta + s));
}

void EdycjaPodrozySluzbowej::zmianaKraju() {
  const StawkaDiety stawka =
      Diety::pobierz(Pole.get<POLEKRAJU>(Kraj).cKod(), Pole.get<platform::POLEDATY>(DataRozliczenia).date());
  Pole[Waluta]->UstawDana(Value(stawka.waluta));
  Pole[DietaNaDobe]->UstawDana(Value(stawka.dieta));
  przeliczDiete();
}

EdycjaPodrozySluzbowej& EdycjaPodrozySluzbowej::zmianaWaluty(bool pobierz) {
  auto& kurs = Pole.get<platform::POLEKURSU>(Kurs);
  const std::string waluta = platform::AllTrim(Pole[Waluta]->PobierzDana().toText());
  if (!Pole[Waluta]->isEnabled()) pobierz = false;
  const std::string symbol = waluta.empty() ? std::string("zł       ") : waluta;
  Pole.get<platform::POLEZLOTOWKI>(DietaNaDobe).setSymbol(symbol);
  Pole.get<platform::POLEZLOTOWKI>(Dieta).setSymbol(symbol);
  if (pobierz) {
    zmianaDaty();
  } else if (waluta.empty()) {
    kurs.UstawDana(Value(Decimal()));
    kurs.tabela.clear();
    kurs.dataTabeli = {};
  }
  przeliczDiete();
  return *this;
}

void EdycjaPodrozySluzbowej::zmianaDaty() {
  const std::string waluta = platform::AllTrim(Pole[Waluta]->PobierzDana().toText());
  if (waluta.empty() || podstawy::Waluta::krajowa(waluta)) return;
  const Date data = Pole.get<platform::POLEDATY>(DataRozliczenia).date();
  const auto wynik = podstawy::Kursy::pobierz(waluta, data.isEmpty() ? data : data - 1);
  auto& kurs = Pole.get<platform::POLEKURSU>(Kurs);
  kurs.UstawDana(Value(wynik.kurs));
  kurs.tabela = wynik.tabela;
  kurs.dataTabeli = wynik.data;
}

bool EdycjaPodrozySluzbowej::PolaWypelnione() {
  przeliczDiete();
  struct Wymagane {
    int pole;
    const char* komunikat;
  };
  for (const auto& [pole, komunikat] :
       {Wymagane{Osoba, "Pole osoby nie zostało wypełnione"},
        Wymagane{Kraj, "Pole kraju nie zostało wypełnione"},
        Wymagane{MiejsceWyjazdu, "Pole miejsca wyjazdu nie zostało wypełnione"},
        Wymagane{Miejscowosc, "Pole miejscowości nie zostało wypełnione"},
        Wymagane{SrodekTransportu, "Pole środka transportu nie zostało wypełnione"},
        Wymagane{Cel, "Pole celu podróży nie zostało wypełnione"}}) {
    if (platform::AllTrim(Pole[pole]->PobierzDana().toText()).empty())
      return NieprawidlowePole(komunikat, pole);
  }
  if (czasPodrozy().zerowy())
    return NieprawidlowePole("Pole czasu trwania podróży nie zostało prawidłowo wypełnione", DataRozpoczecia);
  if (const auto opis = pozycjaPozaUdzialem(oPrzegladarka->aArray))
    return NieprawidlowePole("Popraw procent KUP pozycji „" + *opis + "”: musi mieścić się od 0 do 100%.",
                             *oPrzegladarka);
  const int numer = static_cast<int>(Pole[Numer]->PobierzDana().toInt());
  if (zajety(numer, Rekord > 0 ? Rekord : 0)) return NieprawidlowePole(numerZajety(numer), Numer);
  return true;
}

bool EdycjaPodrozySluzbowej::ZapiszZmiany() {
  if (lPodglad) return false;
  if (!zablokujDoZapisu()) return false;
  const int numer = static_cast<int>(Pole[Numer]->PobierzDana().toInt());
  const int staryNumer = liczba(p::NUMER);
  const long long rekord = platform::RecNo();
  // Held to the save's end: no other writer checks this number before the trip is visible.
  if (!trzymajSekcjeDoKoncaZapisu(kSekcja)) {
    platform::Niepowodzenie("Nie można teraz nadać numeru podróży służbowej: spróbuj zapisać ją ponownie.");
    return false;
  }
  if (zajety(numer, rekord)) {
    opuscSekcjeZapisu();  // before the message, which waits on the user
    return NieprawidlowePole(numerZajety(numer), Numer);
  }
  zapiszZPozycjami(numer, staryNumer);
  return true;
}

void EdycjaPodrozySluzbowej::zapiszZPozycjami(int numer, int staryNumer) {
  const int obszar = platform::Wybrany();
  zapiszPowiazane();

  namespace t = kolumny::PODROZT;
  const int rok = platform::host().RokKsiegowy;
  // The old items go one by one, the query asked again after each: a renumbered trip takes its items.
  for (platform::KontekstZbioru stare;
       staryNumer != 0 && stare.zapytanie("FROM PODROZT WHERE ROK={1} AND NUMER={2}", {rok, staryNumer});
       stare.zamknij()) {
    if (!platform::XqlDeleteRecord("PODROZT"))
      throw platform::DataError(
          "Nie można usunąć dotychczasowych pozycji podróży służbowej (mogą być teraz używane przez innego "
          "użytkownika): podróż nie została zapisana.");
  }
  {
    platform::KontekstZbioru pozycje;
    if (!pozycje.otworz("PODROZT"))
      throw platform::DataError(
          "Nie można otworzyć pozycji podróży służbowych: podróż nie została zapisana.");
    const auto& wiersze = oPrzegladarka->aArray;
    for (size_t i = 0; i < wiersze.size(); ++i) {
      const Value& w = wiersze[i];
      if (P::opis(w).empty()) continue;
      if (!platform::RecAppend()) throw platform::DataError("Nie można dopisać pozycji podróży służbowej.");
      platform::FieldPut(t::NUMER, numer);
      platform::FieldPut(t::NAZWA, Value(platform::AllTrim(P::element(w, P::eOpis).toText())));
      platform::FieldPut(t::WARTOSC_W, P::element(w, P::eWartosc));
      platform::FieldPut(t::WALUTA, Value(platform::AllTrim(P::element(w, P::eWaluta).toText())));
      platform::FieldPut(t::KURS, P::element(w, P::eKurs));
      platform::FieldPut(t::WARTOSC, Value(oPrzegladarka->wartoscWPln(static_cast<int>(i) + 1)));
      platform::FieldPut(t::BEZKUP_P, Value(Decimal(100) - P::element(w, P::eProcent).toNumber()));
      platform::RecUnlock();
    }
  }
  platform::Wybierz(obszar);
  platform::RecUnlock();
}

bool EdycjaPodrozySluzbowej::drukuj(const std::string& plikPdf) {
  return DrukujPodrozSluzbowa({PodrozSluzbowa::utworzZOkna("PODROZ", *this)}, plikPdf);
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EdycjaPodrozySluzbowej")
        .creates([](const std::optional<std::string>& tytul, std::optional<int> obszar,
                    std::optional<long long> rekord) {
          return std::make_shared<EdycjaPodrozySluzbowej>(tytul.value_or("Nowa podróż służbowa"),
                                                          obszar.value_or(0), rekord.value_or(0));
        })};
}  // namespace

}  // namespace ksiegi
