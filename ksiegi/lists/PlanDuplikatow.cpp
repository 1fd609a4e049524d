// The list of duplicate documents over the window's private work table DUPLIKDOK.
#include "ksiegi/lists/PlanDuplikatow.h"

#include <set>
#include <utility>

#include "ksiegi/dictionary/DUPLIKDOK.h"
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/ports/EdycjaDziennika.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Literal.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/IndeksDuplikatow.h"
#include "podstawy/documents/SprawdzDuplikat.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

namespace D = kolumny::DUPLIKDOK;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::FunkcjeKsiegowe;

namespace {

// Gives the table that holds the row's source document, as generuj wrote it in DUPL_TAB. It reads
// the current row of whichever area is selected, so the caller selects WorkSpace first; the trim
// lets the result be compared with "DZIENNIK" and joined into a query text.
std::string tabelaWiersza() { return platform::AllTrim(platform::FieldC(D::DUPL_TAB)); }

}  // namespace

// The order of the steps matters: the status list and the browser come first, as generuj and
// zmianaStatusu at the end use both. False means the base window or the work table could not be
// opened, and otworzOkno then yields no window.
bool PlanDuplikatow::init(platform::Window* parent) {
  if (!Plan::init(parent, {785, 500}, "Wyszukiwanie duplikatów dokumentów", 45, 319)) return false;
  // The rows are copies that only generuj renews, so the base's refresh after a change in the
  // books stays off.
  lOdswiezPrzyZmianieDokumentowKsiegowych = false;
  const bool niesprawdzone = platform::opcje().KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty;
  // With the option on, the list starts with Zaznacznik true and Filtr false, so only rows whose
  // ZDUPLDOK is false pass; with it off, Zaznacznik is false and every row passes.
  Filtr = false;
  Zaznacznik = niesprawdzone;
  oStatus = &drawingArea().add<platform::PoleZwijane>(Point{0, 0}, Size{200, 220});
  oStatus->create();
  oStatus->addItem("wszystkie duplikaty", "w");
  oStatus->addItem("duplikaty do sprawdzenia", "d");
  oStatus->addItem("sprawdzone duplikaty", "s");
  // The starting code must agree with Filtr and Zaznacznik set above: "d" for filter on and value
  // false, "w" for filter off.
  oStatus->UstawDana(niesprawdzone ? "d" : "w");
  oStatus->itemSelected = [this] { zmianaStatusu(); };
  cTabela = "DUPLIKDOK";

  utworzPrzegladarke({5, 65}, "DUPLIKDOK", 3);
  // The columns, the buttons and generuj all work on this area, so nothing more is built without
  // it.
  if (WorkSpace <= 0) return false;
  auto& p = *Przegladarka;
  const platform::Firma& fi = *platform::host().oFirma;
  p.addColumn([] { return Value(!platform::Eof() && platform::FieldL(D::ZDUPLDOK) ? "Tak" : "Nie"); }, 8,
              "Sprawdzony", "L", 2, Value(), true);
  p.addColumn([] { return platform::FieldGet(D::DATA); }, 10, "Data\rdokumentu", "D", Value(), 4);
  p.addColumn([] { return platform::FieldGet(D::KONTO); }, 8, "Konto\rksięgowe", "N", Value(), 1);
  if (fi.pkpir || fi.powrotNaPkpir) {
    p.addColumn([this] { return Value(kolumnaKsiazki()); }, 6, "Kolumna\rPKPiR", "N", Value(), 6);
  }
  if (fi.ryczalt) {
    // The rates go into a member because the column block below runs long after init has returned
    // and reads them through this.
    podstawy::POBIERZSTAWKI(aStawka);
    p.addColumn([this] { return Value(stawkaRyczaltu(aStawka)); }, 7, "Stawka\rryczałtu", "N");
  }
  p.addColumn([] { return Value(platform::AllTrim(platform::FieldC(D::NUMER_DOK))); }, 25, "Numer\rdokumentu",
              "C", Value(), 3);
  p.addColumn([] { return Value(platform::AllTrim(platform::FieldC(D::NIP_KOD))); }, 2, "Kod", "C");
  p.addColumn([] { return Value(platform::AllTrim(platform::FieldC(D::NIP))); }, 13, "NIP", "C", Value(), 8);
  p.addColumn([] { return Value(platform::AllTrim(platform::FieldC(D::NAZWA_SKR))); }, 20, "Kontrahent", "C",
              Value(), 2);
  p.addColumn([] { return Value(podstawy::StawkiVAT::FieldTotalBrutto()); }, 13, "Kwota", "Z", Value(), 5);
  p.addColumn([] { return Value(platform::AllTrim(platform::FieldC(D::OPIS))); }, 40,
              "Opis\rzdarzenia gospodarczego", "C", Value(), 7);
  p.addColumn(
      [] {
        // Without this test an empty list would show "Nie", as the blank table name differs from
        // "DZIENNIK".
        if (platform::Eof()) return Value("");
        return Value(tabelaWiersza() == "DZIENNIK" ? "Tak" : "Nie");
      },
      11, "Zaksięgowany", "C");
  p.ItemSelected = [this] { podglad(); };

  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, 5});
  Ramka->create();
  Ramka->dodaj("Podgląd", 15, 0, [this] { podglad(); }).skrotKlawiszowy(platform::KlawiszF(3));
  Ramka->dodaj("Edytuj", 8, 0, [this] { edytuj(); }).skrotKlawiszowy(platform::KlawiszF(4));
  // The button goes back to the first row, while an edit or a delete calls generuj(false) to keep
  // the place.
  Ramka->dodaj("Odśwież", 82, 0, [this] { generuj(true); });
  Ramka->dodaj("  Zmień status", 9, 0, [this] { zmienStatusSprawdzenia(); })
      .skrotKlawiszowy(platform::KlawiszF(7));
  Ramka->dodaj("Usuń", 12, 0, [this] { usun(); }).skrotKlawiszowy(platform::KlawiszF(8));
  // The button is added without an action because its action needs the button itself, to open the
  // menu at it. The pointer is captured by value, as the local variable is gone when the button is
  // pressed.
  auto* inneP = &Ramka->dodaj("Inne", 117, 0, {});
  inneP->activate = [this, inneP] { inne(*inneP); };
  Ramka->rozmiesc(6);
  show();
  generuj(true);
  // Applies the choice through the path a later change takes; for both starting codes it gives the
  // filter generuj has just set.
  zmianaStatusu();
  return true;
}

