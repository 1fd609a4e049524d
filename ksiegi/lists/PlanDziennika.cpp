// The journal window: construction, refresh, edit, clone, delete, print and the registration by name.
#include "ksiegi/lists/PlanDziennika.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "ksiegi/lists/KolumnyDokumentow.h"
#include "ksiegi/lists/PolaWiersza.h"
#include "ksiegi/lists/SumyDokumentow.h"
#include "ksiegi/periods/ZamknijOkres.h"
#include "ksiegi/ports/EdycjaZaksiegowanegoDokumentu.h"
#include "ksiegi/ports/PlanDziennika.h"
#include "ksiegi/ports/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/FilterCompiler.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OKNOSZUKANIA.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/WyszukajDokumentMagazynowy.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::FunkcjeKsiegowe;
using podstawy::StawkiVAT;

namespace {

// A column as an SQL text names it.
std::string nazwa(const platform::Column& k) { return std::string(k.name()); }
// Dereferences the host's company without a test, so the functions using it need a company to be
// open.
const platform::Firma& firma() { return *platform::host().oFirma; }

}  // namespace

// Sets the criteria and the year's condition, builds the browser, columns and buttons, shows the
// window and only then reads the rows through filtruj. False means the base window or the
// browser's area could not be opened.
bool PlanDziennika::init(platform::Window* parent) {
  // The stamp belongs to the class and is shared by the journal windows. The first window takes
  // the present one, so that merely opening the journal does not make filtruj renumber the tax
  // book.
  if (!klasaZainicjowana) {
    cDataOdswiezeniaKlasy = FunkcjeKsiegowe::dataOstatniejModyfikacji();
    klasaZainicjowana = true;
  }
  if (!PlanDokumentu::init(parent, {795, 500}, kTytul, std::nullopt, 9)) return false;
  const auto& h = platform::host();
  oOknoEdycji = nullptr;
  cTabela = "DZIENNIK";
  cFiltrSql = platform::XqlParse(nazwa(K::ROK) + "={1}", {h.RokKsiegowy});
  // setInputFocus of this class compares the stamps itself, so the base's refresh is off and the
  // rows are not read twice.
  lOdswiezPrzyZmianieDokumentowKsiegowych = false;
  // The starting values of the criteria, counted from 1. Their types matter as much as their
  // values: numbers, texts, dates and logicals are mixed, and each must keep the type its
  // criterion is read with.
  for (int n = 1; n <= 5; ++n) f(n) = 1;
  for (int n = 6; n <= 10; ++n) f(n) = std::string();
  // The dates span the accounting month: for February 2024 they run from the 1st to the 29th.
  f(11) = platform::PierwszyDzienMiesiaca(h.RokKsiegowy, h.MiesiacKsiegowy);
  f(12) = platform::OstatniDzienMiesiaca(h.RokKsiegowy, h.MiesiacKsiegowy);
  f(13) = 1;
  f(14) = std::string();
  f(15) = true;
  f(16) = 1;
  f(17) = std::string();
  f(18) = std::string();
  f(19) = false;
  for (int n = 20; n <= 24; ++n) f(n) = std::string();
  f(25) = std::to_string(h.RokKsiegowy);
  f(26) = std::string();
  // With no criterion ticked the values above do not narrow the list, and the year alone decides
  // which rows show.
  Zaznacznik.assign(kKryteria, false);

  // The browser between the buttons below and the detail panel above it.
  Przegladarka = &drawingArea().add<platform::PROSTAPRZEGLADARKA>(
      this, Point{5, 92}, Size{795 - 10, 500 - 92 - Odleglosc}, "DZIENNIK",
      platform::XqlParse("SELECT * FROM DZIENNIK WHERE " + nazwa(K::ROK) + " = {1}", {h.RokKsiegowy}));
  Przegladarka->create();
  Przegladarka->Wiersze = 3;
  WorkSpace = Przegladarka->workArea();
  // The columns need the browser's area, so nothing is added to a browser without one.
  if (WorkSpace <= 0) return false;
  dodajKolumny();
  Przegladarka->ItemMarked = [this] { UaktualnijZbiornik(); };
  // True asks for the preview that also offers un-posting, as the "Podgląd" button does.
  Przegladarka->ItemSelected = [this] { podglad(true); };
  dodajPrzyciski();
  drawingAreaResize(drawingAreaCurrentSize());
  // Shown, the window takes the focus: the rows are read once, by the filtruj below, not on that focus.
  cDataOdswiezenia = FunkcjeKsiegowe::dataOstatniejModyfikacji();
  show();
  // The base's show installs row colours of its own over any earlier block, so this one is set
  // after it and replaces them instead of being wrapped.
  Przegladarka->colorBlock = [this] { return colorBlock(); };
  filtruj(true);
  return true;
}

