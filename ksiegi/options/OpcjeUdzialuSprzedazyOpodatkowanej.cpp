// The taxed-sales share page: its controls, the company record's four fields, and the computation from
// a year's sales through the share calculator.
#include "ksiegi/options/OpcjeUdzialuSprzedazyOpodatkowanej.h"

#include <algorithm>
#include <memory>

#include "ksiegi/options/KlasaStrony.h"
#include "ksiegi/ports/SprzedazMieszana.h"
#include "platform/core/Text.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/common/DaneRoczne.h"

namespace ksiegi {

using platform::Decimal;
using platform::Point;
using platform::Size;

namespace {

namespace F = kolumny::FIRMA;

// The first year whose non-deducted VAT may be posted automatically.
constexpr int kRokAutomatycznegoKsiegowania = 2015;
// Positions in the oTyp list, counted from 1 in the order tworzPola adds its items. Reordering the
// items means changing these two as well.
constexpr int kRecznie = 1;
constexpr int kAutomatycznie = 2;

bool zaznaczone(const platform::POLEZAZNACZENIA& pole) { return pole.PobierzDana().toLogical(); }
std::string takNie(bool wartosc) { return wartosc ? "T" : "N"; }
// Only "N", with any spaces around it trimmed, means no. An empty field therefore reads as yes,
// and takNie writes it out as "T" at the next save.
bool zLitery(const std::string& litera) { return platform::AllTrim(litera) != "N"; }

}  // namespace

// Rows are placed at fixed distances below nY. The defaults set here, a share of 100 and posting
// by hand, are the ones zmianaSprzedazyZwolnionej restores when the mixed-sales box is unticked.
void OpcjeUdzialuSprzedazyOpodatkowanej::tworzPola(int& nY) {
  oSpZwol = &add<platform::POLEZAZNACZENIA>(Point{10, nY}, "Sprzedaż opodatkowana i zwolniona");
  oSpZwol->selected = [this] { zmianaSprzedazyZwolnionej(); };
  oSpZwol->create();

  auto& udzial =
      add<platform::Napis>(Point{10, nY - 30}, "Udział sprzedaży opodatkowanej w sprzedaży ogółem");
  oWspSpVat = &add<platform::POLELICZBY>(platform::flowPos(udzial), Size{50, 20});
  oWspSpVat->ustaw(3, 2, false);
  oWspSpVat->create(1307);
  oWspSpVat->UstawDana(100);
  auto& procent = add<platform::Napis>(platform::flowPos(*oWspSpVat), "%");
  oOblicz = &add<platform::PrzyciskZIkona>(platform::flowPos(procent), Size{100, 25}, "Oblicz", 20);
  oOblicz->activate = [this] { oblicz(); };
  oOblicz->create();

  auto& ksieguj = add<platform::Napis>(Point{10, nY - 60}, "Księguj nieodliczony VAT");
  Point p = platform::flowPos(ksieguj);
  // Rows go down as y falls, so a box 200 high placed 180 lower has its top edge at p.y + 20,
  // level with a row 20 high; the rest of the height is room for the opened list.
  oTyp = &add<platform::PoleZwijane>(Point{p.x, p.y - 180}, Size{80, 200});
  oTyp->create(
      "Wybierz sposób księgowania nieodliczonego VAT. W przypadku księgowania ręcznego należy kwotę "
      "zaksięgować w "
      "sumach rejestrów VAT. W przypadku automatycznego księgowania kwoty nieodliczonego VATu będą "
      "automatycznie "
      "księgowane jako koszt.");
  oTyp->addItem("ręcznie");
  oTyp->addItem("automatycznie");
  oTyp->UstawDana(kRecznie);
  oTyp->itemSelected = [this] { zmianaTypu(); };

  // Shares the place of the first box but is hidden and disabled. It works as storage: wczytaj
  // fills it from the record, uwzgledniaj preselects its list from it, oblicz changes it and
  // naStronie reads it for saving.
  oPominPozostalaSprzedaz = &add<platform::POLEZAZNACZENIA>(Point{10, nY}, "Pomijaj pozostałą sprzedaż");
  oPominPozostalaSprzedaz->create();
  oPominPozostalaSprzedaz->hide();
  oPominPozostalaSprzedaz->disable();
}

// Sets which controls are usable from the box and the accounting year. In 2014 with the box
// ticked, the share and the button are enabled while the method is fixed on posting by hand; from
// 2015 the method can be chosen too.
void OpcjeUdzialuSprzedazyOpodatkowanej::zmianaSprzedazyZwolnionej() {
  const bool przedAutomatycznym = platform::host().RokKsiegowy < kRokAutomatycznegoKsiegowania;
  if (zaznaczone(*oSpZwol)) {
    oWspSpVat->enable();
    oOblicz->enable();
    oTyp->setEnabled(!przedAutomatycznym);
  } else {
    oWspSpVat->disable();
    // Unticking discards the share on the page, and ticking the box again does not bring it back.
    // Code that sets a share has to do so after calling this method, as wczytaj does.
    oWspSpVat->UstawDana(100);
    oOblicz->disable();
    oTyp->disable();
    oTyp->UstawDana(kRecznie);
  }
  if (przedAutomatycznym) {
    oTyp->disable();
    oTyp->UstawDana(kRecznie);
  }
  zmianaTypu();
}

// Reads the current record of FIRMA, so the table must be open and standing on the company's year.
// WSP_SPVAT 80 with WSP_SPVATA 100 gives posting by hand and a share of 80; 100 with 80 gives
// automatic posting and the same share. When both hold 100 the method reads as by hand.
OpcjeUdzialuSprzedazyOpodatkowanej::Stan OpcjeUdzialuSprzedazyOpodatkowanej::zRekordu() {
  Stan s;
  s.spZwol = zLitery(platform::FieldC(F::SP_ZWOL));
  s.pomin = zLitery(platform::FieldC(F::WSP_SPVPPS));
  const Decimal automatycznie = platform::FieldN(F::WSP_SPVATA);
  s.recznie = automatycznie == Decimal(100);
  s.udzial = s.recznie ? platform::FieldN(F::WSP_SPVAT) : automatycznie;
  return s;
}

OpcjeUdzialuSprzedazyOpodatkowanej::Stan OpcjeUdzialuSprzedazyOpodatkowanej::naStronie() const {
  return {zaznaczone(*oSpZwol), zaznaczone(*oPominPozostalaSprzedaz), oWspSpVat->PobierzDana().toNumber(),
          oTyp->position() == kRecznie};
}

// The old snapshot is dropped first, so a failed opening or a year without a record leaves none,
// and a later save then writes all the values.
void OpcjeUdzialuSprzedazyOpodatkowanej::wczytaj() {
  wczytany_.reset();
  platform::KontekstZbioru obszar;
  if (platform::OtworzZbior("FIRMA") <= 0) {
    platform::Niepowodzenie("Nie można odczytać danych firmy: " + platform::OstatniBladDanych());
    return;
  }
  if (platform::Eof()) {
    // A year without its record: a company without mixed sales.
    oSpZwol->UstawDana(false);
    oPominPozostalaSprzedaz->UstawDana(true);
    zmianaSprzedazyZwolnionej();
  } else {
    const Stan s = zRekordu();
    oSpZwol->UstawDana(s.spZwol);
    oPominPozostalaSprzedaz->UstawDana(s.pomin);
    // Has to come before the share and the method are set: with the box unticked it resets both,
    // and the two lines below then put back what the record holds.
    zmianaSprzedazyZwolnionej();
    oWspSpVat->UstawDana(s.udzial);
    oTyp->UstawDana(s.recznie ? kRecznie : kAutomatycznie);
    // Taken from the controls and not from s, so that zapisz compares page with page. A value that
    // a field changes on being set would otherwise look like the user's edit.
    wczytany_ = naStronie();
  }
  zmianaTypu();
  platform::ZamknijZbior();
}

// Exactly 100 is accepted. On refusal the focus goes back to the share, the field to be corrected.
bool OpcjeUdzialuSprzedazyOpodatkowanej::poprawnie() {
  if (oWspSpVat->PobierzDana().toNumber() > Decimal(100)) {
    platform::Niepowodzenie(
        "Udział sprzedaży opodatkowanej w sprzedaży ogółem nie może być większy niż 100%");
    oWspSpVat->setInputFocus();
    return false;
  }
  return true;
}

// Runs in three stages: the page is read before the record is touched, the callback decides column
// by column against the record as it is at that moment, and the open company is updated only once
// the write has succeeded.
bool OpcjeUdzialuSprzedazyOpodatkowanej::zapisz() {
  const Stan strona = naStronie();
  bool sprzedazZwolniona = false;
  Decimal wspSpVat, wspSpVatA;
  std::string blad;
  const bool zapisano = platform::ZapiszRekordFirmy(
      [&] {
        // A value left as loaded is written only while the record still means it (an empty mark is
        // written out as "T"): what another user stored meanwhile stays.
        const Stan teraz = zRekordu();
        // Both helpers take a pointer to a member of Stan, so the same comparison serves the
        // logical fields and the decimal share. The first tells whether the user changed a value,
        // the second whether the record still matches the snapshot.
        const auto zmienione = [&](auto Stan::*pole) { return strona.*pole != wczytany_.value().*pole; };
        const auto bezZmian = [&](auto Stan::*pole) { return teraz.*pole == wczytany_.value().*pole; };
        // With the mark loaded as "T" and left ticked, "T" is written again if the record still
        // reads as yes, but an "N" stored meanwhile by someone else stays. Had the user unticked
        // the box, "N" would be written whatever the record holds.
        if (!wczytany_ || zmienione(&Stan::spZwol) || bezZmian(&Stan::spZwol))
          platform::FieldPut(F::SP_ZWOL, takNie(strona.spZwol));
        if (!wczytany_ || zmienione(&Stan::pomin) || bezZmian(&Stan::pomin))
          platform::FieldPut(F::WSP_SPVPPS, takNie(strona.pomin));
        // The two columns mean something only together, so a change of either the share or the
        // method writes both. Switching a share of 80 from by hand to automatic turns WSP_SPVAT 80
        // and WSP_SPVATA 100 into 100 and 80. If the user changed neither and the record has moved
        // to 75, both columns are left alone.
        if (!wczytany_ || zmienione(&Stan::udzial) || zmienione(&Stan::recznie) ||
            (bezZmian(&Stan::udzial) && bezZmian(&Stan::recznie))) {
          platform::FieldPut(F::WSP_SPVAT, strona.recznie ? strona.udzial : Decimal(100));
          platform::FieldPut(F::WSP_SPVATA, strona.recznie ? Decimal(100) : strona.udzial);
        }
        // Read after the puts, so these three hold the record's final values, including those kept
        // from another user.
        sprzedazZwolniona = zLitery(platform::FieldC(F::SP_ZWOL));
        wspSpVat = platform::FieldN(F::WSP_SPVAT);
        wspSpVatA = platform::FieldN(F::WSP_SPVATA);
      },
      blad);
  if (!zapisano) {
    platform::Niepowodzenie("Nie zapisano udziału sprzedaży opodatkowanej.\r\n\r\n" + blad);
    return false;
  }
  // The open company works with the share as stored from now on, as it would once opened again.
  if (const auto& firma = platform::host().oFirma) {
    firma->sprzedazZwolniona = sprzedazZwolniona;
    firma->WSP_SPVAT = wspSpVat;
    firma->WSP_SPVATA = wspSpVatA;
  }
  // The snapshot follows the page, which still shows its own values even where the record kept
  // another user's; an untouched field therefore does not count as changed at the next save.
  wczytany_ = strona;  // a second save writes only what changed after this one
  return true;
}

// The button handlers refer to local variables and the answer is returned right after show(), so
// show() has to return only when the window has closed.
std::optional<bool> OpcjeUdzialuSprzedazyOpodatkowanej::uwzgledniaj() {
  platform::OknoModalne okno(Size{540, 75}, "Udział sprzedaży opodatkowanej w sprzedaży ogółem");
  okno.create();
  auto& obszar = okno.drawingArea();
  obszar.add<platform::Napis>(Point{10, 45}, "Uwzględniaj");
  auto& lista = obszar.add<platform::PoleZwijane>(Point{130, 45 - 180}, Size{400, 200});
  lista.addItem("Wartość sprzedanych towarów i usług");
  lista.addItem("Wartość sprzedanych towarów i usług oraz Pozostałe przychody");
  lista.create();
  // Preselects the last choice: a ticked hidden box gives item 1, goods and services only, and an
  // unticked one item 2.
  lista.UstawDana(zaznaczone(*oPominPozostalaSprzedaz) ? 1 : 2);
  std::optional<bool> wybor;
  // Centres the pair of buttons, two of 100 with a gap of 10 between them: in an area 540 wide x
  // is 165, and the second button stands at 275.
  const int x = (okno.drawingAreaCurrentSize().width - 210) / 2;
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{x, 10}, Size{100, 25}, "OK", 9);
  // The choice is stored before the window is destroyed. Every way of closing other than this
  // button leaves wybor empty, which oblicz takes as cancelled.
  ok.activate = [&] {
    wybor = lista.position() == 1;
    okno.destroy();
  };
  ok.create();
  auto& anuluj = obszar.add<platform::PrzyciskZIkona>(Point{x + 110, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create();
  okno.show();
  return wybor;
}

// Without an argument the year before the accounting year is used, so 2024 computes from the sales
// of 2023. Every early return leaves the page untouched.
void OpcjeUdzialuSprzedazyOpodatkowanej::oblicz(std::optional<int> rok) {
  const int zaRok = rok.value_or(platform::host().RokKsiegowy - 1);
  const std::vector<int> lata = podstawy::DaneRoczne::dostepneLata();
  if (std::find(lata.begin(), lata.end(), zaRok) == lata.end()) {
    platform::Niepowodzenie("Nie można obliczyć udział sprzedaży opodatkowanej w sprzedaży ogółem za rok " +
                            std::to_string(zaRok));
    return;
  }
  // A company that does not keep the tax book is not asked and is computed with goods and services
  // only; so is the case with no open company.
  bool tylkoTowaryIUslugi = true;
  const auto& firma = platform::host().oFirma;
  if (firma && firma->pkpir) {
    const auto wybor = uwzgledniaj();
    if (!wybor) return;
    tylkoTowaryIUslugi = *wybor;
  }
  Decimal udzial;
  // A failure anywhere in the calculator, from its creation to reading the result, ends in one
  // message with the year and the reason, and no partly computed share reaches the page.
  try {
    const auto obliczenia = ports::SprzedazMieszana::nowy(zaRok, tylkoTowaryIUslugi);
    ports::SprzedazMieszana::obliczUdzial(*obliczenia);
    udzial = ports::SprzedazMieszana::nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem(*obliczenia);
  } catch (const std::exception& e) {
    platform::Niepowodzenie("Nie można obliczyć udział sprzedaży opodatkowanej w sprzedaży ogółem za rok " +
                            std::to_string(zaRok) + ": " + e.what());
    return;
  }
  if (!platform::Pytanie("Na podstawie poprzedniego roku został wyliczony udział sprzedaży opodatkowanej w "
                         "sprzedaży ogółem " +
                         platform::StrTrim(udzial) + "%\r\n\r\nCzy chcesz go zastosować?")) {
    return;
  }
  // The share and the choice it was computed with change together, and only after the user agrees.
  // They are on the page alone until zapisz stores them.
  oWspSpVat->UstawDana(udzial);
  oPominPozostalaSprzedaz->UstawDana(tylkoTowaryIUslugi);
}

namespace {

// These names let the page's handlers be called through the class registry; zmianaTypu stays
// registered although its body is empty.
const platform::ClassRegistrar kRejestracja{
    KlasaStrony<OpcjeUdzialuSprzedazyOpodatkowanej>("OpcjeUdzialuSprzedazyOpodatkowanej")
        .method("zmianaSprzedazyZwolnionej", &OpcjeUdzialuSprzedazyOpodatkowanej::zmianaSprzedazyZwolnionej)
        .method("oblicz", &OpcjeUdzialuSprzedazyOpodatkowanej::oblicz)
        .method("zmianaTypu", &OpcjeUdzialuSprzedazyOpodatkowanej::zmianaTypu)};

}  // namespace

}  // namespace ksiegi
