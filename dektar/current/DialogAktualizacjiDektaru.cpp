// The update dialog.
#include "dektar/current/DialogAktualizacjiDektaru.h"

#include "dektar/current/AktualizacjaDektaru.h"
#include "dektar/current/ListaPracownikowDektaru.h"
#include "dektar/current/ZapisanyDektar.h"
#include "platform/data/DataLayer.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/POLEDANYCHPODATNIKA.h"
#include "platform/payroll/POLEWSPOLNIKA.h"
#include "platform/payroll/POLEWYBORUPRACOWNIKAPIT11.h"
#include "platform/payroll/Pracownik.h"
#include "platform/payroll/UstawieniaPlac.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace dektar {

using namespace platform;

namespace {

// Shows the update dialog and turns its answers into the settings for the version's fill. The
// controls are built first, then the rules that tie them together are attached, the starting
// values are set and the window is shown last. OK reads the controls, saves the open form, runs
// the fill only after a successful save and brings the user back to the first tab. The handlers
// hold the local controls by reference, so they must not be called after aktualizuj has returned.
void naPierwszaZakladke() {
  GRUPAZAKLADEK* grupa = formHost().ZFormularz;
  if (grupa != nullptr && grupa->zakladka.size() > 0) {
    grupa->ustawAktywna(1);
    grupa->zakladka[1]->setInputFocus();
  }
}

}  // namespace

