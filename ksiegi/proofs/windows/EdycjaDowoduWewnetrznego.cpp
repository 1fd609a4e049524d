// The internal-proof editor: its form, loading a proof, the total, validation, the save of the proof
// with its items and what follows the save.
#include "ksiegi/proofs/windows/EdycjaDowoduWewnetrznego.h"

#include <array>

#include "ksiegi/proofs/NumerDowoduWewnetrznego.h"
#include "ksiegi/proofs/NumeracjaDowodowWewnetrznych.h"
#include "ksiegi/proofs/PoleNumeruDowoduWewnetrznego.h"
#include "ksiegi/proofs/PrzegladarkaDowodowWewnetrznych.h"
#include "ksiegi/proofs/WydrukDowoduWewnetrznego.h"
#include "ksiegi/proofs/dictionary/DWT.h"
#include "ksiegi/proofs/windows/KsiegowanieDowoduWewnetrznego.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DW.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEOPISU.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;
using P = PasywnaPrzegladarkaDowodowWewnetrznych;
namespace d = kolumny::DW;

namespace {

constexpr const char* kNumerZajety = "Dokument z takim numerem już istnieje";

int liczba(const platform::Column& c) { return static_cast<int>(platform::FieldN(c).toLongLong()); }

}  // namespace

EdycjaDowoduWewnetrznego::EdycjaDowoduWewnetrznego(std::string cTitle, int nWorkArea, long long nRecNo,
                                                   platform::PROSTAPRZEGLADARKA* oBrowser, bool podglad)
    : nRok(platform::host().RokKsiegowy), lPodglad(podglad) {
  Init(std::move(cTitle), nWorkArea, nRecNo, oBrowser);
}

EdycjaDowoduWewnetrznego::~EdycjaDowoduWewnetrznego() = default;

void EdycjaDowoduWewnetrznego::TworzPola() {
  using namespace platform;
  Pole.resize(Kurs);
  WewnetrznyZbior = "DW";  // opened by the window itself when it is given no work area
  Rozmiar = {700, 470};
  PierwszePole = Numer;
  auto& area = drawingArea();

  auto& drukujPrzycisk = area.add<PrzyciskZIkona>(Point{}, Size{100, 25}, "Drukuj", 4);
  drukujPrzycisk.skrotKlawiszowy(KlawiszF(5));
  drukujPrzycisk.create(1406);
  drukujPrzycisk.activate = [this] { drukuj(); };
  Przycisk.append(&drukujPrzycisk);

  area.add<Napis>(Point{10, 410}, "Numer");
  auto& numer = area.add<PoleNumeruDowoduWewnetrznego>(Point{70, 410});
  numer.create();
  Pole[Numer] = &numer;

  area.add<Napis>(Point{10, 380}, "Data");
  auto& data = area.add<POLEDATY>(Point{70, 380});
  data.create(1401);
  // Brought into the accounting month.
  const Date od = Date::fromYmd(host().RokKsiegowy, host().MiesiacKsiegowy, 1);
  const Date doDnia = od.addMonths(1) - 1;
  const Date dzis = data.PobierzDana().isDate() ? data.PobierzDana().asDate() : Date();
  data.UstawDana(Value(dzis.isEmpty() || dzis < od ? od : (dzis > doDnia ? doDnia : dzis)));
  data.dataZmieniona = [this] { zmianaWaluty(true); };
  Pole[Data] = &data;

  area.add<Napis>(Point{240, 410}, "Waluta");
  auto& waluta = area.add<POLEWALUTY>(Point{290, 410}, Size{40, 20});
  waluta.create();
  waluta.itemSelected = [this] { zmianaWaluty(true); };
  waluta.killInputFocus = [this] { zmianaWaluty(); };
  Pole[Waluta] = &waluta;

  area.add<Napis>(Point{240, 380}, "Kurs");
  auto& kurs = area.add<POLEKURSU>(Point{290, 380}, Size{60, 20}, &waluta, &data);
  kurs.create();
  kurs.disable();
  kurs.bZmiana = [this] { zmianaKursu(); };
  Pole[Kurs] = &kurs;

  area.add<Napis>(Point{380, 410}, "Uwagi");
  auto& uwagi = area.add<POLEOPISU>(Point{430, 380}, Size{255, 50});
  uwagi.create(1402);
  Pole[Uwagi] = &uwagi;

  if (lPodglad) {
    oPrzegladarka_ = &area.add<P>(Point{10, 75}, Size{680, 280});
  } else {
    auto& edytowalna = area.add<PrzegladarkaDowodowWewnetrznych>(Point{10, 75}, Size{680, 280});
    edytowalna.poZmianie = [this] { ObliczRazem(); };
    oPrzegladarka_ = &edytowalna;
  }

  area.add<Napis>(Point{530, 45}, "Razem");
  auto& razem = area.add<POLEZLOTOWKI>(Point{580, 45}, Size{100, 20}, "zł");
  razem.create();
  razem.disable();
  Pole[Razem] = &razem;
  if (lPodglad) {
    for (int p = Numer; p <= Kurs; ++p) Pole[p]->disable();
    numer.wylacz();
  }
}

