// The general VAT register window: construction, period bar, period and rebuild, edit, delete, JPK,
// printing, and the registration of the window by name.
#include "ksiegi/lists/vat-registers/PlanRejestru.h"

#include "ksiegi/lists/PolaWiersza.h"
#include "ksiegi/lists/vat-registers/WarunekRejestru.h"
#include "ksiegi/periods/StrukturaRejestru.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/JPK.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/RozliczenieKwartalne.h"

namespace ksiegi {

// The contractor catalogue's tax number of a short name (NipKlienta.cpp).
std::string NipKod(const std::string& skrot);
// Fills the NIP column in dodajKolumnyKontrahenta when the row has no number of its own; NipKod
// does the same for the Kod column.
std::string NipKlientaBezKodu(const std::string& skrot);

namespace K = kolumny::DZIENNIK;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::Ewidencje;
using podstawy::FunkcjeKsiegowe;

// The title is split at the first " na ", whose four characters are dropped: "Rejestr VAT na maj"
// in 2024 prints "Rejestr VAT" with "maj 2024" below it. A register name must therefore not
// contain " na " itself. A title without it is printed whole, with only the year below.
void drukujOkres(platform::PROSTAPRZEGLADARKA& przegladarka, const std::string& tytul) {
  const auto na = tytul.find(" na ");
  platform::DrukujListe(przegladarka, na == std::string::npos ? tytul : tytul.substr(0, na),
                        (na == std::string::npos ? std::string() : tytul.substr(na + 4)) + " " +
                            std::to_string(platform::host().RokKsiegowy));
}

// The order of the steps matters: the criteria are set before the columns, because the rate
// columns and the first filtering read them, and the browser must exist before columns and hooks
// can be attached. The register's rows are built only by the closing filtruj(). False comes back
// when the base refuses the window or the browser gets no work area.
bool PlanRejestru::init(platform::Window* parent) {
  const auto& h = platform::host();
  const bool wiekszy = potrzebnyWiekszyPasek();
  if (!PlanDokumentu::init(parent, {800, 500}, "Rejestry VAT", (wiekszy ? 62 : 35) + 15, 21)) return false;
  cOpcje = "Ewidencja VAT";
  cTyp.clear();
  // The accounting month picks the quarter, and the quarter picks the settlement flag: May lies in
  // quarter 2, so Vat_KW[1] decides below whether the window opens on the quarter or on May alone.
  const int kwartal = podstawy::RozliczenieKwartalne::Kwartal(h.MiesiacKsiegowy);
  // One starting value for each of the 14 criteria, criterion n at index n - 1. Each has the type
  // AktualizujFiltr later reads: numbers for periods, registers and accounts, logicals for
  // criteria 4 and 9, text for 7, 11 and 12. A value does nothing until its switch is on.
  Filtr = {h.MiesiacKsiegowy, kwartal,       1, false, 1, 1, std::string(), 0, false, 0,
           std::string(),     std::string(), 0, 0};
  Zaznacznik.assign(kKryteria + 1, false);
  // Exactly one switch starts on: index 1 (the quarter) when that quarter is settled quarterly,
  // otherwise index 0 (the month).
  Zaznacznik[h.Vat_KW[static_cast<size_t>(kwartal - 1)] ? 1 : 0] = true;

  utworzPrzegladarke({5, 92}, "EwidVat", 3);
  if (WorkSpace <= 0) return false;
  auto& p = *Przegladarka;
  const auto eof = [] { return platform::Eof(); };
  p.addColumn([this] { return lp(); }, 8, "Lp", "N");
  // The register's keys: 3 the VAT month and register; 1 is its own numbering, which sorts by neither.
  p.addColumn(platform::BlokPola("MIES_VAT", "N"), 3, "MV", "N", Value(), 3);
  p.addColumn(platform::BlokPola("REJESTR"), 8, naglowek({"Rejestr", "VAT"}), "N");
  dodajKolumneTransakcji();
  // ov() takes no argument and works on the current row, so the end of the area is tested first
  // and gives an empty cell there.
  p.addColumn([eof] { return eof() ? Value() : Value(FunkcjeKsiegowe::ov()); }, 5,
              naglowek({"Oznaczenie", "VAT"}), "C");
  p.addColumn(platform::BlokPola("NUMER_DOK", "C"), 25, naglowek({"Numer", "dokumentu"}), "C");
  // These two columns exist only for some companies, so the number of fixed columns is not
  // constant and no code may rely on a fixed column position after them.
  if (h.oFirma && h.oFirma->PobierzRodzajEwidencjiVAT() >= 2) {
    p.addColumn(platform::BlokPola("DORV_TYP", "C"), 3, naglowek({"Typ", "Dorv"}), "C");
    p.addColumn(platform::BlokPola("DORV_REF", "C"), 36, naglowek({"Numer", "Dorv"}), "C", Value(), 19);
  }
  p.addColumn(platform::BlokPola("DATA", "D"), 10, naglowek({"Data", "wystawienia"}), "D");
  // The sale date is optional: a row without one shows an empty cell, the same as past the end of
  // the area.
  p.addColumn(
      [this] {
        if (naKoncuObszaru()) return Value();
        const auto d = FunkcjeKsiegowe::dataSprzedazyDlaEwidencjiSprzedazyVAT();
        return d ? Value(*d) : Value();
      },
      10, naglowek({"Data", "sprzedaży"}), "D", Value(), 5);
  p.addColumn(
      [this] { return naKoncuObszaru() ? Value() : Value(FunkcjeKsiegowe::dataObowiazkuPodatkowego()); }, 10,
      naglowek({"Data ob.", "podatkowego"}), "D", Value(), 6);
  p.addColumn(
      [this] {
        if (naKoncuObszaru()) return Value();
        const auto d = FunkcjeKsiegowe::dataOtrzymaniaDlaEwidencjiSprzedazyVAT();
        return d ? Value(*d) : Value();
      },
      10, naglowek({"Data", "wpływu"}), "D", Value(), 4);
  dodajKolumnyKontrahenta(13, true);
  p.addColumn([] { return Value(platform::FieldL(K::ZLY_DLUG) ? "zły dług" : ""); }, 13,
              naglowek({"Dodatkowe", "informacje"}), "C");

  p.ItemMarked = [this] { UaktualnijZbiornik(); };
  p.ItemSelected = [this] { podglad(); };
  p.setLeftFrozen(1);
  // Another sort order changes which row comes first, so the ordinals in the Lp column are given
  // out again.
  p.bOnReIndex = [this] { przenumeruj(); };
  // Counted after the last fixed column and before UtworzStawkiVAT adds its block: that block may
  // be rebuilt for another month, and this number marks where it starts. A new fixed column has to
  // be added above this line.
  nIloscKolumn = p.colCount();
  UtworzStawkiVAT();
  utworzPasek();

  auto& r = utworzPrzyciski(8);
  // The number given to klawisz is the function key: F3 and F4 are taken in utworzPrzyciski, and
  // here F5 prints, F6 filters, F8 sums and F9 opens the structure. Buttons added without it have
  // no key.
  klawisz(r.dodaj("Drukuj", 4, 241, [this] { Drukuj(); }), 5);
  klawisz(r.dodaj("Filtry", 16, 242, [this] { UstawFiltr(); }), 6);
  klawisz(r.dodaj("Suma", 17, 243, [this] { Zestawienie(); }), 8);
  klawisz(r.dodaj("Struktura", 19, 244, [] { StrukturaRejestru().show(); }), 9);
  r.dodaj("Usuń", 12, 0, [this] { Usun(); });
  dodajPrzyciskEwidencji(r);
  r.dodaj("JPK", 169, 0, [this] { jpk(); });
  r.rozmiesc(Ewidencje::EwidencjeAktywne ? 5 : 4);
  // Laid out once more at the present size, because the period bar and the buttons were created
  // only after the window had got its size.
  drawingAreaResize(drawingAreaCurrentSize());

  // Shown, the window takes the focus: the register is built once, by the filtruj below.
  cDataOdswiezenia = FunkcjeKsiegowe::dataOstatniejModyfikacji();
  show();
  filtruj();
  return true;
}

// The frame must be created before buttons go into it. It belongs to the drawing area and Ramka
// only points to it; the caller gets a reference, adds its own buttons and then calls rozmiesc to
// place them all.
platform::RAMKAPRZYCISKOW& PlanRejestru::utworzPrzyciski(int ikonaPodgladu) {
  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, 5});
  auto& r = *Ramka;
  r.create();
  klawisz(r.dodaj("Podgląd", ikonaPodgladu, 240, [this] { podglad(); }), 3);
  klawisz(r.dodaj("Edytuj", 8, 0, [this] { Edytuj(); }), 4);
  return r;
}

