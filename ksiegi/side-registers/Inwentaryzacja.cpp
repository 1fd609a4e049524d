// The stocktaking window.
#include "ksiegi/side-registers/Inwentaryzacja.h"

#include <memory>
#include <utility>

#include "ksiegi/lists/tax-book/PlanKsiazki.h"
#include "ksiegi/ports/Inwentaryzacja.h"
#include "ksiegi/side-registers/InwentaryzacjaWidokUproszczony.h"
#include "platform/core/Date.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/owners/Wspolnik.h"

namespace ksiegi {

using platform::Date;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::Wspolnik;

namespace {

constexpr const char* kNowa = "Nowa inwentaryzacja";
constexpr const char* kZapisacZmiany = "Czy chcesz zapisać zmiany?";
constexpr const char* kPorzucicZmiany = "Czy chcesz porzucić zmiany?";

bool pierwszyLubOstatniDzien(const Date& d) {
  return !d.isEmpty() && (d.day() == 1 || d == platform::OstatniDzienMiesiaca(d.year(), d.month()));
}

// The day and month of a date in the accounting year (29 February becomes the 28th in a common year).
Date wRokuKsiegowym(const Date& d) {
  const int rok = platform::host().RokKsiegowy;
  if (d.isEmpty()) return d;
  return Date::tryFromYmd(rok, d.month(), d.day()).value_or(platform::OstatniDzienMiesiaca(rok, d.month()));
}

void drukujListe(const platform::Przegladarka& p) {
  platform::Raport raport;
  raport.tytul = "Inwentaryzacja";
  raport.okres = "Rok " + std::to_string(platform::host().RokKsiegowy);
  raport.kolumny.emplace_back("Podlega", 8);
  raport.kolumny.emplace_back("Data", 10, platform::FormatKomorki::Data);
  raport.kolumny.emplace_back("Wartość", 14, platform::FormatKomorki::Kwota);
  platform::WydrukRaportu wydruk(raport);
  for (const WpisInwentaryzacji& e : InwentaryzacjeRoku::zTablicy(p.aArray))
    wydruk.wiersz({Value(e.podlega ? "Tak" : "Nie"), Value(e.data), Value(e.wartosc)});
  wydruk.zakoncz();
}

}  // namespace

bool Inwentaryzacja::init(platform::Window* parent, std::shared_ptr<platform::Plan> zrodlo) {
  if (!Plan::init(parent, {400, 280}, "Inwentaryzacja", std::nullopt, 18)) return false;
  oOknoZrodlowe = std::move(zrodlo);
  const std::optional<ListaInwentaryzacji> lista = InwentaryzacjeRoku::wczytaj();
  if (!lista) return false;
  wczytana_ = *lista;
  auto& area = drawingArea();
  Przegladarka = &area.add<platform::Przegladarka>(Point{5, 95}, Size{390, 180});
  auto& p = *Przegladarka;
  p.aArray = InwentaryzacjeRoku::doTablicy(*lista);
  const auto element = [&p](size_t i) { return p.wiersz().isArray() ? p.wiersz().asArray().at(i) : Value(); };
  p.addColumn([element] { return element(2); }, 8, "Podlega", "L", Value(), Value(2));
  p.addColumn([element] { return element(0); }, 10, "Data", "D");
  p.addColumn([element] { return element(1); }, 14, "Wartość", "Z");
  p.create();
  p.itemSelected = [this] { edytuj(); };
  p.refreshAll();

  Ramka = &area.add<platform::RAMKAPRZYCISKOW>(Point{40, 5});
  auto& r = *Ramka;
  r.dodaj("Dodaj", 6, 0, [this] { nowy(); }).skrotKlawiszowy(platform::KlawiszF(2));
  r.dodaj("Edytuj", 8, 183, [this] { edytuj(); }).skrotKlawiszowy(platform::KlawiszF(4));
  r.dodaj("Drukuj", 4, 185, [this] { drukujListe(*Przegladarka); }).skrotKlawiszowy(platform::KlawiszF(5));
  r.dodaj("Usuń", 12, 0, [this] { usun(); }).skrotKlawiszowy(platform::KlawiszF(8));
  r.rozmiesc(2);

  lWidokUproszczony = InwentaryzacjaWidokUproszczony::czyMoznaPokazacWidokUproszczony(*lista);
  oPrzyciskWidoku = &area.add<platform::PROSTYPRZYCISK>(Point{5, 5}, Size{25, 25}, "", kIkonaUproszczonego);
  oPrzyciskWidoku->setHint("Widok uproszczony / pełny");
  oPrzyciskWidoku->activate = [this] { przelaczTrybWidoku(); };
  oPrzyciskWidoku->create();
  if (lWidokUproszczony) {
    lWidokUproszczony = false;
    przelaczTrybWidoku();
  }
  show();
  return true;
}

int Inwentaryzacja::nIndex() const {
  return Przegladarka && !Przegladarka->aArray.empty() ? Przegladarka->nPos : 0;
}

void Inwentaryzacja::stworzWidokUproszczony() {
  const Size obszar = drawingAreaCurrentSize();
  auto& area = drawingArea();
  oWidokUproszczony =
      &area.add<InwentaryzacjaWidokUproszczony>(Point{0, 45}, Size{obszar.width, obszar.height - 55});
  oWidokUproszczony->create();
  auto& ok = area.add<platform::PrzyciskZIkona>(Point{(obszar.width - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [this] {
    if (zatwierdzUproszczonyWidok()) destroy();
  };
  auto& anuluj = area.add<platform::PrzyciskZIkona>(Point{(obszar.width - 210) / 2 + 110, 10}, Size{100, 25},
                                                    "Anuluj", 24);
  anuluj.activate = [this] { destroy(); };
  aWidokUproszczonyPrzycisk = {&ok, &anuluj};
}

void Inwentaryzacja::przelaczTrybWidoku() {
  if (lWidokUproszczony) {
    // A list another user keeps from being written stays in the simplified view, not lost.
    if (!zatwierdzUproszczonyWidok()) return;
    lWidokUproszczony = false;
    Przegladarka->show();
    Ramka->show();
    oWidokUproszczony->hide();
    for (auto* b : aWidokUproszczonyPrzycisk) b->hide();
    oPrzyciskWidoku->ustawIkone(kIkonaPelnego);
    return;
  }
  const ListaInwentaryzacji lista = InwentaryzacjeRoku::zTablicy(Przegladarka->aArray);
  if (!InwentaryzacjaWidokUproszczony::czyMoznaPokazacWidokUproszczony(lista)) {
    platform::Niepowodzenie(
        "Nie można przełączyć do widoku uproszczonego. Widok uproszczony jest dostępny tylko jeżeli "
        "występują "
        "dwie inwentaryzacje, inwentaryzacja początkowa występuje pierwszego dnia miesiąca, a inwentaryzacja "
        "końcowa w ostatnim dniu miesiąca.");
    return;
  }
  if (!oWidokUproszczony) stworzWidokUproszczony();
  oWidokUproszczony->fromArray(lista);
  lWidokUproszczony = true;
  Przegladarka->hide();
  Ramka->hide();
  drawingAreaResize(currentSize());
  oWidokUproszczony->show();
  for (auto* b : aWidokUproszczonyPrzycisk) b->show();
  oPrzyciskWidoku->ustawIkone(kIkonaUproszczonego);
}

bool Inwentaryzacja::zatwierdzUproszczonyWidok() {
  if (const std::string odmowa = oWidokUproszczony->odmowa(); !odmowa.empty()) {
    platform::Niepowodzenie(odmowa);
    return false;
  }
  const platform::Array poprzednia = Przegladarka->aArray;
  Przegladarka->aArray = InwentaryzacjeRoku::doTablicy(oWidokUproszczony->toArray());
  Przegladarka->refreshAll();
  if (zapiszDoDbf()) return true;
  Przegladarka->aArray = poprzednia;
  Przegladarka->refreshAll();
  return false;
}

void Inwentaryzacja::drawingAreaResize(Size size) {
  if (oWidokUproszczony) {
    const Size obszar = drawingAreaCurrentSize();
    if (lWidokUproszczony) {
      oWidokUproszczony->setSize(Size{obszar.width - 20, obszar.height - 55});
      aWidokUproszczonyPrzycisk[0]->setPos(Point{(obszar.width - 210) / 2, 10});
      aWidokUproszczonyPrzycisk[1]->setPos(Point{(obszar.width - 210) / 2 + 110, 10});
    } else {
      oWidokUproszczony->setSize(Size{1, 1});
      for (auto* b : aWidokUproszczonyPrzycisk) b->setPos(Point{1, 1});
    }
  }
  Plan::drawingAreaResize(size);
}

bool Inwentaryzacja::zapiszDoDbf() {
  return InwentaryzacjeRoku::zapisz(InwentaryzacjeRoku::zTablicy(Przegladarka->aArray), &wczytana_);
}

bool Inwentaryzacja::edytorOtwarty() const {
  const auto okno = oknoEdycji_.lock();
  return okno && !okno->isDestroyed();
}

void Inwentaryzacja::tworzOknoEdycji(const std::string& tytul, const Date& data,
                                     const platform::Decimal& wartosc, bool podlega) {
  const bool dostepne = Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne();
  auto okno = std::make_shared<platform::OknoModalne>(Size{380, 160}, tytul);
  okno->create();
  auto& area = okno->drawingArea();
  area.add<platform::Napis>(Point{10, 130}, "Data");
  auto& poleDaty = area.add<platform::POLEDATY>(Point{100, 130});
  poleDaty.create();
  area.add<platform::Napis>(Point{10, 100}, "Wartość");
  auto& poleWartosci = area.add<platform::POLEZLOTOWKI>(Point{100, 100}, Size{250, 20}, "zł");
  poleWartosci.Ustaw(14, 2, false);
  poleWartosci.create(118);
  auto& podlegaPole = area.add<platform::POLEZAZNACZENIA>(Point{10, 70}, "Podlega");
  podlegaPole.create(42);
  auto& grudzien = area.add<platform::POLEZAZNACZENIA>(
      Point{10, 40}, "W podatku dochodowym uwzględniaj inwentaryzację końcową grudnia");
  grudzien.create(1828);
  aPole = {nullptr, &poleDaty, &poleWartosci, &podlegaPole, &grudzien};
  // The year is the accounting year's.
  if (auto* rok = poleDaty.Pole[platform::POLEDATY::kRok]) rok->disable();
  if (!dostepne) grudzien.disable();
  poleDaty.dataZmieniona = [this, dostepne] { dataZmieniona(dostepne); };
  poleDaty.UstawDana(Value(wRokuKsiegowym(data)));
  poleWartosci.UstawDana(Value(wartosc));
  podlegaPole.UstawDana(Value(podlega));
  dataZmieniona(dostepne);
  grudzien.UstawDana(Value(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia()));
  const int szerokosc = okno->drawingAreaCurrentSize().width;
  const bool nowa = tytul == kNowa;
  platform::OknoModalne* o = okno.get();
  auto& ok = area.add<platform::PrzyciskZIkona>(Point{(szerokosc - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [this, o, nowa] {
    if (nowa ? nowyOk() : edytujOk()) o->destroy();
  };
  auto& anuluj =
      area.add<platform::PrzyciskZIkona>(Point{(szerokosc - 210) / 2 + 110, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [this, o, nowa] {
    if (nowa ? nowyAnuluj() : edytujAnuluj()) o->destroy();
  };
  oknoEdycji_ = okno;
  poleWartosci.setInputFocus();
  // Modal: the editor works through its buttons until one of them, or its close box, ends it.
  platform::GOkno().adopt(okno).show();
}

void Inwentaryzacja::dataZmieniona(std::optional<bool> dostepne) {
  if (!aPole[kData]) return;
  const Date data = aPole[kData]->PobierzDana().toDate();
  const bool grudzienDostepny =
      dostepne.value_or(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne());
  aPole[kGrudzien]->setEnabled(!data.isEmpty() && data.month() == 12 && grudzienDostepny);
  if (pierwszyLubOstatniDzien(data)) {
    aPole[kPodlega]->enable();
  } else {
    aPole[kPodlega]->disable();
    aPole[kPodlega]->UstawDana(Value(true));
  }
}

WpisInwentaryzacji Inwentaryzacja::zPol() const {
  return {aPole[kData]->PobierzDana().toDate(), aPole[kWartosc]->PobierzDana().toNumber(),
          aPole[kPodlega]->PobierzDana().toLogical()};
}

void Inwentaryzacja::nowy(const std::string& /*title*/) {
  tworzOknoEdycji(kNowa, Date::today(), platform::Decimal(), true);
}

bool Inwentaryzacja::nowyOk() {
  const WpisInwentaryzacji wpis = zPol();
  if (wpis.data.isEmpty()) {
    platform::Niepowodzenie("Data inwentaryzacji nie została wypełniona.");
    aPole[kData]->setInputFocus();
    return false;
  }
  if (!platform::Pytanie(kZapisacZmiany)) return false;
  const platform::Array poprzednia = Przegladarka->aArray;
  Przegladarka->aArray.push_back(InwentaryzacjeRoku::doTablicy({wpis}).front());
  return poZmianie(poprzednia);
}

bool Inwentaryzacja::nowyAnuluj() { return platform::Pytanie(kPorzucicZmiany); }

void Inwentaryzacja::edytuj() {
  const int i = nIndex();
  if (i == 0) return;
  const WpisInwentaryzacji e = InwentaryzacjeRoku::zTablicy({Przegladarka->aArray.at(i - 1)}).front();
  tworzOknoEdycji("Edycja inwentaryzacji", e.data, e.wartosc, e.podlega);
}

bool Inwentaryzacja::edytujOk() {
  if (!polaWypelnione()) return false;
  if (!saZmiany()) return true;
  if (!platform::Pytanie(kZapisacZmiany)) return false;
  const platform::Array poprzednia = Przegladarka->aArray;
  Przegladarka->aArray.at(nIndex() - 1) = InwentaryzacjeRoku::doTablicy({zPol()}).front();
  return poZmianie(poprzednia);
}

bool Inwentaryzacja::edytujAnuluj() { return !saZmiany() || platform::Pytanie(kPorzucicZmiany); }

bool Inwentaryzacja::polaWypelnione() {
  if (!aPole[kWartosc]->PobierzDana().toNumber().isZero() && !aPole[kPodlega]->PobierzDana().toLogical() &&
      !platform::Pytanie(
          "Podana została wartość inwentaryzacji bez zaznaczenia opcji \"Podlega\". Jeżeli "
          "zdecydujesz się kontynuować - podana kwota inwentaryzacji nie będzie uwzględniana w "
          "Podatkowej Księdze Przychodów i Rozchodów, dochodzie rocznym oraz deklaracjach PIT.\r\n\r\n"
          "Czy jesteś pewien, że chcesz kontynuować?")) {
    aPole[kPodlega]->setInputFocus();
    return false;
  }
  return true;
}

bool Inwentaryzacja::saZmiany() {
  const int i = nIndex();
  if (i == 0) return false;
  const WpisInwentaryzacji e = InwentaryzacjeRoku::zTablicy({Przegladarka->aArray.at(i - 1)}).front();
  if (!(zPol() == e)) return true;
  return aPole[kGrudzien]->isEnabled() &&
         aPole[kGrudzien]->PobierzDana().toLogical() !=
             Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia();
}

void Inwentaryzacja::zapiszWPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne() {
  if (edytorOtwarty() && aPole[kGrudzien]->isEnabled())
    Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(
        aPole[kGrudzien]->PobierzDana().toLogical());
}

bool Inwentaryzacja::poZmianie(const platform::Array& poprzednia) {
  ListaInwentaryzacji lista = InwentaryzacjeRoku::zTablicy(Przegladarka->aArray);
  InwentaryzacjeRoku::sortuj(lista);
  Przegladarka->aArray = InwentaryzacjeRoku::doTablicy(lista);
  Przegladarka->refreshAll();
  zapiszWPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne();
  if (zapiszDoDbf()) return true;
  // Nothing was written: the list shows what the table holds, the editor keeps what was typed.
  Przegladarka->aArray = poprzednia;
  Przegladarka->refreshAll();
  return false;
}

bool Inwentaryzacja::usun() {
  if (Przegladarka->aArray.empty() || nIndex() == 0) return false;
  const WpisInwentaryzacji e = InwentaryzacjeRoku::zTablicy({Przegladarka->aArray.at(nIndex() - 1)}).front();
  if (!platform::Pytanie("Czy na pewno chcesz usunąć wpis z dnia " +
                         platform::FormatujDate(e.data, "DD.MM.RRRR") + "?"))
    return false;
  const platform::Array poprzednia = Przegladarka->aArray;
  Przegladarka->aArray.erase(Przegladarka->aArray.begin() + (nIndex() - 1));
  while (Przegladarka->nPos > static_cast<int>(Przegladarka->aArray.size())) --Przegladarka->nPos;
  return poZmianie(poprzednia);
}

void Inwentaryzacja::destroy() {
  if (auto okno = oknoEdycji_.lock(); okno && !okno->isDestroyed()) okno->destroy();
  if (auto* ksiazka = dynamic_cast<PlanKsiazki*>(oOknoZrodlowe.get())) ksiazka->odswiezInwentaryzacje();
  Plan::destroy();
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(ports::Inwentaryzacja::klasa)
        .creates(ports::Inwentaryzacja::nowy, [](std::shared_ptr<platform::Plan> zrodlo) {
          auto okno = std::make_shared<Inwentaryzacja>();
          if (!okno->init(nullptr, std::move(zrodlo))) okno->destroy();
          return std::shared_ptr<platform::Window>(okno);
        })};
}  // namespace

}  // namespace ksiegi
