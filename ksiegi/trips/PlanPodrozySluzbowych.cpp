// The list of business trips and their posting into the books.
#include "ksiegi/trips/PlanPodrozySluzbowych.h"

#include <utility>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/proofs/OznaczenieZaksiegowania.h"
#include "ksiegi/proofs/UsuwanieZPozycjami.h"
#include "ksiegi/trips/EdycjaPodrozySluzbowej.h"
#include "ksiegi/trips/POLEKRAJU.h"
#include "ksiegi/trips/PasywnaPrzegladarkaPodrozySluzbowej.h"
#include "ksiegi/trips/PodrozSluzbowa.h"
#include "ksiegi/trips/dictionary/PODROZ.h"
#include "ksiegi/trips/dictionary/PODROZT.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/WydrukListy.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEWSPOLNIKADOWYBORU.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/XBPCUSTOMMENU.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Point;
using platform::Value;
namespace p = kolumny::PODROZ;

namespace {

constexpr const char* kZaksiegowana = "Nie można zaksięgować podróży służbowej, która jest już zaksięgowana";

int liczba(const platform::Column& c) { return static_cast<int>(platform::FieldN(c).toLongLong()); }
Value pole(const platform::Column& c) { return platform::Eof() ? Value() : platform::FieldGet(c); }

// The catalogue's contractor of the trip postings, made when missing.
void zapewnijKontrahenta() {
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {std::string(kKontrahentPodrozy)})) return;
  platform::KontekstZbioru klient;
  if (!klient.otworz("KLIENT") || !platform::RecAppend()) return;
  platform::FieldPut(kolumny::KLIENT::NAZWA_SKR, Value(std::string(kKontrahentPodrozy)));
  platform::FieldPut(kolumny::KLIENT::NAZWA_PEL, Value("Księgowanie podróży służbowych"));
  platform::RecUnlock();
}

}  // namespace

bool ZaznaczPodrozZaksiegowana(int numer, const platform::OdczytanyRekord& odczytany) {
  const int rok = platform::host().RokKsiegowy;
  const std::string nr = std::to_string(numer) + "/" + std::to_string(rok);
  return oznaczZaksiegowany("PODROZ", p::STAN, "ROK={1} AND NUMER={2}", {rok, numer},
                            {"Nie można zaksięgować podróży służbowej nr " + nr +
                                 ": podróż została w międzyczasie usunięta przez innego użytkownika.",
                             "Nie można zaksięgować podróży służbowej nr " + nr +
                                 ": podróż jest w tej chwili używana przez innego użytkownika.",
                             kZaksiegowana,
                             "Nie można zaksięgować podróży służbowej nr " + nr +
                                 ": podróż została w międzyczasie zmieniona. Zamknij to okno bez zapisu i "
                                 "zaksięguj podróż ponownie."},
                            odczytany);
}

