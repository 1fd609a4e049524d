// The send list window over OBROTYD and the summary window of a sending.
#include "dorv/sending/WysylanieFakturDoDorv.h"

#include <algorithm>

#include "dorv/sending/PodgladDorv.h"
#include "dorv/sending/PrzegladarkaDokumentow.h"
#include "dorv/sending/WysylkaDorv.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/Raport.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OKNOSZUKANIA.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/FunkcjeDorv.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace dorv {

namespace k = kolumny::OBROTYD;
using platform::Point;
using platform::Size;
using platform::Value;

namespace {

constexpr const char* kWylaczony =
    "Nie włączono wysyłania faktur do Dorv. Ustawienie to możesz zmienić w "
    "Administracja\\Ustawienia\\Opcje -> Magazyn i sprzedaż\\Dorv";
// Every position in the window derives from this size, and y grows upward from the bottom edge:
// the lines' tab takes y 5 to 150, the list starts at 155 and the button frame at 550 - 70 + 5 =
// 485.
constexpr int kSzerokosc = 795;
constexpr int kWysokosc = 550;
constexpr int kOdlegloscRamki = 70;    // the button frame's two rows above the list
constexpr int kWysokoscPozycji = 150;  // the tab of the current document's lines under it

}  // namespace

// The order of the steps matters: the list has to exist before its columns, the lines' tab before
// the callback that fills it, and both before the first filtering, which already calls that
// callback. Every false return comes before show().
bool WysylanieFakturDoDorv::init(platform::Window* parent) {
  if (!podstawy::FunkcjeDorv::wlaczony()) {
    platform::Niepowodzenie(kWylaczony);
    return false;
  }
  if (!Plan::init(parent, {kSzerokosc, kWysokosc}, kTytul, kOdlegloscRamki, 295)) return false;
  // The same test is made again in aktualizujfiltr. Here it sets up the filter object and decides
  // whether the opening query needs narrowing at once.
  const bool naSerwerze = platform::XdlIsSqlTable("OBROTYD");
  filtr = FiltrListyDorv(naSerwerze);
  const int rok = platform::host().RokKsiegowy;
  cTabela = "OBROTYD";
  // The query takes the whole accounting year with both end days: for 2025 the bounds are
  // 2025-01-01 and 2025-12-31. They go in as parameters {1} and {2}.
  Przegladarka = &drawingArea().add<platform::PROSTAPRZEGLADARKA>(
      this, Point{5, kWysokoscPozycji + 5},
      Size{kSzerokosc - 10, kWysokosc - kWysokoscPozycji - 5 - Odleglosc}, "OBROTYD",
      platform::XqlParse("SELECT * FROM OBROTYD WHERE SYMBOL IN ('FA', 'FA+', 'KFA', 'FZ', 'KFZ', 'WZ', "
                         "'WZ+', 'KWZ') AND DATA_FAKT >= {1} AND DATA_FAKT <= {2}",
                         {platform::Date::fromYmd(rok, 1, 1), platform::Date::fromYmd(rok, 12, 31)}));
  Przegladarka->create();
  Przegladarka->Wiersze = 2;
  WorkSpace = Przegladarka->workArea();
  // Without a work area the columns and the lines' callback would have nothing to read, so the
  // build stops here.
  if (WorkSpace <= 0) return false;
  dodajKolumny();
  // Choosing a row in the list only switches its mark; the false keeps the cursor where it is,
  // unlike the "Zaznacz" button.
  Przegladarka->ItemSelected = [this] { zaznacz(false); };
  pozycje_ =
      &drawingArea().add<PrzegladarkaDokumentow>(Point{5, 5}, Size{kSzerokosc - 10, kWysokoscPozycji - 5});
  pozycje_->create();
  // The lines are looked up by the document's key of year, symbol, month and number. The fields
  // come from whichever work area is current, so the list's own has to be selected first.
  aktualizujPrzegladarkeDodatkowa = [this] {
    platform::Wybierz(WorkSpace);
    pozycje_->aktualizuj(static_cast<int>(platform::FieldN(k::ROK).toLongLong()), platform::FieldC(k::SYMBOL),
                         static_cast<int>(platform::FieldN(k::MIESIAC).toLongLong()),
                         platform::FieldN(k::NUMER).toLongLong());
  };
  dodajPrzyciski();
  // Only the documents that may be sent: the opening query alone holds on the server, not in the folders.
  if (!naSerwerze || Przegladarka->IsPaging()) aktualizujfiltr();
  utworzZakladke(drawingArea(), *pozycje_);
  drawingAreaResize(drawingAreaCurrentSize());
  show();
  // Marking comes after the filtering, and before the jump to the end because zaznaczNieWyslane
  // puts the cursor back where it found it.
  zaznaczNieWyslane();
  Przegladarka->skoczNaKoniec();
  return true;
}