// Gathers the company's choices in one description, from which k.dodaj then makes the columns in
// the browser.
void PlanDziennika::dodajKolumny() {
  const auto& h = platform::host();
  const auto& u = h.oUstawieniaFirmy;
  KolumnyDokumentow k;
  k.tabela = "DZIENNIK";
  k.kolumnyDorv = firma().PobierzRodzajPKPiR() >= 4 || firma().CzyWVAT();
  // The position column needs the settings to be loaded, PKPIR_NR to be on and powrotNaPkpir to be
  // off; one of these failing hides it.
  k.pozycjaPkpir = u && u->ustawione(platform::ustawienia::PKPIR_NR) && !firma().powrotNaPkpir;
  k.notatki = true;
  k.pustaWartosc = Value("");
  // The totals are given as a block, not as values, so they are worked out for the condition in
  // force when they are asked for.
  k.sumyJednymZapytaniem([this] { return sumyKolumn(); });
  k.dodaj(*this, *Przegladarka, aStawka);
}

void PlanDziennika::dodajPrzyciski() {
  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, 5});
  auto& r = *Ramka;
  r.dlugoscPrzycisku -= 10;
  r.odlegloscPomiedzyPrzyciskamiPozioma = 5;
  r.create();
  klawisz(r.dodaj("Podgląd", 15, 137, [this] { podglad(true); }), 2);
  klawisz(r.dodaj("Klonuj", 119, 1743, [this] { klonuj(); }), 3);
  klawisz(r.dodaj("Edytuj", 8, 142, [this] { edytuj(); }), 4);
  r.dodaj("Zaznacz", 9, 188, [this] { Zaznacz(); });
  r.dodaj("Z/O zmień", 9, 0, [this] { ZmienZaznaczenie(); });
  r.dodaj(firma().gospodarkaMagazynowa ? "     Dokument mag" : "Faktura", 131, 1586,
          [this] { wyszukajDokumentMagazynowy(); });
  klawisz(r.dodaj("Drukuj", 4, 138, [this] { drukuj(); }), 5);
  klawisz(r.dodaj("Filtry", 16, 139, [this] { ustawFiltr(); }), 6);
  // Added without an action, as the action needs the button itself to place its menu; klawisz can
  // be applied later for the same reason, through the pointer.
  platform::PrzyciskZIkona* zestawienie = &r.dodaj("Zestawienie", 18, 140, {});
  zestawienie->activate = [this, zestawienie] { zestawienieMenu(*zestawienie); };
  klawisz(*zestawienie, 7);
  klawisz(r.dodaj("Storno", 162, 141, [this] { storno(); }), 8);
  klawisz(r.dodaj("Zły dług", 95, 1839, [this] { zlyDlug(); }), 9);
  platform::PrzyciskZIkona* inneP = &r.dodaj("Inne", 117, 0, {});
  inneP->activate = [this, inneP] { inne(*inneP); };
  // The four blocks are the question, the step before, the work and the step after. The remembered
  // answers are cleared on both sides of the work, so that an answer given for one batch does not
  // decide for the next.
  dodajDlaZaznaczonych(
      "Usuń", 12, 1538,
      {[] { return platform::PytanieNaCzas("Czy jesteś pewien, że chcesz usunąć wybrane dokumenty?"); },
       [] { FunkcjeKsiegowe::wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych(); }, [this] { usun(); },
       [] { FunkcjeKsiegowe::wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych(); }});
  // The steps before and after are empty here, as un-posting keeps no answers between documents.
  // The flag passed to odKsieguj tells whether rows are marked or only the current one is meant.
  dodajDlaZaznaczonych(
      "Odksięguj", 10, 1841,
      {[] {
         return platform::Pytanie(
             "Dokumenty zostaną umieszczone w oknie wprowadzania dokumentów. Czy jesteś pewien, "
             "że chcesz odksięgować wybrane dokumenty?");
       },
       {},
       [this] { odKsieguj(WorkSpace, przynajmniejJedenZaznaczony()); },
       {}});
  // F9 is "Zły dług"'s; the search keeps F10 (a key no other button of the journal has).
  klawisz(r.dodaj("Wyszukaj", 5, 334,
                  [this] {
                    platform::OKNOSZUKANIA okno({&K::NAZWA_SKR, &K::NUMER_DOK},
                                                {"Kontrahent", "Numer dokumentu"}, WorkSpace, *Przegladarka,
                                                this);
                    okno.show();
                  }),
          10);
  dodajPrzyciskEwidencji(r);
  // The layout comes last, when all the buttons are known, including the sub-register one, which
  // is added only while sub-registers are in use.
  r.rozmiesc(8);
}