bool PlanPodrozySluzbowych::init(platform::Window* parent) {
  using namespace platform;
  if (!Plan::init(parent, {600, 500}, "Podróże służbowe", std::nullopt, 266)) return false;
  const int rok = host().RokKsiegowy;
  const int miesiac = host().MiesiacKsiegowy;
  const Date pierwszy = Date::fromYmd(rok, miesiac, 1);
  Filtr = {Value(""), Value(""), Value(pierwszy), Value(pierwszy.addMonths(1) - 1)};
  Zaznacznik = {};
  if (!utworzPrzegladarkeRoku("PODROZ")) return false;
  UstawPorzadek(1);
  auto& b = *Przegladarka;
  b.addColumn([] { return pole(p::NUMER); }, 5, "Numer", "N", Value(), 1);
  if (host().oFirma && host().oFirma->aWspolnik.size() > 1) {
    b.addColumn(
        [] { return Eof() ? Value() : Value(AllTrim(FieldC(p::NAZWISKO)) + " " + AllTrim(FieldC(p::IMIE))); },
        15, "Osoba", "C", Value(), 3);
  }
  b.addColumn([] { return pole(p::DATA_ROZ); }, 10, "Data\rrozliczenia", "D", Value(), 2);
  b.addColumn([] { return pole(p::KRAJ); }, 10, "Kraj", "C");
  b.addColumn([] { return pole(p::MIEJSCOWOS); }, 20, "Miejscowość\rdocelowa", "C");
  b.addColumn([] { return pole(p::DATA_OD); }, 10, "Data\rrozpoczęcia", "D");
  b.addColumn([] { return pole(p::DATA_DO); }, 10, "Data\rzakończenia", "D");
  b.addColumn([] { return pole(p::RAZEM); }, 15, "Wartość", "Z").kolumnaSumowana();
  b.addColumn([] { return pole(p::UWAGI); }, 30, "Uwagi", "C");
  b.addColumn([] { return Eof() ? Value() : Value(FieldN(p::STAN).isZero() ? "Nie" : "Tak"); }, 10,
              "Podróż\rzaksięgowana", "C");
  b.setLeftFrozen(1);

  pozycje_ = &drawingArea().add<PasywnaPrzegladarkaPodrozySluzbowej>(Point{5, 100});
  aktualizujPrzegladarkeDodatkowa = [this] {
    KontekstZbioru keep;
    Wybierz(WorkSpace);
    pozycje_->aktualizuj(Eof() ? -1 : liczba(p::NUMER));
  };
  utworzZakladke(drawingArea(), *pozycje_);

  b.ItemSelected = [this] { edytuj(); };
  Ramka = &drawingArea().add<RAMKAPRZYCISKOW>();
  Ramka->dodaj("Nowy", 6, 1786, [this] { nowy(); }).skrotKlawiszowy(KlawiszF(2));
  Ramka->dodaj("Klonuj", 119, 1787, [this] { klonuj(); }).skrotKlawiszowy(KlawiszF(3));
  Ramka->dodaj("Podgląd", 15, 1796, [this] { podglad(); });
  Ramka->dodaj("Edytuj", 8, 1788, [this] { edytuj(); }).skrotKlawiszowy(KlawiszF(4));
  Ramka->dodaj("Z/O zmień", 9, 0, [this] { ZmienZaznaczenie(); });
  PrzyciskZIkona* drukujP = &Ramka->dodaj("Drukuj", 4, 1797, {});
  drukujP->activate = [this, drukujP] { drukujMenu(*drukujP); };
  drukujP->skrotKlawiszowy(KlawiszF(5));
  Ramka->dodaj("Filtry", 16, 0, [this] { ustawFiltr(); }).skrotKlawiszowy(KlawiszF(6));
  PrzyciskZIkona* ksiegujP = &Ramka->dodaj("Księguj", 10, 1798, {});
  ksiegujP->activate = [this, ksiegujP] { ksiegujMenu(*ksiegujP); };
  ksiegujP->skrotKlawiszowy(KlawiszF(7));
  dodajDlaZaznaczonych("     Zmień stan ks", 77, 1799,
                       {[] {
                          return Pytanie(
                              "Czy jesteś pewien, że chcesz zmienić stan zaksięgowania wybranych podróży "
                              "służbowych?");
                        },
                        {},
                        [this] { zmienStanKsiegowania(); },
                        {}});
  dodajDlaZaznaczonych(
      "Usuń", 12, 1789,
      {[] { return Pytanie("Czy jesteś pewien, że chcesz usunąć wybranych podróży służbowych?"); },
       {},
       [this] { usun(); },
       {}})
      .skrotKlawiszowy(KlawiszF(8));
  Ramka->rozmiesc(5);
  show();
  Przegladarka->skoczNaKoniec();
  return true;
}

void PlanPodrozySluzbowych::destroy() {
  *otwarta_ = false;
  PlanPodwojny::destroy();
}