void WysylanieFakturDoDorv::dodajKolumny() {
  auto& p = *Przegladarka;
  // The returned reader holds a reference to the column, not a copy, so it may be given only
  // columns that outlive the list, such as those of the OBROTYD namespace.
  auto pole = [](const platform::Column& kolumna) {
    return [&kolumna] { return platform::FieldGet(kolumna); };
  };
  p.addColumn(
      [this] {
        // ikona() is given no row, so the list's work area has to be the current one when it is
        // called.
        platform::Wybierz(WorkSpace);
        return Value(podstawy::FunkcjeMagazynu::ikona());
      },
      1, "", "U", {}, {}, true, 1);
  p.addColumn(pole(k::DATA_FAKT), 10, "Data\rfaktury", "D", {}, 8);
  p.addColumn([] { return Value(platform::AllTrim(platform::FieldC(k::DORV_KOD))); }, 3, "Status\rDorv", "D");
  p.addColumn(pole(k::DORV_REF), 35, "Numer\rDorv", "C");
  p.addColumn([] { return Value(podstawy::FunkcjeMagazynu::typDokumentu()); }, 7, "Typ", "C");
  p.addColumn(pole(k::FAKTURA), 25, "Faktura", "C", {}, 7);
  p.addColumn(pole(k::NAZWA_SKR), 30, "Kontrahent", "C", {}, 10);
  // With no company object the company counts as one without VAT: the net column is left out and
  // the remaining amount is headed plain "Wartość".
  const auto& firma = platform::host().oFirma;
  const bool wVat = firma && firma->CzyWVAT();
  if (wVat) p.addColumn(pole(k::WARTOSC_D), 16, "Wartość\rnetto", "Z");
  p.addColumn(pole(k::WARTOSC_F), 16, wVat ? "Wartość\rbrutto" : "Wartość", "Z");
  p.addColumn(
      [this] {
        platform::Wybierz(WorkSpace);
        // With no row under the cursor the cell stays empty; STAN is not read, so nothing is
        // claimed about a document that is not there.
        if (platform::Eof()) return Value();
        const long long stan = platform::FieldN(k::STAN).toLongLong();
        // A STAN of 1 gives "Tak" and 0 gives "Nie"; any other number, such as 2, gives "Nie
        // podlega".
        return Value(stan == 1 ? "Tak" : stan == 0 ? "Nie" : "Nie podlega");
      },
      11, "Zaksięgowany", "L");
}