// Empties the work table, then walks DZIENNIK and WPISY, asks the index for the duplicates of each
// document not yet listed, and copies the records found into WorkSpace under one group number. The
// filter is lifted for the rebuild and set again at its end.
void PlanDuplikatow::generuj(bool naPoczatek) {
  platform::OknoOczekiwania czekaj("Trwa generowanie zestawienia duplikatów");
  platform::KontekstZbioru obszar;
  // The browser gets no notifications while its rows are deleted and added. A return added between
  // here and the line that turns them on again would have to restore them too.
  Przegladarka->notifyEnabled = false;
  platform::Wybierz(WorkSpace);
  const long long byl = platform::RecNo();
  // The list is rebuilt whole: every row of the private work table goes first (the filter aside).
  platform::UstawFiltr("");
  // Going to the top after each delete, not skipping, takes whichever row is now first, until none
  // is left. The loop ends only because a deleted row is no longer found by GoTop.
  for (platform::GoTop(); !platform::Eof();) {
    platform::UsunRekord();
    platform::GoTop();
  }
  const auto& h = platform::host();
  const auto& u = h.oUstawieniaFirmy;
  // With no company settings loaded both exclusions count as off. They stop a document from
  // starting a group, but do not drop it from the duplicates found for another document.
  const bool bezSprzedazy = u && u->ustawione(platform::ustawienia::DUPL_ZBDS);
  const bool bezZakupow = u && u->ustawione(platform::ustawienia::DUPL_ZBDZ);
  // The documents already listed, by table and record number, so that a document listed as another's
  // duplicate starts no group of its own (a lookup instead of a walk of the work table per document).
  std::set<std::pair<std::string, long long>> wymienione;
  // The two years read once, not searched per document: the rebuild grows with the year, not its square.
  const podstawy::IndeksDuplikatow indeks(h.RokKsiegowy);
  podstawy::SprawdzDuplikat test;
  int grupa = 0;
  for (const std::string tabela : {"DZIENNIK", "WPISY"}) {
    platform::KontekstZbioru zbior;
    if (!zbior.otworz(tabela)) continue;
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      // This is the document's ID, the number that d.rekord holds as well, so the two can be
      // compared in wymienione.
      const long long rekord = platform::XqlRecNo();
      // If the group of DZIENNIK record 12 took in WPISY record 5, the later walk of WPISY passes
      // over record 5 here instead of listing the same group twice.
      if (wymienione.count({tabela, rekord})) continue;
      if (bezSprzedazy && FunkcjeKsiegowe::dokumentSprzedazowy()) continue;
      if (bezZakupow && FunkcjeKsiegowe::dokumentZakupowy()) continue;
      test.uzpelnijZDB(h.RokKsiegowy, tabela, rekord);
      indeks.sprawdz(test);
      if (test.aDuplikaty.empty()) continue;
      // The number rises only for a document with duplicates, so the groups run 1, 2, 3 in the
      // order they are found.
      ++grupa;
      for (const auto& d : test.aDuplikaty) {
        platform::KontekstZbioru q;
        // By its record: a storno shares its document's UID.
        if (!q.zapytanie("FROM " + d.tabela + " WHERE ROK={1} AND ID={2}", {d.rok, d.rekord})) continue;
        // The source's ID is left out of the copy, since the new row has an identity of its own;
        // the source's number goes to DUPL_REK. A record that cannot be copied is passed over and
        // is not noted as listed.
        if (!platform::CopyRecord(q.obszar(), WorkSpace, {std::string(platform::data::kKolumnaId)})) continue;
        // FieldPut writes to the selected area, which must be the work table and not the query the
        // record came from.
        platform::Wybierz(WorkSpace);
        platform::FieldPut(D::DUPL_ID, grupa);
        platform::FieldPut(D::DUPL_ROK, d.rok);
        platform::FieldPut(D::DUPL_TAB, d.tabela);
        platform::FieldPut(D::DUPL_REK, d.rekord);
        platform::RecUnlock();
        // The key has no year in it, so only records of the accounting year are noted. Otherwise
        // record 7 of the year before would make the walk skip this year's record 7.
        if (d.rok == h.RokKsiegowy) wymienione.insert({d.tabela, d.rekord});
      }
      // The copying left WorkSpace selected; without this the loop's Skip would step through the
      // work table instead of the documents.
      zbior.wybierz();
    }
  }
  platform::Wybierz(WorkSpace);
  aktualizujFiltr();
  Przegladarka->notifyEnabled = true;
  // A record number of 0 means there was no row to return to, so the list then also goes to its
  // first row.
  if (naPoczatek || byl == 0) {
    Przegladarka->RefreshAll();
    Przegladarka->skoczNaPoczatek();
  } else {
    Przegladarka->RefreshAll();
    Przegladarka->idzDoRekordu(byl);
  }
}