void PlanRejestru::dodajKolumneTransakcji() {
  Przegladarka->addColumn(
      [this] {
        if (naKoncuObszaru()) return Value();
        return Value(platform::PoleTypuTransakcji::typTransakcji(liczba(K::TYP_FAKT), liczba(K::REJESTR)));
      },
      10, "Transakcja", "C");
}

void PlanRejestru::dodajKolumnyKontrahenta(int szerokoscNip, bool ukryjNazwe) {
  auto& p = *Przegladarka;
  if (platform::host().RokKsiegowy < 2019) {
    // Before 2019 a row may lack the contractor's tax number: the catalogue's stands in.
    p.addColumn(
        [] {
          // A field filled with blanks must count as missing, so it is trimmed before the test;
          // otherwise the catalogue would not be asked.
          const std::string kod = platform::AllTrim(platform::FieldC(K::NIP_KOD));
          return Value(kod.empty() ? NipKod(platform::AllTrim(platform::FieldC(K::NAZWA_SKR))) : kod);
        },
        2, "Kod", "C");
    p.addColumn(
        [] {
          const std::string nip = platform::AllTrim(platform::FieldC(K::NIP));
          return Value(nip.empty() ? NipKlientaBezKodu(platform::AllTrim(platform::FieldC(K::NAZWA_SKR)))
                                   : nip);
        },
        szerokoscNip, "NIP", "C");
  } else {
    p.addColumn(platform::BlokPola("NIP_KOD", "C"), 2, "Kod", "C");
    p.addColumn(platform::BlokPola("NIP"), szerokoscNip, "NIP", "C");
  }
  p.addColumn(platform::BlokPola("NAZWA_SKR", "C"), 25, "Kontrahent", "C");
  p.addColumn(platform::BlokPola("Kontrahent():nazwa(FIELD->NAZWA_SKR)", "C"), 25, "Nazwa kontrahenta", "C");
  // hideLastColumn acts on the column added last, so it has to follow each addition directly.
  // Moving it below the address column would leave the name visible.
  if (ukryjNazwe) p.hideLastColumn();
  p.addColumn(platform::BlokPola(
                  "Kontrahent():ulica(FIELD->NAZWA_SKR)+Kontrahent():kodIMiejscowosc(FIELD->NAZWA_SKR)", "C"),
              25, "Adres kontrahenta", "C");
  if (ukryjNazwe) p.hideLastColumn();
}