void WysylanieFakturDoDorv::dodajPrzyciski() {
  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, kWysokosc - kOdlegloscRamki + 5});
  auto& r = *Ramka;
  r.create();
  const auto klawisz = [](platform::PrzyciskZIkona& b, int f) { b.skrotKlawiszowy(platform::KlawiszF(f)); };
  r.dodaj("Zaznacz", 9, 0, [this] { zaznacz(); });
  r.dodaj("Nie wysłane", 9, 0, [this] { zaznaczNieWyslane(); });
  r.dodaj("Z/O zmień", 9, 0, [this] { ZmienZaznaczenie(); });
  klawisz(r.dodaj("Podgląd", 15, 787, [this] { podglad(); }), 3);
  // The button is added without an action because the action needs the button's own address:
  // wyslij opens its menu against it. The pointer is captured by value, so it stays usable after
  // this method returns.
  platform::PrzyciskZIkona* wyslijP = &r.dodaj("Wyślij", 80, 0, {});
  wyslijP->activate = [this, wyslijP] { wyslij(wyslijP); };
  klawisz(*wyslijP, 4);
  klawisz(r.dodaj("UPO", 7, 791, [this] { upo(); }), 7);
  klawisz(r.dodaj("Filtry", 16, 791, [this] { ustawfiltr(); }), 6);
  klawisz(r.dodaj("Wyszukaj", 5, 792, [this] { szukaj(); }), 9);
  // The layout is done once, after the last button has been added.
  r.rozmiesc(4);
}

// The mark is switched before the cursor moves, so the row being left is the one affected. After
// the move the lines' tab is refilled for the new row; with dalej false neither the cursor nor the
// tab changes.
WysylanieFakturDoDorv& WysylanieFakturDoDorv::zaznacz(std::optional<bool> dalej) {
  platform::Wybierz(WorkSpace);
  ZmienZaznaczenie();
  if (dalej.value_or(true)) {
    Przegladarka->down();
    Przegladarka->RefreshAll();
    if (aktualizujPrzegladarkeDodatkowa) aktualizujPrzegladarkeDodatkowa();
  }
  return *this;
}

// Old marks are dropped first, then the work area is walked from its first row to its end. The
// walk moves the record pointer, so the record number is remembered and restored.
void WysylanieFakturDoDorv::zaznaczNieWyslane() {
  platform::KontekstZbioru zachowaj;
  platform::Wybierz(WorkSpace);
  const long long biezacy = platform::RecNo();
  Przegladarka->clearMarks();
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
    // Blanks count as no number. A document already handed over but still waiting for its number
    // is therefore marked too.
    if (platform::AllTrim(platform::FieldC(k::DORV_REF)).empty()) Przegladarka->mark(platform::RecNo(), true);
  }
  // The pointer goes back only to a real record; with no record to return to it is left alone.
  if (biezacy > 0) platform::GoTo(biezacy);
  Przegladarka->repaint();
}

// Works in two passes: the button's call only opens the menu, and the chosen item calls the method
// again with no button and with the way to send, which leads to the sending below.
void WysylanieFakturDoDorv::wyslij(platform::Control* przycisk, std::optional<bool> wsadowa) {
  if (przycisk != nullptr) {
    platform::XBPCUSTOMMENU menu(*przycisk);
    menu.create();
    menu.addItem("Wysyłka ~wsadowa", [this] { wyslij(nullptr, true); });
    menu.addItem("Wysyłka ~interaktywna", [this] { wyslij(nullptr, false); });
    menu.popUp(*przycisk, {0, 0});
    return;
  }
  // The test looks at the record current at the moment it is called, so it gives the right answer
  // only while the list's work area stands on the row in question.
  const auto tabela = WysylkaZaznaczonych::wyslij(
      WorkSpace, [this] { return Przegladarka->isMarked(platform::RecNo()); }, wsadowa.value_or(true));
  // The list is read again before the summary opens, so the rows behind it already show what the
  // sending wrote.
  Przegladarka->RefreshAll();
  if (tabela) podsumowanie(*tabela);
}

// WysylkaDorv::upo takes a missing reference from the current record, hence the list's work area
// is selected first. The saved context puts the previous one back afterwards.
void WysylanieFakturDoDorv::upo(std::optional<std::string> sesja, std::optional<std::string> faktura) {
  platform::KontekstZbioru zachowaj;
  platform::Wybierz(WorkSpace);
  WysylkaDorv::upo(std::move(sesja), std::move(faktura));
}

