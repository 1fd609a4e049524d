// The list of documents being entered: construction, the sub-register filter, new, edit, clone, delete,
// the file drop, printing and the registration by name.
#include "ksiegi/lists/entered/PlanWpisow.h"

#include <string>

#include "ksiegi/lists/KolumnyDokumentow.h"
#include "ksiegi/lists/SumyDokumentow.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/PlanImportowania.h"
#include "ksiegi/ports/PlanWpisow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DRAGANDDROP.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoZZalacznikami.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::Ewidencje;
using podstawy::FunkcjeKsiegowe;
using podstawy::StawkiVAT;

// Builds a window around a browser over the WPISY rows of the accounting year and wires its
// buttons, row selection and file drop to the methods below. The browser is created first, because
// its work area, kept in WorkSpace, is what the filter and the row commands act on. filtruj turns
// the chosen sub-register into a row filter and remembers its number; sumyKolumn reads that
// number, so the footer totals follow the same choice. New, edit and file drop obtain their editor
// through the EdycjaWpisu port and show it only if one was made and is not already destroyed. The
// registrar at the end makes the window and three of its methods reachable by name.
bool PlanWpisow::init(platform::Window* parent) {
  if (!PlanDokumentu::init(parent, {795, 500}, kTytul, 12, 8)) return false;
  const auto& h = platform::host();
  lOdswiezPrzyZmianieDokumentowKsiegowych = false;
  cTabela = "WPISY";
  // The browser keeps a margin of 5 on both sides: it starts at 5 and is 785 wide, so it ends at
  // 790 of 795. The 95 above it is left for the button bar.
  Przegladarka = &drawingArea().add<platform::PROSTAPRZEGLADARKA>(
      this, Point{5, 95}, Size{795 - 10, 500 - 95 - Odleglosc}, "WPISY",
      platform::XqlParse("SELECT * FROM WPISY WHERE " + std::string(K::ROK.name()) + " = {1}",
                         {h.RokKsiegowy}));
  Przegladarka->create();
  Przegladarka->Wiersze = 3;
  WorkSpace = Przegladarka->workArea();
  // The second way for init to fail: without a work area there is nothing to filter or post, so it
  // stops before columns and buttons are added and before show().
  if (WorkSpace <= 0) return false;
  platform::DRAGANDDROP::allowDrop(*Przegladarka, {"PDF", "JPG", "JPEG"},
                                   [this](const std::vector<std::string>& pliki) { utworzZPliku(pliki); });
  dodajKolumny();
  Przegladarka->ItemSelected = [this] { Edytuj("Edycja wprowadzanego dokumentu"); };
  Przegladarka->ItemMarked = [this] { UaktualnijZbiornik(); };
  dodajPrzyciski();
  drawingAreaResize(drawingAreaCurrentSize());
  show();
  Przegladarka->colorBlock = [this] { return colorBlock(); };
  filtruj();
  return true;
}

void PlanWpisow::dodajKolumny() {
  KolumnyDokumentow k;
  k.tabela = "WPISY";
  k.szerokoscKontrahenta = 28;
  k.nipPrzedKontrahentem = true;
  k.nipZPrzycietychCzesci = true;
  // Decided once, while the columns are built: a 2025 year gets false, 2026 and later true.
  k.kolumnyDorv = platform::host().RokKsiegowy >= 2026;
  k.szerokoscZaplacono = 16;
  // A callback rather than a value, so the totals are computed with the sub-register in force when
  // they are asked for.
  k.sumyJednymZapytaniem([this] { return sumyKolumn(); });
  k.dodaj(*this, *Przegladarka, aStawka);
}

std::optional<std::array<platform::Decimal, 3>> PlanWpisow::sumyKolumn() const {
  std::string warunek = std::string(K::ROK.name()) + "={1}";
  platform::Params parametry{platform::host().RokKsiegowy};
  // Tests that a number is present, not that it is nonzero: 0 selects the documents without a
  // sub-register and must still narrow the sums. For year 2024 and sub-register 3 the parameters
  // are 2024 and 3; with no filter the second condition and its parameter are both left out.
  if (ewidencjaFiltru_) {
    warunek += " AND " + std::string(K::NR_EWID.name()) + "={2}";
    parametry.emplace_back(*ewidencjaFiltru_);
  }
  return SumyDokumentow("WPISY", warunek, parametry);
}