void EdycjaDowoduWewnetrznego::WypelnijPola() {
  if (Rekord != 0) WstawDane();
}

EdycjaDowoduWewnetrznego& EdycjaDowoduWewnetrznego::ustawRok(int rok) {
  nRok = rok;
  Pole.get<PoleNumeruDowoduWewnetrznego>(Numer).ustawRok(rok);
  return *this;
}

EdycjaDowoduWewnetrznego& EdycjaDowoduWewnetrznego::kolejnyWolny() {
  Pole.get<PoleNumeruDowoduWewnetrznego>(Numer).kolejnyWolny();
  return *this;
}

bool EdycjaDowoduWewnetrznego::WstawDane(std::optional<int> miesiac) {
  auto& numer = Pole.get<PoleNumeruDowoduWewnetrznego>(Numer);
  const int miesiacWiersza = liczba(d::MIESIAC);
  const int numerWiersza = liczba(d::NUMER);
  numer.numer(numerWiersza);
  numer.miesiac(miesiac.value_or(miesiacWiersza));
  Pole[Data]->UstawDana(platform::FieldGet(d::DATA));
  Pole[Uwagi]->UstawDana(Value(platform::AllTrim(platform::FieldC(d::UWAGI))));
  Pole[Razem]->UstawDana(Value(platform::FieldN(d::RAZEM)));
  Pole[Waluta]->UstawDana(Value(platform::AllTrim(platform::FieldC(d::WALUTA))));
  auto& kurs = Pole.get<platform::POLEKURSU>(Kurs);
  kurs.UstawDana(Value(platform::FieldN(d::KURS)));
  kurs.tabela = platform::AllTrim(platform::FieldC(d::TABELA));
  kurs.dataTabeli = platform::FieldD(d::TABELA_D);
  oPrzegladarka_->aktualizuj(miesiacWiersza, numerWiersza, !lPodglad);
  zmianaWaluty(false);
  zmianaKursu();
  return true;
}