WysylanieFakturDoDorv& WysylanieFakturDoDorv::aktualizujfiltr(
    const std::optional<std::array<bool, FiltrListyDorv::kPozycje>>& zaznacznik,
    const std::optional<std::array<Value, FiltrListyDorv::kPozycje>>& wartosci,
    const std::optional<std::string>& znak) {
  // Each part is replaced on its own, so a call without arguments just applies the stored filter
  // again, as init does.
  if (zaznacznik) filtr.Zaznacznik = *zaznacznik;
  if (wartosci) filtr.Filtr = *wartosci;
  if (znak) filtr.Znak = *znak;
  const FiltrListyDorv::Warunki warunki = filtr.warunki();
  platform::KontekstZbioru zachowaj;
  platform::Wybierz(WorkSpace);
  // On the server the condition is the browser's query; in the year folders the work area's expression.
  const bool naSerwerze = platform::XdlIsSqlTable("OBROTYD");
  // In the folders the work area itself is filtered and the browser gets an empty query; on the
  // server the work area is left alone and the condition travels with the refresh.
  if (!naSerwerze) platform::UstawFiltr(warunki.wyrazenie);
  Przegladarka->RefreshAll(naSerwerze ? warunki.sql : std::string());
  if (aktualizujPrzegladarkeDodatkowa) aktualizujPrzegladarkeDodatkowa();
  return *this;
}