// An omitted argument keeps the stored value, so a call with none, as in generuj, sets the same
// filter again. The browser is not refreshed here; the callers do that.
void PlanDuplikatow::aktualizujFiltr(std::optional<bool> zaznacznik, std::optional<bool> filtr) {
  if (zaznacznik) Zaznacznik = *zaznacznik;
  if (filtr) Filtr = *filtr;
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  // The work table lives on the connection's own engine: one compiled test in the process on both backends.
  if (Zaznacznik) {
    // The filter holds a copy of the value, so a later change of Filtr has no effect until this
    // method runs again.
    const bool wartosc = Filtr;
    platform::UstawFiltr(
        platform::CompiledFilter([wartosc] { return platform::FieldL(D::ZDUPLDOK) == wartosc; }));
  } else {
    platform::UstawFiltr(platform::CompiledFilter());
  }
}

// Turns the chosen code into the two filter values: "d" gives true and false, "s" gives true and
// true. "w" only switches the filter off and keeps Filtr as it was; an unknown code is reported
// and leaves the filter alone.
void PlanDuplikatow::zmianaStatusu() {
  const std::string s = oStatus->PobierzDana().toText();
  if (s == "w") {
    aktualizujFiltr(false, Filtr);
  } else if (s == "d") {
    aktualizujFiltr(true, false);
  } else if (s == "s") {
    aktualizujFiltr(true, true);
  } else {
    platform::Niepowodzenie("Nieobsłużona zmiana stanu");
  }
  Przegladarka->RefreshAll();
  Przegladarka->skoczNaPoczatek();
}