// Goes through the accounting year by opening the tax book for each month of the shown
// sub-register; the opening does the numbering, and the areas it gives are closed unused. Without
// the tax book's port there is nothing to do.
void PlanDziennika::przenumerujPKPiR() {
  namespace P = ports::PodatkowaKsiegaPrzychodowIRozchodow;
  if (!P::otworz.available()) return;
  platform::OknoOczekiwania czekaj("Trwa przeliczanie numeracji Podatkowej Księgi Przychodów i Rozchodów...");
  platform::KontekstZbioru obszar;
  // Must be paired with zakonczKontekst on every way out, which is why the loop stands in a try
  // block.
  P::rozpocznijKontekst();
  try {
    const int rok = platform::host().RokKsiegowy;
    for (int m = 1; m <= 12; ++m) {
      const int wynik = P::otworz(platform::PierwszyDzienMiesiaca(rok, m),
                                  platform::OstatniDzienMiesiaca(rok, m), numerEwidencji);
      // A positive result is an open work area. It is selected first because ZamknijZbior closes
      // the selected one; left open, a year would leave up to twelve areas behind.
      if (wynik > 0) {
        platform::Wybierz(wynik);
        platform::ZamknijZbior();
      }
    }
  } catch (...) {
    // Ends the context when a month fails, then passes the error on; the call after the block does
    // the same for the normal end.
    P::zakonczKontekst();
    throw;
  }
  P::zakonczKontekst();
}

// Renews the title, renumbers the tax book if the books changed, applies the condition and reads
// the rows. The renumbering comes before the reading so that the rows show the new positions.
void PlanDziennika::filtruj(bool skocz) {
  setTitle(zEwidencja(kTytul));
  const std::string stempel = FunkcjeKsiegowe::dataOstatniejModyfikacji();
  // As the stamp is shared by the class, the first journal window to notice a change does the
  // renumbering, and the others find the stamp already taken and only reload.
  if (cDataOdswiezeniaKlasy != stempel) {
    cDataOdswiezeniaKlasy = stempel;
    const auto& u = platform::host().oUstawieniaFirmy;
    if (u && u->ustawione(platform::ustawienia::PKPIR_NR) && !platform::host().Ryczalt) przenumerujPKPiR();
  }
  // The window's own stamp says how fresh its rows are; setInputFocus compares this one and not
  // the class's.
  cDataOdswiezenia = cDataOdswiezeniaKlasy;
  // Jumping to the end reads the last page only; marks of rows the filter now hides go with a reload.
  const bool tylkoKoniec = skocz && Przegladarka && !przynajmniejJedenZaznaczony();
  // The last argument asks for a reload. With skocz and no marked row it is false, and the jump
  // below does the reading; with one marked row it is true, and the jump follows the reload.
  aktualizujFiltr(std::nullopt, std::nullopt, !tylkoKoniec);
  if (skocz && Przegladarka) Przegladarka->skoczNaKoniec();
  // The base's part closes each rebuild, so it stays after the rows have been read.
  PlanDokumentuZaksiegowanego::filtruj();
}

