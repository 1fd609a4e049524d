// What other parts of the suite put into an open entry editor: a stock or sales document, the VAT
// document mark, the additional VAT marks and the partner's PESEL, and the un-post button of a preview.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/ports/PlanDziennika.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::host;

namespace {
// Symbols are three characters wide, short ones padded with a space. That lets "FA " match its own
// entry and not the end of "KFA".
bool w(const std::string& lista, const std::string& symbol) {
  return lista.find(symbol) != std::string::npos;
}
}  // namespace

// Puts a stock or sales document into the form without saving it. WypelnijPola comes first,
// because it fills the fields that the rest then sets. Several values go into members as well as
// fields, so that a later ZmianaKonta prefers them to the account's and the contractor's.
EdycjaWpisu& EdycjaWpisu::dokumentMagazynowy(const DokumentMagazynowy& d) {
  WypelnijPola(false, true, false);
  cSymbol = d.symbol;
  const std::string& s = d.symbol;
  std::string tytul;
  if (w("FA |KFA|FZ |KFZ|FW |KFW|FP |KFP", s)) {
    tytul = "Księgowanie faktury " + platform::AllTrim(d.numerFaktury);
  } else if (w("RA |KRA", s)) {
    tytul = "Księgowanie rachunku " + platform::AllTrim(d.numerFaktury);
  } else if (w("PA |KPA", s)) {
    tytul = "Księgowanie paragonu " + platform::AllTrim(d.numerFaktury);
  } else {
    // Other documents are titled with their own number, not the invoice number.
    tytul = "Księgowanie dokumentu " + platform::AllTrim(d.numer);
  }
  setTitle(tytul);
  bNaKoniec_ = d.naKoniec;
  if (!w("PZ |KPZ|RR |KRR", s)) PoleStawekVAT->Disable();
  // The VAT date is the delivery date, or the document's date when there is no delivery date.
  const Date dVat = d.dataDostawy.isEmpty() ? d.data : d.dataDostawy;
  dDataDokumentu = d.data;
  dDataFaktury = d.dataFaktury;
  lFaktura = d.faktura;
  nWartoscZaplaty = d.zaplacono;
  cFormaZaplaty = d.formaPlatnosci;
  dTerminZaplaty = d.terminPlatnosci;
  nTypTransakcji = d.typTransakcji;
  Pole[PoleWpisu::Kontrahent]->UstawDana(d.kontrahent);
  // Runs before the payment form and term are written below, so the document's own terms stand
  // whatever the contractor's data brought in.
  zmianaDanychKontrahenta();
  Pole[PoleWpisu::NumerDokumentu]->UstawDana(d.numerFaktury);
  if (!d.edytowalny) {
    Pole[PoleWpisu::Kontrahent]->disable();
    Pole[PoleWpisu::NumerDokumentu]->disable();
  }
  Pole[PoleWpisu::DataDokumentu]->UstawDana(d.dataFaktury);
  oUstawieniaVat->ustawDana(dVat);
  Pole[PoleWpisu::FormaPlatnosci]->UstawDana(d.formaPlatnosci);
  Pole[PoleWpisu::TerminPlatnosci]->UstawDana(d.terminPlatnosci);
  // For a foreign currency zmianaWaluty runs before the rates are set, so the document's rate is
  // the last one written. Both rate fields get the same rate, table and table date.
  if (podstawy::Waluta::obca(d.waluta)) {
    oWaluta->UstawDana(d.waluta);
    zmianaWaluty();
    for (platform::POLEKURSU* kurs : {oKurs, oKursVAT}) {
      kurs->UstawDana(d.kurs);
      kurs->tabela = d.tabela;
      kurs->dataTabeli = d.dataTabeli;
    }
    if (d.doZaplaty) Pole[PoleWpisu::DoZaplaty]->UstawDana(*d.doZaplaty);
    nDoZaplatyWPU = d.doZaplaty;
  } else {
    oWaluta->UstawDana(d.waluta);
  }
  const auto& firma = host().oFirma;
  auto& ksiegowanie = Pole.get<platform::POLEDATY>(PoleWpisu::DataKsiegowania);
  // For these symbols both dates are the document's. For the rest, two separate company settings
  // may each put the invoice date in its place: with the first one on, a document of 2 March
  // invoiced on 28 February is booked on 28 February. Without company data the document's date is
  // used.
  if (w("PZ |KPZ|RR |KRR|FW |KFW", s)) {
    ksiegowanie.UstawDana(d.data);
    Pole[PoleWpisu::DataZdarzenia]->UstawDana(d.data);
  } else {
    const Date zrodlo =
        firma && firma->ksiegowanieSprzedazyDataKsiegowaniaWgDatyWystFaktury ? d.dataFaktury : d.data;
    // The year can be edited only when the source date falls outside the booking year; an empty
    // date keeps it closed.
    if (ksiegowanie.Pole.has(PoleWpisu::RokDaty))
      ksiegowanie.Pole[PoleWpisu::RokDaty]->setEnabled(!zrodlo.isEmpty() && zrodlo.year() != rokKsiegowy());
    ksiegowanie.UstawDana(zrodlo);
    Pole[PoleWpisu::DataZdarzenia]->UstawDana(
        firma && firma->ksiegowanieSprzedazyDataZdarzeniaWgDatyWystFaktury ? d.dataFaktury : d.data);
  }
  ustawKorekta(w("KWZ|KPZ|KFA|KRR|KFW|KFZ", s));
  try {
    pokazZalacznik();
  } catch (...) {  // the document is taken without its attachment
  }
  return *this;
}

