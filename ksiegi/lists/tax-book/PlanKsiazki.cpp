// The tax book view: construction, the period, the stocktaking, the menus, printing and the JPK file.
#include "ksiegi/lists/tax-book/PlanKsiazki.h"

#include <algorithm>
#include <memory>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/import/ZalacznikiDokumentow.h"
#include "ksiegi/lists/PolaWiersza.h"
#include "ksiegi/lists/tax-book/InwentaryzacjeOkresu.h"
#include "ksiegi/lists/tax-book/WidokKsiegi.h"
#include "ksiegi/registers/tax-book/DochodRoczny.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumy.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/JPK.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "platform/ui/XbpStaticScalable.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace k = kolumny::PKPIR;
using platform::Date;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::Ewidencje;
using podstawy::FunkcjeKsiegowe;

// Shows the tax book of a month or a date range with its opening and closing stocktaking, and
// leads from it to sums, printing, attachments and the JPK file. init creates the panels, browser,
// columns, month bar and buttons before the first filtruj, which relies on them. filtruj rebuilds
// the rows and then brings the bar, stocktaking, title and UstawionyFiltr into line; the other
// actions read their period from that field. The stocktaking has a second state, the Brak flags,
// which odswiezInwentaryzacje sets along with the fields and inwentaryzacjeWydruku reads for the
// printout.
bool PlanKsiazki::init(platform::Window* parent, std::optional<bool> pokaz) {
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, kTytul, 87, 24)) return false;
  cOpcje = kTytul;
  auto& obszar = drawingArea();
  // Slot 0 is the opening stocktaking and slot 1 the closing one, the same indexes as in Brak. The
  // field is disabled because it only displays what odswiezInwentaryzacje puts there.
  const auto panel = [&](int slot, Point pozycja, const char* etykieta) {
    auto& p = obszar.add<platform::XbpStaticScalable>(pozycja, Size{350, 30});
    p.create();
    p.add<platform::Napis>(Point{10, 7}, etykieta).create();
    auto& pole = p.add<platform::POLEZLOTOWKI>(Point{170, 5}, Size{150, 20});
    pole.Ustaw(13, 2, true);
    pole.create();
    pole.disable();
    Inwentaryzacja[static_cast<size_t>(slot)] = &p;
    PoleInwentaryzacji[static_cast<size_t>(slot)] = &pole;
  };
  panel(0, {10, 340}, "Inwentaryzacja początkowa");
  panel(1, {10, 90}, "Inwentaryzacja końcowa");
  utworzPrzegladarke({5, 127}, "PKPiR", 4);
  dodajKolumny();
  WidokKsiegi::zakonczKolumny(*this, *Przegladarka);
  // With powrotNaPkpir the bar starts in July, and the first period shown is held to the same
  // limit: accounting month 3 then opens the book on 7, while month 9 stays 9.
  const int pierwszy = platform::host().oFirma->powrotNaPkpir ? 7 : 1;
  pasek_.emplace(obszar, pierwszy, [this](int miesiac) { filtruj(Value(miesiac)); });
  dodajPrzyciski();
  drawingAreaResize(drawingAreaCurrentSize());
  if (pokaz.value_or(true)) {
    show();
    filtruj(Value(std::max(platform::host().MiesiacKsiegowy, pierwszy)));
  }
  return true;
}