void PlanDziennika::setInputFocus() {
  // Another journal window may have taken the new stamp already; this one still has its old rows.
  if (cDataOdswiezenia != FunkcjeKsiegowe::dataOstatniejModyfikacji()) filtruj(false);
  PlanDokumentu::setInputFocus();
}

// Asks first, then opens the editor on the current row. The list is not refreshed here: a changed
// stamp makes setInputFocus reload it when the window gets the focus back.
void PlanDziennika::edytuj() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  if (!platform::PytanieZMozliwosciaZapamietania("Czy na pewno chcesz edytować zaksięgowany dokument?"))
    return;
  auto edytor = ports::EdycjaZaksiegowanegoDokumentu::nowy.tryCreate("Edycja zaksięgowanego dokumentu",
                                                                     WorkSpace, platform::RecNo());
  if (edytor && !edytor->isDestroyed()) platform::GOkno().adopt(edytor).show();
}

// The title is accepted but has no effect on the clone.
void PlanDziennika::klonuj(const std::string& /*tytul*/) { klonujBiezacy(); }

void PlanDziennika::usun() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  // The second question is put only for a document of a closed period, and a refusal there ends
  // the delete before anything is touched.
  if (FunkcjeKsiegowe::dotyczyOkresuZamknietego() && !ZamknijOkres::pytanie()) return;
  // Marked rows take precedence over the current one, which is deleted alone only when none is
  // marked.
  if (przynajmniejJedenZaznaczony()) {
    PlanDokumentu::Usun(true, true);
  } else {
    PlanDokumentu::Usun();
  }
}