// A click on the bar goes through the virtual filtruj, so a derived view that overrides it gets
// its own period handling from the same bar.
void PlanRejestru::utworzPasek(bool miesiace, bool wszystkieKwartaly) {
  pasek.utworz(drawingArea(), miesiace, wszystkieKwartaly, [this](int m, bool kw) { filtruj(m, kw); });
}

// The base resizes first; the bar is then centred on the size the drawing area really has, not on
// the size asked for.
void PlanRejestru::drawingAreaResize(Size size) {
  PlanDokumentu::drawingAreaResize(size);
  pasek.wysrodkuj(drawingAreaCurrentSize());
}

void PlanRejestru::przebuduj(const std::function<int()>& buduj) {
  int porzadek = 0;
  // The index order is read while the old area is still selected, since buduj() may replace it,
  // and is set again once the new one is shown. Without an area yet, order 0 is used.
  if (WorkSpace > 0) {
    platform::Wybierz(WorkSpace);
    porzadek = platform::Porzadek();
  }
  if (!pokazObszar(buduj())) return;
  platform::Wybierz(WorkSpace);
  platform::UstawPorzadek(porzadek);
}

// With a month, only the criteria change: filtruj(5) gives quarter 2 and clears the month switch,
// filtruj(5, false) gives May and clears the quarter switch. Without a month, or with 0, the table
// is rebuilt and the switches stay as they were, so a refresh keeps the user's filter.
void PlanRejestru::filtruj(std::optional<int> miesiac, std::optional<bool> kwartal) {
  const bool wKwartale = kwartal.value_or(true);
  if (!miesiac || *miesiac == 0) {
    // The register is built once for the year; a month or a quarter only filters it.
    przebuduj([] { return EwidencjaVat::otworz(); });
    AktualizujFiltr();
  } else {
    if (wKwartale) {
      Zaznacznik[0] = false;
      Filtr[1] = podstawy::RozliczenieKwartalne::Kwartal(*miesiac);
      Zaznacznik[1] = true;
    } else {
      Filtr[0] = *miesiac;
      Zaznacznik[0] = true;
      Zaznacznik[1] = false;
    }
    AktualizujFiltr();
  }
  // The base goes to the last row: the first page is not read before it.
  if (Przegladarka && !lOdswiezPrzyZmianieDokumentowKsiegowych) Przegladarka->skoczNaPoczatek();
  UaktualnijZbiornik();
  // The qualified name is essential: a plain filtruj() is the override that calls this very method
  // with no month, and would recurse without end.
  PlanDokumentuZaksiegowanego::filtruj();
}