// The dialog works on its own controls and touches the stored filter only through aktualizujfiltr,
// called by OK.
void WysylanieFakturDoDorv::ustawfiltr() {
  platform::OknoModalne okno(Size{340, 355}, kTytulFiltru, this);
  okno.create();
  auto& o = okno.drawingArea();
  std::array<platform::POLEZAZNACZENIA*, FiltrListyDorv::kPozycje> przelaczniki{};
  std::array<platform::Field*, FiltrListyDorv::kPozycje> pola{};
  int y = 355 - 40;
  // The number n is the position in the filter, counted from 1, and is independent of the order on
  // screen: "Stan wysyłki" is drawn first, at y 315, yet lands at index 8. Each call lowers y by
  // 30 for the next row.
  const auto wiersz = [&](int n, const std::string& napis, platform::Field& pole) {
    auto& przelacznik = o.add<platform::POLEZAZNACZENIA>(Point{10, y}, napis);
    przelacznik.create();
    pole.create();
    przelaczniki[static_cast<size_t>(n - 1)] = &przelacznik;
    pola[static_cast<size_t>(n - 1)] = &pole;
    y -= 30;
  };
  // The field is placed at the current y, which is right because it is built as an argument,
  // before wiersz lowers y. Its create() is left to wiersz.
  const auto zwijane =
      [&](int szerokosc,
          const std::vector<std::pair<std::string, Value>>& pozycje) -> platform::PoleZwijane& {
    auto& p = o.add<platform::PoleZwijane>(Point{150, y}, Size{szerokosc, 20});
    for (const auto& [tekst, wartosc] : pozycje) p.addItem(tekst, wartosc);
    return p;
  };
  wiersz(9, "Stan wysyłki", zwijane(180, {{"nie wysłane", false}, {"wysłane", true}}));
  std::vector<std::pair<std::string, Value>> symbole;
  // Symbols are three characters long, padded with a space, so "FA " stays distinct from "FA+".
  for (const char* s : {"FA ", "FA+", "FZ ", "KFA", "KFZ", "KWZ", "WZ ", "WZ+"})
    symbole.emplace_back(s, std::string(s));
  wiersz(1, "Symbol dokumentu", zwijane(50, symbole));
  wiersz(2, "Numer faktury", o.add<platform::POLETEKSTOWE>(Point{150, y}, Size{180, 20}, 45));
  wiersz(7, "Typ",
         zwijane(180, {{"faktura", std::string("faktura")},
                       {"samofakturowanie", std::string("samofakturowanie")},
                       {"paragon", std::string("paragon")}}));
  wiersz(3, "Kontrahent", o.add<platform::POLEKLIENTA>(Point{150, y}, Size{180, 20}));
  wiersz(8, "Przedstawiciel hand.", o.add<platform::POLETEKSTOWE>(Point{150, y}, Size{180, 20}, 10));
  // The caption takes a row without a switch or field, so y is lowered by hand.
  o.add<platform::Napis>(Point{10, y}, "Data faktury").create();
  y -= 30;
  wiersz(4, "Od", o.add<platform::POLEDATY>(Point{150, y}));
  wiersz(5, "Do", o.add<platform::POLEDATY>(Point{150, y}));
  // The sign shares its row with the amount and is no filter position of its own: it is created
  // here by hand, and the wiersz call for the amount moves y on for both.
  auto& znak = o.add<platform::PoleZwijane>(Point{150, y}, Size{50, 20});
  for (const char* z : FiltrListyDorv::kZnaki) znak.addItem(z);
  znak.create();
  auto& kwota = o.add<platform::POLEZLOTOWKI>(Point{210, y}, Size{120, 20});
  kwota.Ustaw(7, 2, false);
  wiersz(6, "Wartość faktury", kwota);
  // The arrays start out as null pointers and are filled by wiersz, so a new filter position needs
  // its own wiersz call before this loop.
  for (size_t i = 0; i < FiltrListyDorv::kPozycje; ++i) {
    pola[i]->UstawDana(filtr.Filtr[i]);
    przelaczniki[i]->UstawDana(filtr.Zaznacznik[i]);
  }
  const auto znany = std::find(FiltrListyDorv::kZnaki.begin(), FiltrListyDorv::kZnaki.end(), filtr.Znak);
  // pick counts from 1: a sign found at offset 2 picks item 3. A stored sign that is not on the
  // list falls back to the first.
  znak.pick(znany == FiltrListyDorv::kZnaki.end()
                ? 1
                : static_cast<int>(znany - FiltrListyDorv::kZnaki.begin()) + 1);
  const int w = okno.drawingAreaCurrentSize().width;
  // Two buttons of 100 and a gap of 10 make 210; in a width of 340 they stand at x 65 and 175.
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  // The action refers to this method's local variables, so it may run only while show() below has
  // not returned.
  ok.activate = [&] {
    std::array<bool, FiltrListyDorv::kPozycje> zaznacznik{};
    std::array<Value, FiltrListyDorv::kPozycje> wartosci;
    for (size_t i = 0; i < FiltrListyDorv::kPozycje; ++i) {
      zaznacznik[i] = przelaczniki[i]->PobierzDana().toLogical();
      wartosci[i] = pola[i]->PobierzDana();
    }
    const std::string wybranyZnak = znak.text();
    // The values and the sign are copied out before this, because the controls they come from
    // belong to the window being destroyed.
    okno.destroy();
    aktualizujfiltr(zaznacznik, wartosci, wybranyZnak);
    focus(Przegladarka);
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2 + 110, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create();
  okno.show();
}

void WysylanieFakturDoDorv::podglad() {
  platform::KontekstZbioru zachowaj;
  platform::Wybierz(WorkSpace);
  // An empty list has no key to open a window for.
  if (platform::Eof()) return;
  PodgladDorv okno(static_cast<int>(platform::FieldN(k::ROK).toLongLong()), platform::FieldC(k::SYMBOL),
                   static_cast<int>(platform::FieldN(k::MIESIAC).toLongLong()),
                   platform::FieldN(k::NUMER).toLongLong(), [this] { Przegladarka->RefreshAll(); });
  okno.init();
}

void WysylanieFakturDoDorv::szukaj() {
  // The columns and their captions are paired by position, so both lists have to be changed
  // together.
  platform::OKNOSZUKANIA okno({&k::FAKTURA, &k::NAZWA_SKR}, {"Faktura", "Kontrahent"}, WorkSpace,
                              *Przegladarka, this);
  okno.show();
}

// The list, the printout and the UPO button all read the caller's table by reference, so it has to
// stay alive and unchanged until show() returns.
void WysylanieFakturDoDorv::podsumowanie(const std::vector<WysylkaZaznaczonych::Pozycja>& tabela) {
  platform::OknoModalne okno(Size{795, 525}, kTytulPodsumowania);
  okno.create();
  auto& obszar = okno.drawingArea();
  obszar.add<platform::Napis>(Point{10, 490}, "Numer referencyjny sesji").create();
  auto& sesja = obszar.add<platform::POLETEKSTOWE>(Point{180, 490}, Size{600, 20});
  sesja.create();
  // Only the first row's session is shown, or nothing for an empty table; the UPO button uses the
  // session of the selected row instead.
  sesja.UstawDana(tabela.empty() ? std::string() : tabela.front().sesja);
  sesja.disable();
  auto& lista = obszar.add<platform::Przegladarka>(Point{10, 45}, Size{775, 435});
  lista.nWiersze = 2;
  // The list holds just the indexes 0, 1, 2 and so on; the columns reach the real data through
  // pozycja, which turns the current row's index into an entry of the table.
  for (size_t i = 0; i < tabela.size(); ++i) lista.aArray.emplace_back(static_cast<long long>(i));
  auto pozycja = [&lista, &tabela]() -> const WysylkaZaznaczonych::Pozycja& {
    return tabela.at(static_cast<size_t>(lista.wiersz().asNumber().toLongLong()));
  };
  lista.addColumn([pozycja] { return Value(platform::AllTrim(pozycja().faktura)); }, 15, "Faktura");
  lista.addColumn([pozycja] { return Value(pozycja().numerDorv); }, 36, "Numer\rDorv");
  lista.addColumn([pozycja] { return Value(static_cast<long long>(pozycja().kod)); }, 3, "Status", "N");
  lista.addColumn([pozycja] { return Value(pozycja().opis); }, 30, "Opis");
  lista.create();
  lista.refreshAll();
  // Three steps of 110 make 330, so x is (795 - 330) / 2 = 232 in whole numbers, and the buttons
  // stand at 232, 342 and 452.
  const int x = (795 - 3 * 110) / 2;
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{x, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [&okno] { okno.destroy(); };
  ok.create();
  auto& drukuj = obszar.add<platform::PrzyciskZIkona>(Point{x + 110, 10}, Size{100, 25}, "Drukuj", 4);
  drukuj.activate = [&tabela] {
    platform::Raport raport;
    raport.tytul = kTytulPodsumowania;
    raport.kolumny.emplace_back("Faktura", 15);
    raport.kolumny.emplace_back("Numer Dorv", 36);
    raport.kolumny.emplace_back("Status", 6);
    raport.kolumny.emplace_back("Opis", 30);
    platform::WydrukRaportu wydruk(raport);
    for (const auto& p : tabela) {
      wydruk.wiersz({platform::AllTrim(p.faktura), p.numerDorv, std::to_string(p.kod), p.opis});
    }
    wydruk.zakoncz();
  };
  drukuj.create();
  auto& upoP = obszar.add<platform::PrzyciskZIkona>(Point{x + 220, 10}, Size{100, 25}, "UPO", 7);
  upoP.activate = [pozycja, &lista] {
    // With no row selected there is no index, and pozycja must not be called.
    if (lista.wiersz().isNil()) return;
    // Both references are passed, even when empty, so none is taken from the current record; an
    // empty one ends in the message of WysylkaDorv::upo.
    WysylkaDorv::upo(pozycja().sesja, pozycja().referencja);
  };
  upoP.create();
  if (platform::Diagnostyka::wlaczona) platform::Diagnostyka::trace("SHOW");
  okno.show();
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("WysylanieFakturDoDorv")
        .creates([]() -> std::shared_ptr<platform::Plan> {
          auto okno = std::make_shared<WysylanieFakturDoDorv>();
          // A window that could not be built is handed on as null, so an expression never gets a
          // half-built one.
          if (!okno->init()) return nullptr;
          return okno;
        })
        .method("zaznaczNieWyslane", &WysylanieFakturDoDorv::zaznaczNieWyslane)
        .method("ustawfiltr", &WysylanieFakturDoDorv::ustawfiltr)
        .method("upo", &WysylanieFakturDoDorv::upo)};

}  // namespace

}  // namespace dorv