// Switches paging off for the walk, prints a line for each row and puts both the paging and the
// current row back. The result tells whether the printout was finished.
bool PlanDziennika::drukuj() {
  // The printout reads every row the filter passes, in one walk, whatever the browser has paged in.
  if (!Przegladarka) return false;
  const bool paging = Przegladarka->IsPaging();
  if (paging) Przegladarka->wylaczPaging();
  const bool wVat = firma().CzyWVAT();
  platform::Raport r;
  r.tytul = kTytul;
  r.okres = "Rok " + std::to_string(platform::host().RokKsiegowy);
  // The criteria are joined by "; " with none before the first, so two of them read "a; b" and no
  // criteria give an empty text.
  for (const auto& k : kryterium()) r.filtr += (r.filtr.empty() ? "" : "; ") + k;
  // Across the page: a date and each heading's word keep to one line of their columns, and a year's
  // totals to theirs.
  r.orientacja = platform::Orientacja::Pozioma;
  r.kolumny = {{"Data\rksięgowania", 14, platform::FormatKomorki::Data},
               {"Numer\rdokumentu", 16},
               {"Kontrahent", 16},
               {"Data\rdokumentu", 14, platform::FormatKomorki::Data},
               {"Konto", 7, platform::FormatKomorki::Liczba},
               {"Opis zdarzenia\rgospodarczego", 22}};
  // These two columns and the two cells pushed in the loop depend on the same flag. The counts
  // must agree: nine columns and nine cells with VAT, seven of each without.
  if (wVat) {
    r.kolumny.push_back({"Netto", 13, platform::FormatKomorki::Kwota, true});
    r.kolumny.push_back({"VAT", 12, platform::FormatKomorki::Kwota, true});
  }
  r.kolumny.push_back({"Brutto", 13, platform::FormatKomorki::Kwota, true});
  platform::WydrukRaportu wydruk(r);
  {
    platform::KontekstZbioru obszar;
    platform::Wybierz(WorkSpace);
    const long long rekord = platform::RecNo();
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      std::vector<Value> w{FunkcjeKsiegowe::dataKsiegowania(),
                           platform::AllTrim(platform::FieldC(K::NUMER_DOK)),
                           platform::AllTrim(platform::FieldC(K::NAZWA_SKR)),
                           platform::FieldD(K::DATA),
                           pole(K::KONTO),
                           platform::AllTrim(platform::FieldC(K::OPIS))};
      // A row outside the register gets empty net and VAT cells, not zeros, but still shows its
      // gross amount.
      const bool wRejestrze = liczba(K::REJESTR) != 0;
      if (wVat) {
        w.push_back(wRejestrze ? Value(StawkiVAT::FieldTotalNetto()) : Value());
        w.push_back(wRejestrze ? Value(StawkiVAT::FieldTotalVat()) : Value());
      }
      w.push_back(StawkiVAT::FieldTotalBrutto());
      wydruk.wiersz(w);
      // Selected again so that the loop's Skip and the next row's fields belong to the list,
      // whichever area the printout left selected.
      platform::Wybierz(WorkSpace);
    }
    // Returns to the row the user stood on; 0 means the list had none.
    if (rekord != 0) platform::GoTo(rekord);
  }
  const bool ok = wydruk.zakoncz();
  // Paging is restored before the result is returned, so a printout that failed does not leave the
  // browser without it.
  if (paging) Przegladarka->wlaczPaging();
  return ok;
}

// Prints the year's rows under a heading for each account. It runs a query of its own rather than
// walking the browser's area, so the order and the paging of the window stay as they are.
bool PlanDziennika::drukujWgKontKsiegowych() {
  // One walk of the rows the filter passes, ordered by account and, within one, as the window lists
  // them (by record): each row goes to the printout as it is read, a group a account, none held.
  platform::Raport r;
  r.tytul = std::string(kTytul) + " według kont księgowych";
  r.okres = "Rok " + std::to_string(platform::host().RokKsiegowy);
  for (const auto& k : kryterium()) r.filtr += (r.filtr.empty() ? "" : "; ") + k;
  r.kolumny = {{"Data", 10, platform::FormatKomorki::Data},
               {"Numer dokumentu", 25},
               {"Kontrahent", 25},
               {"Netto", 13, platform::FormatKomorki::Kwota, true},
               {"VAT", 13, platform::FormatKomorki::Kwota, true},
               {"Brutto", 13, platform::FormatKomorki::Kwota, true}};
  platform::WydrukRaportu wydruk(r);
  // The accounts' names first: a query of another table inside the walk would make the year folders
  // read the rest of the walk into memory whenever it writes (a table made on its first use).
  std::map<int, std::string> nazwy;
  {
    platform::KontekstZbioru konta;
    if (konta.zapytanie("FROM KONTA WHERE " + nazwa(kolumny::KONTA::ROK) + "={1}",
                        {platform::host().RokKsiegowy})) {
      // Keyed by account number, so that each heading below is a lookup in memory.
      while (konta.nastepny())
        nazwy[static_cast<int>(platform::FieldN(kolumny::KONTA::KONTO).toLongLong())] =
            platform::RTrim(platform::FieldC(kolumny::KONTA::NAZWA));
    }
  }
  {
    platform::KontekstZbioru zbior;
    // On the server the window's condition joins the query; in the year folders it is the compiled
    // expression, tested on each row the query reads.
    const bool naSerwerze = platform::XdlIsSqlTable("DZIENNIK");
    const platform::CompiledFilter filtr =
        naSerwerze || cFiltrDbf.empty() ? platform::CompiledFilter() : platform::KompilujFiltr(cFiltrDbf);
    const std::string porzadek = " ORDER BY [" + nazwa(K::KONTO) + "], [" + nazwa(K::ID) + "]";
    // The two forms carry the year differently: on the server it is already part of cFiltrSql,
    // while in the year folders it is the bound parameter and the other criteria are left to
    // filtr.
    const bool sa = naSerwerze ? zbior.zapytanie("#SELECT * FROM DZIENNIK WHERE " + cFiltrSql + porzadek)
                               : zbior.zapytanie("FROM DZIENNIK WHERE " + nazwa(K::ROK) + "={1}" + porzadek,
                                                 {platform::host().RokKsiegowy});
    // Empty before the first row, so that row opens a group whatever its account, 0 included. As
    // the rows come ordered by account, 401, 401, 402 give two headings.
    std::optional<int> grupa;
    while (sa && zbior.nastepny()) {
      // An empty filter counts as no test, which is the case on the server and when there are no
      // criteria.
      if (filtr && !filtr()) continue;
      const int konto = liczba(K::KONTO);
      if (grupa != konto) {
        grupa = konto;
        // Within this block the name hides the function nazwa. An account missing from KONTA still
        // gets its heading, with the number alone.
        const auto nazwa = nazwy.find(konto);
        wydruk.grupa("Konto " + std::to_string(konto) + " " +
                     (nazwa == nazwy.end() ? std::string() : nazwa->second));
      }
      wydruk.wiersz({platform::FieldD(K::DATA), platform::AllTrim(platform::FieldC(K::NUMER_DOK)),
                     platform::AllTrim(platform::FieldC(K::NAZWA_SKR)), StawkiVAT::FieldTotal(),
                     StawkiVAT::FieldTotalVat(), StawkiVAT::FieldTotalBrutto()});
    }
  }
  return wydruk.zakoncz();
}