void PlanPodrozySluzbowych::nowy(const std::string& title) {
  platform::KontekstZbioru keep;
  platform::Wybierz(WorkSpace);
  pokaz(std::make_shared<EdycjaPodrozySluzbowej>(title.empty() ? "Nowa podróż służbowa" : title, WorkSpace, 0,
                                                 Przegladarka));
}

void PlanPodrozySluzbowych::podglad() {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  pokaz(std::make_shared<EdycjaPodrozySluzbowej>("Edycja podróży służbowej", WorkSpace, platform::RecNo(),
                                                 Przegladarka, true));
}

void PlanPodrozySluzbowych::edytuj() {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  if (liczba(p::STAN) != 0) {
    platform::Niepowodzenie("Nie można edytować zaksięgowanej podróży służbowej");
    return;
  }
  pokaz(std::make_shared<EdycjaPodrozySluzbowej>("Edycja podróży służbowej", WorkSpace, platform::RecNo(),
                                                 Przegladarka));
}

void PlanPodrozySluzbowych::klonuj(const std::string& title) {
  pokazKlon<EdycjaPodrozySluzbowej>(title.empty() ? "Klonowanie podróży służbowej" : title);
}

void PlanPodrozySluzbowych::ksiegujMenu(platform::Control& przycisk) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  if (liczba(p::STAN) == 1) {
    platform::Powiadomienie(kZaksiegowana);
    return;
  }
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.addItem("Księguj bez DW", [this] { ksieguj(false); });
  menu.addItem("Księguj z DW", [this] { ksieguj(true); });
  menu.popUp(przycisk, {0, 0});
}

EdycjaWpisu* PlanPodrozySluzbowych::ksieguj(bool zDowodemWewnetrznym) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return nullptr;
  if (liczba(p::STAN) == 1) {
    platform::Powiadomienie(kZaksiegowana);
    return nullptr;
  }
  const int rok = platform::host().RokKsiegowy;
  const int numer = liczba(p::NUMER);
  const Decimal razem = platform::Zaokraglij(platform::FieldN(p::RAZEM), 2);
  const Date data = platform::FieldD(p::DATA_ROZ);
  const std::string nr = std::to_string(numer) + "/" + std::to_string(rok);
  // The row the document is filled from: a trip saved anew meanwhile refuses the document.
  const platform::OdczytanyRekord odczytany = platform::OdczytajRekord();
  std::vector<Value> pozycje;
  if (zDowodemWewnetrznym) {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM PODROZT WHERE ROK={1} AND NUMER={2}", {rok, numer})) {
      namespace t = kolumny::PODROZT;
      while (q.nastepny()) {
        const Decimal cena = platform::Zaokraglij(
            platform::FieldN(t::WARTOSC) * (Decimal(100) - platform::FieldN(t::BEZKUP_P)) / Decimal(100), 2);
        pozycje.emplace_back(platform::Array{Value(platform::AllTrim(platform::FieldC(t::NAZWA))),
                                             Value(Decimal(1)), Value(""), Value(cena)});
      }
    }
  }
  zapewnijKontrahenta();
  platform::Wybierz(WorkSpace);

  auto e = std::make_shared<EdycjaWpisu>("Księgowanie podróży służbowej", 0, 0, nullptr, data);
  if (e->isDestroyed()) return nullptr;
  e->ustawKontrahenta(kKontrahentPodrozy, true);
  e->ustawNumerDokumentu("Podróż służbowa nr " + nr);
  e->ustawKwoty(Value(platform::Array{}));
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru = false;
  e->niePodlegaRozliczeniu();
  e->WlaczeniePol();
  if (zDowodemWewnetrznym) e->automatycznieWprowadzDowodWewnetrzny(pozycje);
  e->ustawOpis(zDowodemWewnetrznym ? "Podróż służbowa Nr " + nr : "Podróż służbowa");
  e->ustawKwote(razem);
  e->ustawDate(data);
  e->ustawDateZdarzeniaGospodarczego(data);
  e->ustawDateKsiegowania(data);
  e->bWTransakcji = [numer, odczytany] { return ZaznaczPodrozZaksiegowana(numer, odczytany); };
  e->bNaOk = [this, otwarta = otwarta_] {
    if (*otwarta) Przegladarka->RefreshAll();
  };
  auto& pokazany = platform::GOkno().adopt(e);
  pokazany.show();
  return &pokazany;
}