void PlanKsiazki::dodajKolumny() {
  auto& p = *Przegladarka;
  const int rodzaj = platform::host().oFirma->PobierzRodzajPKPiR();
  // The block refers to the column object itself and not to a copy, so pass only columns that
  // outlive the browser, as the dictionary's constants do.
  const auto pole = [](const platform::Column& c) { return [&c] { return platform::FieldGet(c); }; };
  stopka_.emplace(p);
  // Adds one amount column and its footer total from the same list of codes, so the two cannot
  // drift apart. For {7, 8} the cell adds both values of the row and the footer expression joins
  // their two terms with a plus.
  const auto suma = [this, &p](std::initializer_list<int> kody, const std::string& n) {
    std::string wyrazenie;
    for (int kod : kody) wyrazenie += (wyrazenie.empty() ? "" : "+") + StopkaKsiegi::wartosc(kod);
    // The codes are copied into a vector because an initializer_list does not keep its elements
    // alive after the call, while the block runs each time a cell is read.
    p.addColumn(
         [kody = std::vector<int>(kody)] {
           if (platform::Eof()) return Value();
           platform::Decimal s;
           for (int kod : kody) s += FunkcjeKsiegowe::wartoscKsiegowa(kod);
           return Value(s);
         },
         14, n, "Z")
        .kolumnaSumowana();
    stopka_->sumuj(wyrazenie);
  };
  p.addColumn(pole(k::NR), 8, "Lp", "N");
  p.addColumn([] { return platform::Eof() ? Value() : Value(FunkcjeKsiegowe::dataZdarzeniaGospodarczego()); },
              10, naglowek({"Data zdarzenia", "gospodarczego"}), "D");
  p.addColumn(pole(k::DATA), 10, naglowek({"Data", "dokumentu", "zdarzenia"}), "D");
  // The value of rodzaj decides which columns exist: 4 and above add the reference and tax
  // identifier, 3 and above add code 17, and only 1 has code 12.
  if (rodzaj >= 4) {
    p.addColumn([] { return Value(tekst(k::DORV_REF)); }, 25,
                naglowek({"Numer identyfikujący", "fakturę wystawioną", "przy użyciu", "Dorv"}), "C");
  }
  p.addColumn([] { return Value(tekst(k::NUMER_DOK)); }, 25, naglowek({"Numer", "dowodu księgowego"}), "C");
  if (rodzaj >= 4) {
    p.addColumn([] { return Value(platform::AllTrim(tekst(k::NIP_KOD) + tekst(k::NIP))); }, 15,
                naglowek({"Identyfikator", "podatkowy"}), "C");
  }
  p.addColumn([] { return Value(tekst(k::NAZWA_SKR)); }, 25, "Kontrahent", "C");
  p.addColumn([] { return Value(tekst(k::OPIS)); }, 40, naglowek({"Opis", "zdarzenia gospodarczego"}), "C");
  suma({7}, naglowek({"Wartość", "sprzedanych", "towarów", "i usług"}));
  suma({8}, naglowek({"Pozostałe", "przychody"}));
  suma({7, 8}, naglowek({"RAZEM", "PRZYCHÓD"}));
  suma({10}, rodzaj >= 4
                 ? naglowek({"Zakup towarów", "handlowych i", "materiałów wg", "cen zakupu"})
                 : naglowek({"Zakup materiałów", "(surowców) i", "towarów handlowych wg", "cen zakupu"}));
  suma({11}, naglowek({"Koszty", "uboczne", "zakupu"}));
  if (rodzaj == 1) suma({12}, naglowek({"Koszty", "reprezentacji", "i reklamy"}));
  suma({13}, naglowek({"Wynagrodzenia", "w gotówce", "i w naturze"}));
  suma({14}, naglowek({"Pozostałe", "wydatki"}));
  // Code 12 enters the total only for rodzaj 1, the one case where it has a column of its own;
  // elsewhere the total is 13 plus 14.
  suma(rodzaj == 1 ? std::initializer_list<int>{12, 13, 14} : std::initializer_list<int>{13, 14},
       naglowek({"RAZEM", "WYDATKI"}));
  // Added without suma, since code 16 is read with extra arguments that suma does not pass; the
  // footer term gets its own false to go with them.
  p.addColumn(
       [] {
         return platform::Eof() ? Value()
                                : Value(FunkcjeKsiegowe::wartoscKsiegowa(16, false, false, false, false));
       },
       14, "Inne", "Z")
      .kolumnaSumowana();
  stopka_->sumuj(StopkaKsiegi::wartosc(16, false));
  if (rodzaj >= 3) suma({17}, naglowek({"Koszty", "działalności", "badawczo-rozwojowej"}));
}