// The search is given no arguments, so the journal's row has to be the current one when it starts.
void PlanDziennika::wyszukajDokumentMagazynowy() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  podstawy::WyszukajDokumentMagazynowy szukaj;
  szukaj.wyszukaj();
}

// Gives the column totals by one query for the condition in force, or nothing when they can only
// be had by adding up the rows.
std::optional<std::array<platform::Decimal, 3>> PlanDziennika::sumyKolumn() const {
  const bool naSerwerze = platform::XdlIsSqlTable("DZIENNIK");
  // In the year folders a criterion is a compiled expression: only the rows themselves can answer it.
  if (!naSerwerze && std::find(Zaznacznik.begin(), Zaznacznik.end(), true) != Zaznacznik.end())
    return std::nullopt;
  // An empty text means no condition has been built yet, and totals without one would not match
  // the rows shown.
  if (cFiltrSqlTekst.empty()) return std::nullopt;
  // On the server the condition goes bound (its parameters are not all used); in the year folders its
  // year parameter chooses the folder.
  return naSerwerze ? SumyDokumentow("DZIENNIK", cFiltrSql, {})
                    : SumyDokumentow("DZIENNIK", cFiltrSqlTekst, parametryFiltru);
}

void PlanDziennika::dodajDoInne(platform::XBPCUSTOMMENU& menu) {
  // The base's items go in first, so this window's own entry stands after them.
  PlanDokumentu::dodajDoInne(menu);
  menu.addItem("Drukuj ~wg kont księgowych", [this] { drukujWgKontKsiegowych(); });
}

namespace {

// Registers the window under the class name, creator and class method that its port declares, so
// that other code can open the journal or un-post through the port without including this window.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(std::string(ports::PlanDziennika::klasa))
        .creates(ports::PlanDziennika::nowy,
                 []() -> std::shared_ptr<platform::Plan> { return otworzOkno<PlanDziennika>(); })
        .classMethod(ports::PlanDziennika::odKsieguj, &PlanDziennika::odKsieguj)};

}  // namespace

}  // namespace ksiegi