void PlanPodrozySluzbowych::drukujMenu(platform::Control& przycisk) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return;
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.addItem("Listę", [this] { platform::DrukujListe(*Przegladarka, "Podróże służbowe"); });
  const int zaznaczone = menu.addItem("Zaznaczone pozycje", [this] { drukujPozycje(); });
  if (!przynajmniejJedenZaznaczony()) menu.disableItem(zaznaczone);
  menu.popUp(przycisk, {0, 0});
}

bool PlanPodrozySluzbowych::drukujPozycje(const std::string& plikPdf) {
  platform::KontekstZbioru keep;
  if (!naWierszu()) return false;
  std::vector<PodrozSluzbowa> podroze;
  auto wczytaj = [&podroze] {
    PodrozSluzbowa podroz("PODROZ");
    podroz.wczytaj();
    podroze.push_back(std::move(podroz));
  };
  if (przynajmniejJedenZaznaczony())
    dlaKazdegoZaznaczonegoRekordu(wczytaj, false);
  else
    wczytaj();
  return DrukujPodrozSluzbowa(podroze, plikPdf);
}

void PlanPodrozySluzbowych::zmienStanKsiegowania(std::optional<bool> pytaj) {
  platform::KontekstZbioru keep;
  const bool zapytaj = pytaj.value_or(!przynajmniejJedenZaznaczony());
  if (!naWierszu()) return;
  if (zapytaj &&
      !platform::Pytanie("Czy jesteś pewien, że chcesz zmienić stan zaksięgowania podróży służbowej?"))
    return;
  if (!platform::RecLock()) {
    platform::Niepowodzenie(
        "Nie można zmienić stanu zaksięgowania: podróż jest w tej chwili używana przez "
        "innego użytkownika.");
    return;
  }
  platform::FieldPut(p::STAN, liczba(p::STAN) == 1 ? 0 : 1);
  platform::RecUnlock();
  // The marked rows' frame lists the rows again once it has run over them all.
  if (!przynajmniejJedenZaznaczony()) Przegladarka->RefreshAll();
}

void PlanPodrozySluzbowych::usun(std::optional<bool> pytaj) {
  platform::KontekstZbioru keep;
  const bool zapytaj = pytaj.value_or(!przynajmniejJedenZaznaczony());
  if (!naWierszu()) return;
  const int numer = liczba(p::NUMER);
  if (zapytaj && !platform::Pytanie("Czy jesteś pewien, że chcesz usunąć podróż służbową numer " +
                                    std::to_string(numer) + "?"))
    return;
  if (!usunZPozycjami(WorkSpace, "PODROZT", "ROK={1} AND NUMER={2}", {platform::host().RokKsiegowy, numer},
                      "podróży służbowej", "używana"))
    return;
  if (!przynajmniejJedenZaznaczony()) Przegladarka->RefreshAll();
}