void DialogAktualizacjiDektaru::aktualizuj(const WersjaDektaru& w) {
  if (!Pracownik::saPracownicy()) {
    Niepowodzenie("Nie ma wprowadzonych żadnych pracowników.");
    return;
  }
  FormHost& f = formHost();
  if (f.FOrdZu != nullptr) naPierwszaZakladke();
  // Versions 13 to 16 show the December box on a row of its own: the rows above it stand a row higher.
  const int gora = w.dialogZGrudniem ? 240 : 210;
  // Heights are counted from the bottom edge, with the buttons at 10, so the window is 280 high
  // with the December row and 250 without it.
  OknoModalne okno({360, gora + 40}, "Aktualizacja");
  okno.create();
  DrawingArea& obszar = okno.drawingArea();

  obszar.add<Napis>(Point{10, gora}, "Pracownik");
  // Both choosers end at the same upper edge: the list starts 180 lower but is 200 high, so with
  // gora at 240 it spans 60 to 260, and the plain chooser spans 240 to 260.
  POLEWYBORUPRACOWNIKAPIT11& pracownik =
      w.listaPracownikow ? obszar.add<ListaPracownikowDektaru>(Point{70, gora - 180}, Size{280, 200})
                         : obszar.add<POLEWYBORUPRACOWNIKAPIT11>(Point{70, gora}, Size{280, 20});
  pracownik.lWszyscy = false;
  pracownik.create("Wybierz pracownika dla którego chcesz zaktualizować dokument");
  auto& firmaPlaci = obszar.add<POLEDANYCHPODATNIKA>(gora - 30, 360);
  firmaPlaci.create();
  obszar.add<Napis>(Point{10, gora - 60}, "Płatnik podatku");
  auto& wspolnik = obszar.add<POLEWSPOLNIKA>(Point{110, gora - 60}, Size{240, 20}, "IFT-1");
  wspolnik.create("Wybierz płatnika podatku, lub zaznacz że płatnikiem jest firma");
  // With gora at 210 this box would stand at 120, on the "Wypłata" row, which is why versions
  // without the December row must hide it.
  auto& grudzien =
      obszar.add<POLEZAZNACZENIA>(Point{10, gora - 90}, "uwzględnianie wypłaty za miesiąc grudzień");
  grudzien.create(
      "Pole to określa, czy uwzględniane będą wypłaty za miesiąc grudzień (jeśli występują i pracownik jest "
      "zatrudniony w ostatnim dniu roku)");
  obszar.add<Napis>(Point{10, 120}, "Wypłata");
  // The height of 200 includes the part that drops down: from -60 the upper edge is at 140, level
  // with the label at 120 that is 20 high.
  auto& miesiac = obszar.add<PoleZwijane>(Point{70, -60}, Size{280, 200});
  miesiac.create();
  miesiac.addItem("Zgodnie z zasadami płac");
  miesiac.addItem("Rozliczana w miesiącu wprowadzenia");
  auto& tenSam = obszar.add<POLEZAZNACZENIA>(
      Point{10, 90}, "uwzględnianie wszystkich o tym samym NIP-ie/PESEL/imieniu, nazwisku");
  tenSam.create(
      "Zaznaczenie tej opcji spowoduje uwzględnienie w IFT-1/IFT-1R wypłat wszystkich pracowników o tym "
      "samym NIP-e "
      "lub numerze PESEL lub jeśli nie jest to możliwe po NIP/PESEL, po imieniu i nazwisku");
  auto& wszystkie = obszar.add<POLEZAZNACZENIA>(
      Point{10, 60}, "Aktualizacja na podstawie wszystkich działalności (ten sam NIP)");
  wszystkie.create(
      "Zaznacz tę opcję, jeśli chcesz wypełnić IFT-1/IFT-1R na podstawie wszystkich działalności");

  // The owner can be chosen only while the company is not the payer.
  const auto regulaPlatnika = [&] {
    if (firmaPlaci.PobierzDana().toLogical())
      wspolnik.disable();
    else
      wspolnik.enable();
  };
  firmaPlaci.selected = regulaPlatnika;
  // The hidden box keeps this value and is still read on OK, so versions without the December row
  // count December's payouts.
  grudzien.UstawDana(true);
  if (!w.dialogZGrudniem) {
    grudzien.disable();
    grudzien.hide();
  }
  tenSam.UstawDana(true);
  // In these three setups the update over all businesses is switched off and locked, and the
  // remembered choice is not applied to the box later.
  const bool blokada =
      host().BiuroNaLokalnejKopiiDanych || host().wersjaSieciowa || XdlIsSqlTable("DZIENNIK");
  if (blokada) {
    wszystkie.UstawDana(false);
    wszystkie.disable();
  }
  // With the first item, the payroll's rules, or with all businesses chosen, the same-person
  // option is forced on and locked; otherwise the user may change it.
  const auto regulaTegoSamego = [&] {
    if (miesiac.PobierzDana().toInt() == 1 || wszystkie.PobierzDana().toLogical()) {
      tenSam.disable();
      tenSam.UstawDana(true);
    } else {
      tenSam.enable();
    }
  };
  miesiac.itemSelected = regulaTegoSamego;
  wszystkie.selected = regulaTegoSamego;
  miesiac.UstawDana(Decimal(UstawieniaPlac::PitPlaceWyplataWNastepnymMiesiacu));
  if (!blokada) wszystkie.UstawDana(f.FormDektarAktualizujWszystkieDzialalnosci);
  // Run once by hand so that the owner's chooser matches the payer box before the user touches
  // anything.
  regulaPlatnika();

  auto& ok = obszar.add<PrzyciskZIkona>(Point{70, 10}, Size{100, 25}, "OK", 9);
  ok.helpLink = "Naciśnij jeśli chcesz wprowadzić nowe ustawienia dokumentu";
  ok.create();
  ok.activate = [&] {
    UstawieniaAktualizacji u;
    u.rekordPracownika = pracownik.RecNo();
    u.platnikiemFirma = firmaPlaci.PobierzDana().toLogical();
    // Record 0 stands for no owner, so a choice left in the disabled chooser does not reach the
    // fill.
    u.rekordWspolnika = u.platnikiemFirma ? 0 : wspolnik.PobierzDana().toInt();
    u.uwzgledniajGrudzien = grudzien.PobierzDana().toLogical();
    u.wszyscy = tenSam.PobierzDana().toLogical();
    u.wyplataWNastepnymMiesiacu = static_cast<int>(miesiac.PobierzDana().toInt());
    u.wszystkieDzialalnosci = wszystkie.PobierzDana().toLogical();
    // The answers are already copied into u here, because the window and its controls are
    // destroyed before the handler ends. The window closes even when the save fails.
    const bool zapisany = ZapisanyDektar::zapisz(w);
    if (zapisany) w.wypelnij(w, u);
    okno.destroy();
    if (zapisany) naPierwszaZakladke();
  };
  // The list can be empty although employees exist. It then gets one explanatory line, and OK is
  // disabled so that this line is not taken for an employee's record.
  if (pracownik.numItems() == 0) {
    pracownik.AddItem("Nie ma wprowadzonych pracowników");
    // The qualified call uses the setter of PoleZwijane itself, which selects the line by its
    // position rather than through the chooser's own class.
    pracownik.PoleZwijane::UstawDana(Decimal(1));
    ok.disable();
  }
  auto& anuluj = obszar.add<PrzyciskZIkona>(Point{180, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.helpLink = "Naciśnij jeśli chcesz anulować aktualizację dokumentu";
  anuluj.create();
  anuluj.activate = [&] { okno.destroy(); };
  okno.show();
}

}  // namespace dektar