void PlanKsiazki::dodajPrzyciski() {
  auto& r = WidokKsiegi::przyciski(*this, 130);
  klawisz(r.dodaj("Drukuj", 4, 600, [this] { drukuj(); }), 5);
  platform::PrzyciskZIkona* s = &r.dodaj("Sumy", 17, 198, {});
  // The action is set after the button is made because it needs the button itself, as the place
  // where the menu opens.
  s->activate = [this, s] { sumy(*s); };
  klawisz(*s, 6);
  oDochodRoczny = &r.dodaj("   Dochód roczny", 21, 0, [this] {
    // The yearly income is asked for by month number, which a date range does not have. filtruj
    // also disables the button then, and this test covers a press before any period is set.
    if (!UstawionyFiltr.isNumber()) return;
    DochodRoczny okno(static_cast<int>(UstawionyFiltr.toInt()), numerEwidencji);
  });
  klawisz(*oDochodRoczny, 7);
  // With registers active the button is left out, but the same command stays in the menu opened by
  // inne.
  if (!Ewidencje::EwidencjeAktywne) r.dodaj("Numeracja", 40, 0, [this] { otworzOpcje(); });
  klawisz(r.dodaj("Usuń", 12, 0, [this] { usunDokument(); }), 8);
  WidokKsiegi::inwentaryzacja(*this, r);
  platform::PrzyciskZIkona* i = &r.dodaj("Inne", 117, 0, {});
  i->activate = [this, i] { inne(*i); };
  dodajPrzyciskEwidencji(r);
  r.dodaj("JPK", 169, 0, [this] { jpk(); });
  // Called once all buttons have been added, so that the layout takes in every one of them.
  r.rozmiesc(5);
}

void PlanKsiazki::filtruj(const Value& filtr) {
  // Nil asks for the current period again, for instance after the rows have changed. If no period
  // was ever shown, dni gives nothing and the window stays as it is.
  const Value f = filtr.isNil() ? UstawionyFiltr : filtr;
  const auto dni = PasekMiesiecy::dni(f);
  if (!dni) return;
  // A build that failed leaves the period, its mark and its stocktaking with the rows still shown.
  if (!pokazObszar(PodatkowaKsiegaPrzychodowIRozchodow::otworz(dni->first, dni->second, numerEwidencji)))
    return;
  pasek_->zaznacz(f);
  // The new filter is passed explicitly because UstawionyFiltr still holds the previous one at
  // this point.
  odswiezInwentaryzacje(f);
  setTitle(PasekMiesiecy::tytul(kTytul, f, numerEwidencji));
  UstawionyFiltr = f;
  if (oDochodRoczny) oDochodRoczny->setEnabled(f.isNumber());
  // Must name the base class, so that the call runs the base step and not this class's own
  // filtering.
  PlanDokumentuZaksiegowanego::filtruj();
}

void PlanKsiazki::odswiezInwentaryzacje(const Value& filtr) {
  const Value f = filtr.isNil() ? UstawionyFiltr : filtr;
  // Sets the field's text and the flag together; the printout goes by the flag, not by the text.
  const auto brak = [this](size_t i) {
    if (PoleInwentaryzacji[i]) PoleInwentaryzacji[i]->pokazNapis("Brak");
    Brak[i] = true;
  };
  const auto dni = PasekMiesiecy::dni(f);
  if (!dni) {
    brak(0);
    brak(1);
    return;
  }
  // Only the months of the two days count: a range from 15.03 to 20.05 asks for the stocktaking of
  // months 3 to 5.
  const auto spisy = InwentaryzacjeOkresu::odczytaj(dni->first.month(), dni->second.month());
  // When INWENT does not open, fields and flags keep their last state, which is different from a
  // value that was read and found missing.
  if (!spisy) return;
  const auto pokaz = [this, &brak](size_t i, const std::optional<platform::Decimal>& wartosc) {
    if (!wartosc) {
      brak(i);
      return;
    }
    if (PoleInwentaryzacji[i]) PoleInwentaryzacji[i]->UstawDana(Value(*wartosc));
    // Has to be cleared with every amount shown, or the printout would go on saying "Brak" after
    // an earlier period without stocktaking.
    Brak[i] = false;
  };
  pokaz(0, spisy->poczatkowa);
  pokaz(1, spisy->koncowa);
}