void PlanPodrozySluzbowych::ustawFiltr() {
  using platform::Size;
  auto okno = std::make_shared<platform::OknoModalne>(Size{360, 215}, "Wybierz filtr");
  okno->create();
  auto& a = okno->drawingArea();
  std::array<platform::POLEZAZNACZENIA*, 4> przelaczniki{};
  const auto przelacznik = [&](size_t n, Point at, const char* podpis) {
    auto& box = a.add<platform::POLEZAZNACZENIA>(at, podpis);
    box.create();
    box.UstawDana(Value(Zaznacznik[n]));
    przelaczniki[n] = &box;
  };
  przelacznik(0, {10, 185}, "Osoba");
  auto& osoba = a.add<platform::POLEWSPOLNIKADOWYBORU>(Point{100, 35}, Size{240, 170});
  osoba.create();
  const std::string kto = platform::AllTrim(Filtr[0].toText());
  const size_t spacja = kto.find(' ');
  osoba.ustawOsobe(kto.substr(0, spacja),
                   spacja == std::string::npos ? std::string() : kto.substr(spacja + 1));
  przelacznik(1, {10, 155}, "Kraj");
  auto& kraj = a.add<POLEKRAJU>(Point{100, 5}, Size{200, 170});
  kraj.create();
  kraj.UstawDana(Filtr[1]);
  a.add<platform::Napis>(Point{10, 125}, "Data rozliczenia");
  przelacznik(2, {10, 95}, "Od");
  auto& od = a.add<platform::POLEDATY>(Point{100, 95});
  od.create();
  od.UstawDana(Filtr[2]);
  przelacznik(3, {10, 65}, "Do");
  auto& doDnia = a.add<platform::POLEDATY>(Point{100, 65});
  doDnia.create();
  doDnia.UstawDana(Filtr[3]);
  platform::OknoModalne* o = okno.get();
  auto& ok = a.add<platform::PrzyciskZIkona>(Point{65, 10}, Size{100, 25}, "OK", 9);
  ok.create(178);
  ok.activate = [this, o, przelaczniki, &osoba, &kraj, &od, &doDnia] {
    std::array<bool, 4> zaznacznik{};
    for (size_t i = 0; i < 4; ++i) zaznacznik[i] = przelaczniki[i]->PobierzDana().toLogical();
    aktualizujFiltr(zaznacznik,
                    std::array<Value, 4>{Value(platform::AllTrim(osoba.cNazwisko() + " " + osoba.cImie())),
                                         kraj.PobierzDana(), od.PobierzDana(), doDnia.PobierzDana()});
    o->destroy();
    if (Przegladarka) Przegladarka->setInputFocus();
  };
  auto& anuluj = a.add<platform::PrzyciskZIkona>(Point{175, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.create(179);
  anuluj.activate = [o] { o->destroy(); };
  platform::GOkno().adopt(okno).show();
}

void PlanPodrozySluzbowych::aktualizujFiltr(std::optional<std::array<bool, 4>> zaznacznik,
                                            std::optional<std::array<Value, 4>> filtr) {
  if (zaznacznik) Zaznacznik = *zaznacznik;
  if (filtr) Filtr = *filtr;
  // One test of a row on either backend, its values bound once: texts compared trimmed and exact, the
  // settlement date within inclusive bounds.
  const std::array<bool, 4> z = Zaznacznik;
  const std::string osoba = platform::AllTrim(Filtr[0].toText());
  const std::string kraj = platform::AllTrim(Filtr[1].toText());
  const Date od = Filtr[2].isDate() ? Filtr[2].asDate() : Date();
  const Date doDnia = Filtr[3].isDate() ? Filtr[3].asDate() : Date();
  platform::KontekstZbioru keep;
  platform::Wybierz(WorkSpace);
  if (!z[0] && !z[1] && !z[2] && !z[3]) {
    platform::UstawFiltr("");
  } else {
    platform::UstawFiltr(platform::CompiledFilter([z, osoba, kraj, od, doDnia] {
      using platform::AllTrim;
      using platform::FieldC;
      if (z[0] && AllTrim(FieldC(p::NAZWISKO)) + " " + AllTrim(FieldC(p::IMIE)) != osoba) return false;
      if (z[1] && AllTrim(FieldC(p::KRAJ)) != kraj) return false;
      const Date data = platform::FieldD(p::DATA_ROZ);
      return (!z[2] || data >= od) && (!z[3] || data <= doDnia);
    }));
  }
  platform::GoTop();
  Przegladarka->RefreshAll();
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanPodrozySluzbowych").creates([]() -> std::shared_ptr<platform::Plan> {
      auto okno = std::make_shared<PlanPodrozySluzbowych>();
      if (!okno->init()) return nullptr;
      return okno;
    })};
}  // namespace

}  // namespace ksiegi