// The file covers one whole month, so the month switch must be on; a quarter or year view is
// turned away with a message. For month 2 of 2023 the range passed is 1 to 28 February.
platform::Value PlanRejestru::jpk() {
  if (!Zaznacznik[0]) {
    platform::Niepowodzenie("Proszę wybrać miesiąc");
    return {};
  }
  namespace J = platform::ports::JPK;
  // The JPK module is optional, so its port is asked whether it is available before it is called.
  if (!J::nowy.available()) {
    platform::Niepowodzenie("Nie można utworzyć pliku JPK_VAT: moduł JPK nie jest zainstalowany.");
    return {};
  }
  const int rok = platform::host().RokKsiegowy;
  const int m = static_cast<int>(Filtr[0].toInt());
  J::nowy("JPK_VAT", platform::PierwszyDzienMiesiaca(rok, m), platform::OstatniDzienMiesiaca(rok, m));
  return {};
}

// The title is ignored; the document of the current row is edited.
void PlanRejestru::Edytuj(const std::string& /*tytul*/) { edytujDokument(); }

// Neither flag is passed on, so callers cannot change through them how usunDokument proceeds.
void PlanRejestru::Usun(bool /*bezPytania*/, bool /*wiele*/) { usunDokument(); }

// The subtitle follows the switches, the month before the quarter: the month's name in lower case
// with the year, the quarter with the year, or "Rok 2024" when neither is on. The other criteria
// of the filter are not named in it.
void PlanRejestru::Drukuj() {
  if (!Przegladarka) return;
  std::string okres;
  const int rok = platform::host().RokKsiegowy;
  if (Zaznacznik[0]) {
    okres =
        platform::Lower(platform::MiesiacE(static_cast<int>(Filtr[0].toInt()))) + " " + std::to_string(rok);
  } else if (Zaznacznik[1]) {
    okres = platform::Kwartaly(static_cast<int>(Filtr[1].toInt())) + " " + std::to_string(rok);
  } else {
    okres = "Rok " + std::to_string(rok);
  }
  // The printout runs over the whole list and not only the page on screen, so every row needs its
  // ordinal first.
  ponumerujWszystkie();
  platform::DrukujListe(*Przegladarka, title(), okres);
}

namespace {

// The constructor of this static object registers the window during program start, so nothing
// refers to the object by name. The string is the one className() returns, and the two should
// change together.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanRejestru").creates([]() -> std::shared_ptr<platform::Plan> {
      return otworzOkno<PlanRejestru>();
    })};

}  // namespace

}  // namespace ksiegi