void PlanKsiazki::drawingAreaResize(Size size) {
  PlanDokumentuZaksiegowanego::drawingAreaResize(size);
  const Size obszar = drawingAreaCurrentSize();
  if (pasek_) pasek_->wysrodkuj(obszar, 0);
  for (size_t i = 0; i < Inwentaryzacja.size(); ++i) {
    auto* p = Inwentaryzacja[i];
    if (!p) continue;
    const Size s = p->currentSize();
    // The opening panel hangs 52 below the top edge, which clears the bar of height 40 placed at
    // the top; in an area 500 high it gets y = 500 - 30 - 52 = 418. The closing panel keeps its
    // distance from the bottom and is only centred.
    p->setPos(
        Point{obszar.width / 2 - s.width / 2, i == 0 ? obszar.height - s.height - 52 : p->position().y});
  }
}

void PlanKsiazki::sumy(platform::Control& przycisk) {
  const auto dni = PasekMiesiecy::dni(UstawionyFiltr);
  if (!dni) return;
  // Exactly one of the two members is filled: the month for a month filter, the pair of days for a
  // range.
  OkresSum okres;
  if (UstawionyFiltr.isNumber()) {
    okres.miesiac = static_cast<int>(UstawionyFiltr.toInt());
  } else {
    okres.dni = dni;
  }
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.create();
  // The actions hold okres by reference, and the menu is local as well, so a choice has to be
  // carried out before this method returns.
  menu.addItem("Sumy szczegółowe",
               [&] { PodatkowaKsiegaPrzychodowIRozchodowSumy okno(okres, numerEwidencji); });
  menu.addItem("Sumy w jednej tabeli",
               [&] { PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe okno(okres, numerEwidencji); });
  menu.popUp(przycisk, {0, 0});
}

void PlanKsiazki::inne(platform::Control& przycisk) {
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.create();
  menu.addItem("~Numeracja", [this] { otworzOpcje(); });
  menu.addItem("Niestandardowy ~zakres", [this] { niestandardowyZakres(); });
  const int calosc = menu.addItem("~Drukuj całość", [this] { drukujCalosc(); });
  // The item stays visible but cannot be chosen for years before 2018; addItem's result is kept
  // for this purpose.
  if (platform::host().RokKsiegowy < 2018) menu.disableItem(calosc);
  menu.popUp(przycisk, {0, 0});
}

void PlanKsiazki::niestandardowyZakres() {
  WidokKsiegi::niestandardowyZakres(*this, [this](const Value& zakres) { filtruj(zakres); });
}

void PlanKsiazki::jpk() {
  const auto dni = PasekMiesiecy::dni(UstawionyFiltr);
  if (!dni) {
    platform::Niepowodzenie("Nie można utworzyć pliku JPK_PKPIR: księga nie została przygotowana.");
    return;
  }
  // The file always gets two days, even for a month: filter 2 in the year 2024 passes 01.02.2024
  // and 29.02.2024.
  WidokKsiegi::zewnetrzne([&] { platform::ports::JPK::nowy("JPK_PKPIR", dni->first, dni->second); });
}

std::string PlanKsiazki::okresWydruku(const Value& filtr) const {
  // Checked first so that a number outside 1 to 12 ends in an empty text and never reaches
  // MiesiacE. Filter 3 in 2024 gives "marzec 2024", a range its two days.
  const auto dni = PasekMiesiecy::dni(filtr);
  if (!dni) return {};
  if (filtr.isNumber()) {
    return platform::Lower(platform::MiesiacE(static_cast<int>(filtr.toInt()))) + " " +
           std::to_string(platform::host().RokKsiegowy);
  }
  return PasekMiesiecy::zakres(filtr);
}