void PlanDuplikatow::ustawFiltr() {
  platform::OknoModalne okno(Size{400, 75}, "Wybierz filtr", this);
  okno.create();
  auto& o = okno.drawingArea();
  auto& pole = o.add<platform::POLEZAZNACZENIA>(Point{10, 45}, "Status duplikatu");
  pole.create();
  // The height includes the dropped list, so the field starts below the window's edge: 45 - 320 =
  // -275, and with a height of 340 its top is at 65, beside the checkbox.
  auto& status = o.add<platform::PoleZwijane>(Point{150, 45 - 320}, Size{240, 340});
  status.create();
  status.addItem("do sprawdzenia", false);
  status.addItem("sprawdzony", true);
  status.UstawDana(Filtr);
  pole.UstawDana(Zaznacznik);
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{95, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [&] {
    // Both values are read before the window that owns the fields is destroyed. The handlers hold
    // the local variables by reference, so they must not run after this method has returned.
    aktualizujFiltr(pole.PobierzDana().toLogical(), status.PobierzDana().toLogical());
    okno.destroy();
    Przegladarka->RefreshAll();
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{205, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&] { okno.destroy(); };
  anuluj.create();
  okno.show();
}

// Flips ZDUPLDOK in the source document first and in the list's copy only when that succeeded, so
// the list does not show a change the document did not take.
void PlanDuplikatow::zmienStatusSprawdzenia() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  Przegladarka->notifyEnabled = false;
  const bool s = platform::FieldL(D::ZDUPLDOK);
  const long long wiersz = platform::RecNo();
  bool zmieniono = false;
  if (platform::Pytanie(std::string("Czy jesteś pewien, że chcesz zmienić status duplikatu dokumentu ") +
                        (s ? "na niesprawdzony" : "na sprawdzony") + "?")) {
    // The row's values are read before the query below, which makes another area the current one.
    const std::string uid = platform::FieldC(D::UID);
    const std::string tabela = tabelaWiersza();
    const int rok = static_cast<int>(platform::FieldN(D::DUPL_ROK).toLongLong());
    const std::string numer = platform::FieldC(D::NUMER_DOK);
    const bool storno = platform::FieldL(D::STORNO);
    // An empty UID would match any document that also has none, so the change is refused.
    if (platform::AllTrim(uid).empty()) {
      platform::Niepowodzenie(
          "Nie można zmienić statusu duplikatu dokumentu bez unikatowego identyfikatora.");
    } else {
      platform::KontekstZbioru q;
      if (!q.zapytanie("FROM " + tabela + " WHERE ROK={1} AND UID={2}", {rok, uid})) {
        platform::Niepowodzenie("Nie odnaleziono dokumentu do zmienienia sprawdzenia duplikatu dokumentu.");
      } else {
        const long long rekord = wierszDokumentu(numer, storno);
        platform::KontekstZbioru dokument;
        // The search by number may have moved within the rows sharing the UID, so the chosen
        // record is opened again by its ID and is the only one that can be written.
        const bool jest =
            rekord != 0 && dokument.zapytanie("FROM " + tabela + " WHERE ROK={1} AND ID={2}", {rok, rekord});
        if (jest && platform::RecLock()) {
          platform::FieldPut(kolumny::DZIENNIK::ZDUPLDOK, !s);
          platform::RecUnlock();
          zmieniono = true;
        } else if (jest) {
          platform::Niepowodzenie("Nie zmieniono statusu: dokument " + platform::AllTrim(numer) +
                                  " edytuje inny użytkownik.");
        } else {
          platform::Niepowodzenie("Nie zmieniono statusu: numer dokumentu " + platform::AllTrim(numer) +
                                  " został w międzyczasie zmieniony przez innego użytkownika. Odśwież listę "
                                  "i spróbuj ponownie.");
        }
      }
    }
    platform::Wybierz(WorkSpace);
    // The list's own row is found again by its record number. With a filter on, the flipped row no
    // longer passes it and leaves the list at the refresh below.
    if (zmieniono && platform::GoTo(wiersz) && platform::RecLock()) {
      platform::FieldPut(D::ZDUPLDOK, !s);
      platform::RecUnlock();
    }
  }
  platform::Wybierz(WorkSpace);
  // Reached after a refusal or a failure as well, so the notifications turned off above come back
  // in each case.
  Przegladarka->notifyEnabled = true;
  Przegladarka->RefreshAll();
}

void PlanDuplikatow::podglad() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  auto edytor = ports::EdycjaDziennika::nowy.tryCreate("Podgląd zaksięgowanego dokumentu", WorkSpace,
                                                       platform::RecNo());
  // The editor may not have been made, or may have closed itself while being made; only a live one
  // is handed to the main window.
  if (edytor && !edytor->isDestroyed()) platform::GOkno().adopt(edytor).show();
}