void PlanWpisow::dodajPrzyciski() {
  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, 5});
  auto& r = *Ramka;
  r.create();
  klawisz(r.dodaj("Nowy", 6, 294, [this] { nowy("Nowy wprowadzany dokument"); }), 2);
  klawisz(r.dodaj("Klonuj", 119, 1743, [this] { klonuj(); }), 3);
  klawisz(r.dodaj("Edytuj", 8, 295, [this] { Przegladarka->select(); }), 4);
  r.dodaj("Zaznacz", 9, 188, [this] { Zaznacz(); });
  r.dodaj("Z/O zmień", 9, 0, [this] { ZmienZaznaczenie(); });
  // The flag is read only while the bar is being built, so a later change does not add or remove
  // this button in an open window.
  if (!Ewidencje::EwidencjeAktywne) {
    r.dodaj("Wczytaj", 48, 0, [] {
      if (auto okno = ports::PlanImportowania::nowy.tryCreate(); okno && !okno->isDestroyed()) {
        platform::GOkno().adopt(okno).show();
      }
    });
  }
  klawisz(r.dodaj("Drukuj", 4, 296, [this] { drukuj(); }), 5);
  klawisz(r.dodaj("Księguj", 10, 297, [this] { ksiegujPrzycisk(); }), 7);
  // Added without an action because the handler needs the button itself. The pointer is then
  // captured by value, as this local variable is gone by the time the button is pressed.
  platform::PrzyciskZIkona* inneP = &r.dodaj("Inne", 117, 0, {});
  inneP->activate = [this, inneP] { inne(*inneP); };
  // The four functions are the question, a clearing of the stored deletion questions, the delete
  // and the same clearing again, so that answers given for one batch do not carry over into
  // another.
  klawisz(
      dodajDlaZaznaczonych(
          "Usuń", 12, 298,
          {[] { return platform::PytanieNaCzas("Czy jesteś pewien, że chcesz usunąć wybrane dokumenty?"); },
           [] { FunkcjeKsiegowe::wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych(); }, [this] { usun(); },
           [] { FunkcjeKsiegowe::wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych(); }}),
      8);
  dodajPrzyciskEwidencji(r);
  r.rozmiesc(5);
}

void PlanWpisow::filtruj() {
  const podstawy::SelektorEwidencji pokazana = Ewidencje::PokazNumerEwidencji;
  setTitle(zEwidencja(kTytul, pokazana));
  platform::KontekstZbioru obszar;
  // UstawFiltr below names no work area, so the list's own has to be selected first.
  platform::Wybierz(WorkSpace);
  // On the server the condition joins the browser's query; in the year folders it is compiled once.
  const bool naSerwerze = platform::XdlIsSqlTable("WPISY");
  std::string warunek;
  ewidencjaFiltru_.reset();
  if (!Ewidencje::CzyWszystkieEwidencje(pokazana)) {
    // No sub-register is stored as 0, while an empty optional means all of them. Choosing
    // sub-register 3 gives a condition ending in "= 3" on the server and "== 3" in the year
    // folders.
    ewidencjaFiltru_ = Ewidencje::CzyBrakEwidencji(pokazana) ? 0 : *pokazana;
    warunek =
        std::string(K::NR_EWID.name()) + (naSerwerze ? " = " : " == ") + std::to_string(*ewidencjaFiltru_);
  }
  // The filter is set again only when its text changes. Both texts start empty, so a first call
  // showing all sub-registers sets no filter and goes straight to the jump below.
  if (warunek != cFiltrEwidencji_) {
    cFiltrEwidencji_ = warunek;
    platform::UstawFiltr(warunek);
    if (Przegladarka) Przegladarka->RefreshAll(naSerwerze ? warunek : std::string());
  }
  // Done even when the filter stayed the same, so a repeated call still returns the list to its
  // last row and recomputes the footer.
  if (Przegladarka) {
    Przegladarka->skoczNaKoniec();
    Przegladarka->refreshFooter();
  }
}