std::string PlanKsiazki::inwentaryzacjeWydruku() const {
  const auto opis = [this](size_t i) {
    // The flag is asked before the field, because a field marked as missing shows a word and has
    // no amount of this period to format.
    return Brak[i] || !PoleInwentaryzacji[i]
               ? std::string("Brak")
               : platform::FormatujKwote(PoleInwentaryzacji[i]->PobierzDana().toNumber());
  };
  return "Inwentaryzacja początkowa: " + opis(0) + "; Inwentaryzacja końcowa: " + opis(1);
}

bool PlanKsiazki::drukuj() {
  // Before a book was built the list holds no rows of any period.
  if (!Przegladarka || !obszarZbudowany()) {
    platform::Niepowodzenie("Nie można wydrukować księgi: księga nie została przygotowana.");
    return false;
  }
  return platform::DrukujListe(*Przegladarka, kTytul, okresWydruku(UstawionyFiltr), inwentaryzacjeWydruku());
}

void PlanKsiazki::drukujCalosc() {
  const int rok = platform::host().RokKsiegowy;
  const Value zapamietany = UstawionyFiltr;
  // The period is switched for a while because inwentaryzacjeWydruku reads the fields on the
  // window. With January to December set, they hold the year's opening and closing values while
  // the list is printed.
  UstawionyFiltr = platform::Array{Value(Date::fromYmd(rok, 1, 1)), Value(Date::fromYmd(rok, 12, 31))};
  odswiezInwentaryzacje();
  // The year is built into a table of its own: the shown book, browser and title stay as they are.
  {
    platform::KontekstZbioru biezacy;
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(
        Date::fromYmd(rok, 1, 1), Date::fromYmd(rok, 12, 31), numerEwidencji);
    // A failed build skips the printing but does not return, since the period and fields changed
    // above still have to be put back.
    if (obszar > 0) {
      platform::DrukujListe(*Przegladarka, obszar, kTytul, "Rok " + std::to_string(rok),
                            inwentaryzacjeWydruku());
      platform::Wybierz(obszar);
      platform::ZamknijZbior();
    }
  }
  // The filter goes back before the refresh, which reads it; in the reverse order the fields would
  // keep the year's values beside the rows of a month.
  UstawionyFiltr = zapamietany;
  odswiezInwentaryzacje();
}

bool PlanKsiazki::drukujZalaczniki() {
  std::vector<std::string> pliki;
  {
    platform::KontekstZbioru biezacy;
    platform::Wybierz(WorkSpace);
    if (WorkSpace <= 0) return false;
    // The walk below moves the record pointer of the area the browser shows, so the position is
    // remembered and restored afterwards.
    const long long rekord = platform::RecNo();
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      ZalacznikiDokumentow::drukujZalacznikiIteracja(pliki);
      // Collecting a document's attachments may leave another area selected, and Skip and Eof work
      // on the selected one; without this line the loop could advance in the wrong table.
      platform::Wybierz(WorkSpace);
    }
    if (rekord != 0) platform::GoTo(rekord);
  }
  // False means that nothing was printed, either because no area exists or because no row has
  // attachments.
  if (pliki.empty()) return false;
  std::string tytul = std::string(kTytul) + " - ";
  if (UstawionyFiltr.isNumber()) {
    tytul += platform::MiesiacE(static_cast<int>(UstawionyFiltr.toInt())) + " " +
             std::to_string(platform::host().RokKsiegowy) + " ";
  }
  platform::DrukujPliki(pliki, tytul + "Załączniki");
  return true;
}

namespace {

// The first method is wrapped in a lambda because a member pointer does not carry default
// arguments; drukujZalaczniki takes none and is passed directly.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanKsiazki")
        .creates([](std::optional<bool> pokaz) -> std::shared_ptr<platform::Object> {
          return otworzOkno<PlanKsiazki>(nullptr, pokaz);
        })
        .method("odswiezInwentaryzacje", [](PlanKsiazki& okno) { okno.odswiezInwentaryzacje(); })
        .method("drukujZalaczniki", &PlanKsiazki::drukujZalaczniki)};

}  // namespace

}  // namespace ksiegi