// The row's document is found as the other lists find theirs: by its UID, number and storno mark, as a
// storno shares the first two with the document it reverses.
void PlanDuplikatow::edytuj() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  // The rebuild is passed on to run when the editor closes, since the rows are copies and would
  // still show the old values.
  edytujDokument(tabelaWiersza(), [this] { generuj(false); });
}

void PlanDuplikatow::usun() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  // The groups are worked out anew, since the deleted document may have been the duplicate of
  // others.
  if (usunDokument(tabelaWiersza())) generuj(false);
}

void PlanDuplikatow::setInputFocus() {
  // Past the journal bases on purpose: their refresh on focus would rebuild a list that keeps its own.
  Plan::setInputFocus();  // NOLINT(bugprone-parent-virtual-call): the bases' refresh is skipped on purpose
}

void PlanDuplikatow::drawingAreaResize(Size size) {
  PlanDokumentu::drawingAreaResize(size);
  // A resize can come before init has made the status list, hence the test. In an area 500 high
  // the list goes to 500 - 30 - 200 = 270, and with its height of 220 it ends at 490, just under
  // the top edge.
  if (oStatus) oStatus->setPos({10, drawingAreaCurrentSize().height - 30 - 200});
}

void PlanDuplikatow::inne(platform::Control& przycisk) {
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.create();
  const int pozycja = menu.addItem("~Odksięguj dokument zaksięgowany", [this] { odksiegujZaksiegowany(); });
  {
    platform::KontekstZbioru obszar;
    platform::Wybierz(WorkSpace);
    // Only a document of the journal can be un-posted, so the item is greyed for a row from WPISY
    // and for an empty list.
    if (platform::Eof() || tabelaWiersza() == "WPISY") menu.disableItem(pozycja);
  }
  menu.popUp(przycisk, {0, 0});
}

void PlanDuplikatow::odksiegujZaksiegowany() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  // The table is tested here too, as the method is public and can be called without the menu.
  if (platform::Eof() || tabelaWiersza() != "DZIENNIK") return;
  const long long wiersz = platform::RecNo();
  const Value rok = platform::FieldN(D::DUPL_ROK);
  const std::string numer = platform::FieldC(D::NUMER_DOK);
  const bool storno = platform::FieldL(D::STORNO);
  bool odksiegowano = false;
  {
    platform::KontekstZbioru q;
    long long rekord = 0;
    if (q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND UID={2}", {rok, platform::FieldC(D::UID)})) {
      // Read before wierszDokumentu, which walks on from the current row. A rekord still 0 after
      // this block means no document has the UID, and leads to the message below.
      rekord = platform::XqlRecNo();
      if (const long long wgNumeru = wierszDokumentu(numer, storno)) rekord = wgNumeru;
    }
    platform::KontekstZbioru dokument;
    if (rekord != 0 && dokument.zapytanie("FROM DZIENNIK WHERE ROK={1} AND ID={2}", {rok, rekord})) {
      // The area handed over was opened by ID, so it holds just the one document to un-post.
      odksiegowano = PlanDziennika::odKsieguj(dokument.obszar());
    } else {
      platform::Niepowodzenie(
          "Nie odnaleziono dokumentu do odksięgowania: został w międzyczasie usunięty lub odksięgowany przez "
          "innego użytkownika. Odśwież listę.");
    }
  }
  platform::Wybierz(WorkSpace);
  if (odksiegowano && platform::GoTo(wiersz)) {
    platform::ForceRecLock();
    // The row stays in the list and now points to the table of documents being entered: its last
    // column turns to "Nie" and the menu item is greyed, with no rebuild.
    platform::FieldPut(D::DUPL_TAB, "WPISY");
    platform::RecUnlock();
  }
  Przegladarka->RefreshAll();
}

namespace {

// The object's construction registers the window at program start; nothing else refers to it by
// name.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanDuplikatow").creates([]() -> std::shared_ptr<platform::Plan> {
      return otworzOkno<PlanDuplikatow>();
    })};

}  // namespace

}  // namespace ksiegi