// Clears the full-settlement mark first, then sets it only when the paid amount equals a non-zero
// amount due. Due 100 and paid 100 sets it; due 0 and paid 0 does not.
EdycjaWpisu& EdycjaWpisu::UaktualnijInformacjeORozliczeniuCalosciDlaDokumentuMagazynowego() {
  Pole[PoleWpisu::RozliczCalosc]->UstawDana(false);
  if (dTerminZaplaty && !dTerminZaplaty->isEmpty())
    Pole[PoleWpisu::TerminPlatnosci]->UstawDana(*dTerminZaplaty);
  if (nWartoscZaplaty) {
    Pole[PoleWpisu::Zaplacono]->UstawDana(*nWartoscZaplaty);
    Pole[PoleWpisu::RozliczCalosc]->UstawDana(!doZaplaty().isZero() && *nWartoscZaplaty == doZaplaty());
  }
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawKorekta(bool korekta) {
  Pole[PoleWpisu::Korekta]->UstawDana(korekta);
  return *this;
}

// Offered only for status 1, and the result tells whether the button was added. The editor closes
// only when the un-posting succeeds; otherwise it stays open on the same document.
bool EdycjaWpisu::dodajMozliwoscOdksiegowania() {
  if (status() != 1) return false;
  auto& przycisk = dodajMalyPrzycisk(10, "Odksięguj dokument");
  przycisk.activate = [this] {
    if (ports::PlanDziennika::odKsieguj(WorkSpace, std::nullopt)) destroy();
  };
  return true;
}

// Only remembers the mark. ZmianaKonta writes it to the field, where even an empty one outranks
// the account's.
bool EdycjaWpisu::ustawOznaczenieDokumentuVat(const std::string& oznaczenie) {
  cOznaczenieDokumentuVat = oznaczenie;
  return false;
}

// The value is kept because ZmianaKsiegi passes it on again after each rebuild of the columns.
bool EdycjaWpisu::ustawPESEL(const std::string& pesel) {
  cPESEL = pesel;
  // A book field already built for the column writes the partner it holds, so it takes this one too.
  if (PoleKolumn && !platform::AllTrim(cPESEL).empty()) PoleKolumn->cPESEL = cPESEL;
  return true;
}

// Both arguments are stored before the enabled check, so with a disabled button they still take
// effect in the next ZmianaKonta. A missing zKonta means that the account's marks are included.
bool EdycjaWpisu::ustawOznaczeniaDodatkoweVat(std::optional<std::vector<std::string>> oznaczenia,
                                              std::optional<bool> zKonta) {
  aOznaczeniaDodatkoweVAT = std::move(oznaczenia);
  lOznaczeniaDodatkoweVATZKonta = zKonta.value_or(true);
  auto& przycisk = Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe);
  if (!przycisk.isEnabled()) return false;
  przycisk.wyczysc();
  if (lOznaczeniaDodatkoweVATZKonta) {
    for (const auto& z : oKonto.aOznaczenia) przycisk.ustawDana(z, true);
  }
  if (aOznaczeniaDodatkoweVAT) {
    for (const auto& z : *aOznaczeniaDodatkoweVAT) przycisk.ustawDana(z, true);
  }
  // Clearing the marks also removed TP, so the contractor's relation is looked up again.
  if (podstawy::Kontrahent::powiazany(platform::RTrim(kontrahent())))
    przycisk.ustawDana(kolumny::WPISY::TP, true);
  return false;
}

// May be called more than once: konczy is read before the base class closes the window, so the
// attachments are restored and the closing block is run on the first call only. The other year's
// table is closed while the editor still owns its work area.
void EdycjaWpisu::destroy() {
  const bool konczy = !isDestroyed();
  if (konczy) przywrocZalacznikiNiezapisane();
  wrocDoBiezacegoRoku();
  sekcjaDowodu_.reset();
  OknoEdycji::destroy();
  if (konczy && bNaKoniec_) {
    // Moved into a local so that the block runs without depending on the editor's member.
    auto blok = std::move(bNaKoniec_);
    blok();
  }
}

}  // namespace ksiegi