void PlanWpisow::nowy(const std::string& tytul) {
  // Both optional arguments are empty here, where Edytuj passes a work area and a record number:
  // the editor gets no existing row to load.
  auto edytor = ports::EdycjaWpisu::nowy.tryCreate(tytul.empty() ? "Nowy wprowadzany dokument" : tytul,
                                                   std::nullopt, std::nullopt);
  if (edytor && !edytor->isDestroyed()) platform::GOkno().adopt(edytor).show();
}

void PlanWpisow::Edytuj(const std::string& tytul) {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  // An empty list stands at end of file, where there is no record to hand to the editor.
  if (WorkSpace <= 0 || platform::Eof()) return;
  auto edytor = ports::EdycjaWpisu::nowy.tryCreate(tytul.empty() ? "Edycja wprowadzanego dokumentu" : tytul,
                                                   WorkSpace, platform::RecNo());
  if (edytor && !edytor->isDestroyed()) platform::GOkno().adopt(edytor).show();
}

void PlanWpisow::klonuj(const std::string& /*tytul*/) {
  if (WorkSpace > 0) klonujBiezacy();
}

// With marks the base delete runs in its two-argument form for the marked rows, without them in
// its plain form. The qualified calls go to PlanDokumentu's own version.
void PlanWpisow::usun() {
  if (przynajmniejJedenZaznaczony()) {
    PlanDokumentu::Usun(true, true);
  } else {
    PlanDokumentu::Usun();
  }
}

// Files of the wrong number are refused before an editor is created, so a failed drop leaves no
// half-filled document open.
void PlanWpisow::utworzZPliku(const std::vector<std::string>& aPliki) {
  if (aPliki.empty()) {
    platform::Niepowodzenie("Brak plików");
    return;
  }
  if (aPliki.size() > 1) {
    platform::Niepowodzenie(
        "Nie można dodać więcej niż jeden plik jednocześnie. Wiele plików jednocześnie można dodać w oknie "
        "importowania dokumentów");
    return;
  }
  auto edytor = ports::EdycjaWpisu::nowy.tryCreate("Nowy wprowadzany dokument", std::nullopt, std::nullopt);
  if (!edytor || edytor->isDestroyed()) return;
  auto* zalaczniki = dynamic_cast<platform::OknoZZalacznikami*>(edytor.get());
  // An editor that cannot hold attachments and an attachment that fails end in the same message.
  // The editor is still shown afterwards, so the document can be entered without the file.
  if (!zalaczniki || !zalaczniki->dodajZalacznik(aPliki.front())) {
    platform::Niepowodzenie("Nie udało się dołączyć pliku " + aPliki.front() + " do nowego dokumentu.");
  }
  platform::GOkno().adopt(edytor).show();
}

bool PlanWpisow::drukuj() {
  if (!Przegladarka) return false;
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  const podstawy::SelektorEwidencji pokazana = Ewidencje::PokazNumerEwidencji;
  // The last argument is the sub-register's full number, or an empty text when the current choice
  // has no number to show.
  return platform::DrukujListe(
      *Przegladarka, kTytul, "Rok " + std::to_string(platform::host().RokKsiegowy),
      Ewidencje::CzyPowinienPokazacNumer(pokazana) ? Ewidencje::PelenNumer(pokazana) : std::string());
}

namespace {

// Constructing this namespace-scope object does the registration, so no function has to call it.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(std::string(ports::PlanWpisow::klasa))
        .creates(ports::PlanWpisow::nowy,
                 []() -> std::shared_ptr<platform::Plan> { return otworzOkno<PlanWpisow>(); })
        .method("ksieguj", &PlanWpisow::ksieguj)
        .method("ksiegujDokumenty", &PlanWpisow::ksiegujDokumenty)
        .method("utworzZPliku", &PlanWpisow::utworzZPliku)};

}  // namespace

}  // namespace ksiegi