bool EdycjaDowoduWewnetrznego::ObliczRazem() {
  auto& wiersze = oPrzegladarka_->aArray;
  if (wiersze.empty() || !P::pusty(wiersze.back())) wiersze.push_back(P::pustyWiersz());
  for (size_t i = 0; i + 1 < wiersze.size();) {
    if (P::pusty(wiersze[i])) {
      wiersze.erase(wiersze.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  const Decimal kurs = Pole[Kurs]->PobierzDana().toNumber();
  const std::string waluta = platform::AllTrim(Pole[Waluta]->PobierzDana().toText());
  Decimal razem;
  for (const Value& w : wiersze) {
    if (P::pusty(w)) continue;
    const Decimal wartosc = P::wartosc(w);
    razem = razem + (kurs.isZero() ? wartosc : podstawy::Kursy::przelicz(wartosc, kurs, waluta));
  }
  oPrzegladarka_->refreshAll();
  Pole[Razem]->UstawDana(Value(razem));
  return true;
}

EdycjaDowoduWewnetrznego& EdycjaDowoduWewnetrznego::zmianaWaluty(bool pobierzKurs) {
  auto& kurs = Pole.get<platform::POLEKURSU>(Kurs);
  const std::string waluta = platform::AllTrim(Pole[Waluta]->PobierzDana().toText());
  oPrzegladarka_->waluta(waluta);
  if (pobierzKurs && !waluta.empty()) {
    const Date data = Pole.get<platform::POLEDATY>(Data).date();
    const auto wynik = podstawy::Kursy::pobierz(waluta, data.isEmpty() ? data : data - 1);
    kurs.UstawDana(Value(wynik.kurs));
    kurs.tabela = wynik.tabela;
    kurs.dataTabeli = wynik.data;
    zmianaKursu();
  }
  if (waluta.empty()) {
    const bool byl = !kurs.PobierzDana().toNumber().isZero();
    kurs.UstawDana(Value(Decimal()));
    kurs.tabela.clear();
    kurs.dataTabeli = {};
    if (byl) zmianaKursu();
  }
  kurs.setEnabled(!waluta.empty() && Pole[Waluta]->isEnabled());
  return *this;
}

void EdycjaDowoduWewnetrznego::zmianaKursu() {
  oPrzegladarka_->kurs(Pole[Kurs]->PobierzDana().toNumber());
  if (Pole.get<PoleNumeruDowoduWewnetrznego>(Numer).numerWlaczony()) ObliczRazem();
  oPrzegladarka_->refreshAll();
}

bool EdycjaDowoduWewnetrznego::SaZmiany() {
  platform::KontekstZbioru keep;
  platform::Wybierz(WorkSpace);
  const auto klucz = Pole.get<PoleNumeruDowoduWewnetrznego>(Numer).pobierzDana();
  const auto& kurs = Pole.get<platform::POLEKURSU>(Kurs);
  return klucz[2] != liczba(d::NUMER) || klucz[1] != liczba(d::MIESIAC) ||
         Pole[Data]->PobierzDana() != platform::FieldGet(d::DATA) ||
         platform::AllTrim(Pole[Uwagi]->PobierzDana().toText()) !=
             platform::AllTrim(platform::FieldC(d::UWAGI)) ||
         kurs.tabela != platform::AllTrim(platform::FieldC(d::TABELA)) ||
         kurs.dataTabeli != platform::FieldD(d::TABELA_D) ||
         Pole[Razem]->PobierzDana().toNumber() != platform::FieldN(d::RAZEM) ||
         platform::AllTrim(Pole[Waluta]->PobierzDana().toText()) !=
             platform::AllTrim(platform::FieldC(d::WALUTA)) ||
         kurs.PobierzDana().toNumber() != platform::FieldN(d::KURS) ||
         oPrzegladarka_->aArray != P::odczytajTabele(liczba(d::MIESIAC), liczba(d::NUMER), true);
}

bool EdycjaDowoduWewnetrznego::PolaWypelnione() {
  ObliczRazem();
  const auto klucz = Pole.get<PoleNumeruDowoduWewnetrznego>(Numer).pobierzDana();
  if (klucz[2] <= 0) return NieprawidlowePole("Proszę wprowadzić numer dowodu wewnętrznego", Numer);
  std::array<int, 3> zapisany{};
  if (Rekord > 0) {
    platform::KontekstZbioru keep;
    platform::Wybierz(WorkSpace);
    zapisany = {nRok, liczba(d::MIESIAC), liczba(d::NUMER)};
  }
  // A proof kept under its stored key keeps its month, one from before monthly numbering included.
  if (klucz != zapisany && NumerDowoduWewnetrznego::formatZawieraMiesiac() && (klucz[1] < 1 || klucz[1] > 12))
    return NieprawidlowePole("Proszę wprowadzić miesiąc dowodu wewnętrznego od 1 do 12", Numer);
  if (klucz != zapisany && !NumeracjaDowodowWewnetrznych::wolny(klucz[0], klucz[1], klucz[2]))
    return NieprawidlowePole(kNumerZajety, Numer);
  if (oPrzegladarka_->aArray.size() <= 1)
    return NieprawidlowePole("Proszę wprowadzić przynajmniej jedną pozycję", *oPrzegladarka_);
  if (Pole[Razem]->PobierzDana().toNumber().isZero())
    return NieprawidlowePole("Wartość dowodu wewnętrznego nie może być zerowa", *oPrzegladarka_);
  return true;
}

bool EdycjaDowoduWewnetrznego::ZapiszZmiany() {
  if (!zablokujDoZapisu()) return false;
  const int staryMiesiac = liczba(d::MIESIAC);
  const int staryNumer = liczba(d::NUMER);
  const auto klucz = Pole.get<PoleNumeruDowoduWewnetrznego>(Numer).pobierzDana();
  const int miesiac = klucz[1];
  const int numer = klucz[2];

  // Held to the save's end: no other writer checks this number before the proof is visible.
  if (!trzymajSekcjeDoKoncaZapisu(NumeracjaDowodowWewnetrznych::kSekcja)) {
    platform::Niepowodzenie("Nie można teraz nadać numeru dowodu wewnętrznego: spróbuj zapisać go ponownie.");
    return false;
  }
  const bool tenSamKlucz = Rekord > 0 && staryMiesiac == miesiac && staryNumer == numer && klucz[0] == nRok;
  if (!tenSamKlucz && !NumeracjaDowodowWewnetrznych::wolny(nRok, miesiac, numer)) {
    opuscSekcjeZapisu();  // before the message, which waits on the user
    return NieprawidlowePole(kNumerZajety, Numer);
  }
  const int obszar = platform::Wybrany();
  const auto& kurs = Pole.get<platform::POLEKURSU>(Kurs);
  platform::FieldPut(d::NUMER, numer);
  platform::FieldPut(d::MIESIAC, miesiac);
  platform::FieldPut(d::DATA, Pole[Data]->PobierzDana());
  platform::FieldPut(d::UWAGI, Value(platform::AllTrim(Pole[Uwagi]->PobierzDana().toText())));
  platform::FieldPut(d::RAZEM, Pole[Razem]->PobierzDana());
  platform::FieldPut(d::WALUTA, Value(platform::AllTrim(Pole[Waluta]->PobierzDana().toText())));
  platform::FieldPut(d::KURS, kurs.PobierzDana());
  platform::FieldPut(d::TABELA, Value(kurs.tabela));
  platform::FieldPut(d::TABELA_D, Value(kurs.dataTabeli));

  namespace t = kolumny::DWT;
  // The old items go one by one, the query asked again after each: a renumbered proof takes its items.
  for (platform::KontekstZbioru stare;
       staryNumer != 0 && stare.zapytanie("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}",
                                          {nRok, staryMiesiac, staryNumer});
       stare.zamknij()) {
    if (!platform::XqlDeleteRecord("DWT"))
      throw platform::DataError("Nie można usunąć pozycji dowodu wewnętrznego.");
  }
  {
    platform::KontekstZbioru pozycje;
    if (!pozycje.otworz("DWT", 0, nRok == platform::host().RokKsiegowy ? 0 : nRok))
      throw platform::DataError("Nie można otworzyć pozycji dowodów wewnętrznych.");
    for (const Value& w : oPrzegladarka_->aArray) {
      if (P::pusty(w)) continue;
      if (!platform::RecAppend()) throw platform::DataError("Nie można dopisać pozycji dowodu wewnętrznego.");
      platform::FieldPut(t::NUMER, numer);
      platform::FieldPut(t::MIESIAC, miesiac);
      platform::FieldPut(t::NAZWA, Value(platform::RTrim(P::nazwa(w))));
      platform::FieldPut(t::ILOSC, Value(P::ilosc(w)));
      platform::FieldPut(t::JM, Value(platform::AllTrim(P::jm(w))));
      platform::FieldPut(t::CENA, Value(P::cena(w)));
      platform::RecUnlock();
    }
  }
  platform::Wybierz(obszar);
  zapisany_ = platform::RecNo();
  platform::RecUnlock();
  return true;
}

void EdycjaDowoduWewnetrznego::poZapisie() {
  if (nRok == platform::host().RokKsiegowy) {
    if (platform::Pytanie("Czy chcesz teraz zaksięgować dowód wewnętrzny?")) {
      platform::KontekstZbioru keep;
      platform::Wybierz(WorkSpace);
      if (platform::GoTo(zapisany_)) KsiegowanieDowoduWewnetrznego(WorkSpace);
    }
  } else {
    platform::Powiadomienie("Dowód wewnętrzny został utworzony w " + std::to_string(nRok) + " roku");
  }
  if (platform::Pytanie("Czy chcesz teraz wydrukować dowód wewnętrzny?")) drukuj();
}

bool EdycjaDowoduWewnetrznego::drukuj(const std::string& plikPdf) {
  WydrukDowoduWewnetrznego wydruk("Dowód wewnętrzny");
  const auto klucz = Pole.get<PoleNumeruDowoduWewnetrznego>(Numer).pobierzDana();
  wydruk.ustawNumer(klucz[0], klucz[1], klucz[2]);
  wydruk.data = Pole.get<platform::POLEDATY>(Data).date();
  wydruk.uwagi = platform::AllTrim(Pole[Uwagi]->PobierzDana().toText());
  wydruk.waluta = platform::AllTrim(Pole[Waluta]->PobierzDana().toText());
  const auto& kurs = Pole.get<platform::POLEKURSU>(Kurs);
  wydruk.kurs = kurs.PobierzDana().toNumber();
  wydruk.tabela = kurs.tabela;
  wydruk.dataTabeli = kurs.dataTabeli;
  wydruk.razem = Pole[Razem]->PobierzDana().toNumber();
  for (const Value& w : oPrzegladarka_->aArray) {
    if (!P::pusty(w))
      wydruk.pozycje.push_back(
          {platform::AllTrim(P::nazwa(w)), P::ilosc(w), platform::AllTrim(P::jm(w)), P::cena(w)});
  }
  return wydruk.drukuj(plikPdf);
}

void EdycjaDowoduWewnetrznego::destroy() {
  if (isDestroyed()) return;
  OknoEdycji::destroy();
  if (auto koniec = std::move(bNaKoniec)) {
    bNaKoniec = nullptr;
    koniec();
  }
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("EdycjaDowoduWewnetrznego")
        .creates([](const std::optional<std::string>& tytul, std::optional<int> obszar,
                    std::optional<long long> rekord) {
          return std::make_shared<EdycjaDowoduWewnetrznego>(
              tytul.value_or("Wprowadzanie nowego dowodu wewnętrznego"), obszar.value_or(0),
              rekord.value_or(0));
        })
        .method("ustawRok", [](EdycjaDowoduWewnetrznego& e, int rok) { e.ustawRok(rok); })
        .method("kolejnyWolny", [](EdycjaDowoduWewnetrznego& e) { e.kolejnyWolny(); })
        .method("WstawDane", [](EdycjaDowoduWewnetrznego& e, std::optional<int> m) { return e.WstawDane(m); })
        .method("drukuj", [](EdycjaDowoduWewnetrznego& e) { return e.drukuj(); })};
}  // namespace

}  // namespace ksiegi
