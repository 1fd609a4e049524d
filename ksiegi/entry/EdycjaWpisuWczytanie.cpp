// Loading a document into the entry form, the change test against the stored row, and a loaded row
// turned into a new copy.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/HostContext.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::host;
using platform::Value;
namespace k = kolumny::WPISY;
using FK = podstawy::FunkcjeKsiegowe;

// Fills the entry form from a stored row or as a new document, and turns a loaded row into a copy.
// WypelnijPola() branches on Rekord: a nonzero row goes through wczytajWiersz(), which remembers
// stored values, runs the form's rules and puts the values back; zero goes through nowyWpis(),
// which may clear the form first. Cloning uses the loading path and then replaces the identity.
// The switches for preview and posted documents steer the table used for notes and the change
// test.
std::string EdycjaWpisu::tabelaNotatek() const {
  return lEdycjaZaksiegowanegoDokumentu || lPodglad ? "DZIENNIK" : "WPISY";
}

// Rekord decides which arguments count: zachowajDate and nowyUID matter only for a new document,
// pokazZalacznik only for a loaded one. The title comes last because it shows the number held by
// the form after filling.
void EdycjaWpisu::WypelnijPola(bool zachowajDate, bool pokazZalacznik, bool nowyUID) {
  organizujPrzyciski();
  if (Rekord != 0) {
    wczytajWiersz(pokazZalacznik);
  } else {
    // A filled contractor means the form holds the previous document (or a caller's) and is reset.
    nowyWpis(zachowajDate, nowyUID, !platform::AllTrim(kontrahent()).empty());
  }
  ustawTytul();
}

// A window kept for the next entry holds the document just saved: reset whatever its contractor.
void EdycjaWpisu::przygotujKolejny() {
  organizujPrzyciski();
  nowyWpis(false, true, true);
  ustawTytul();
}

void EdycjaWpisu::nowyWpis(bool zachowajDate, bool nowyUID, bool wyczysc) {
  lDotyczyOkresuZamknietego = false;
  lDotyczyOkresuZawieszonego = false;
  // An existing UID survives only when no new one is asked for. The sync state belongs to the UID,
  // so it is reset together with it.
  if (nowyUID || cUID.empty()) {
    cUID = FK::newUID();
    nUID_SYNC = 0;
  }
  // Must follow the UID step, because the attachment identifier of an unsaved document is built
  // from cUID.
  zalacznikiNowegoDokumentu();
  if (wyczysc) wyczyscFormularz(zachowajDate);
  WlaczeniePol();
  zmianaTypuTransakcji();
  const Date dzis = Date::today();
  // With today 10 March 2025 and February 2025 as the accounting period, the four dates and the
  // VAT date become 28 February 2025. Within the current period the dates already in the form are
  // left alone.
  if (host().MiesiacKsiegowy != dzis.month() || rokKsiegowy() != dzis.year()) {
    // A document entered for another period starts on its last day.
    const Date ostatni = platform::OstatniDzienMiesiaca(rokKsiegowy(), host().MiesiacKsiegowy);
    for (int n : {PoleWpisu::DataDokumentu, PoleWpisu::DataKsiegowania, PoleWpisu::DataZdarzenia,
                  PoleWpisu::TerminPlatnosci}) {
      Pole[n]->UstawDana(ostatni);
    }
    oUstawieniaVat->ustawDana(ostatni);
  }
  poprawnoscDaty();
}

void EdycjaWpisu::ustawTytul() {
  // The plain title is captured once, so repeated calls build the bracketed number onto it and not
  // onto an already extended title. A missing number counts as 0 and shows no brackets.
  if (!cTitle) cTitle = title();
  if (podstawy::Ewidencje::EwidencjeAktywne) {
    const int numer = numerEwidencji.value_or(0);
    setTitle(numer == 0 ? *cTitle : *cTitle + " [" + podstawy::Ewidencje::PelenNumer(numer) + "]");
  }
}

// Does not move to Rekord itself: the selected work area must already stand on the row, as
// wypelnijDoKlonowania() arranges. The steps follow a fixed pattern of remember, apply rules,
// restore; a new rule call placed after a restore can overwrite stored values.
void EdycjaWpisu::wczytajWiersz(bool pokazZalacznikFlag) {
  FK::migracjaWpisu();
  // The row's own year (a register work table's booking year, a year table's year): the form starts in
  // the accounting year, and a document of another year opened in its year keeps it.
  rokWiersza_ = FK::rokWiersza();
  nRok = rokWiersza_;
  wypelnijPowiazane();
  // The row as loaded: the type's rules, the enabling and the sums below rebuild some of these fields,
  // and the stored values come back after them.
  struct Kurs {
    Value kurs;
    std::string tabela;
    Date dataTabeli;
  };
  const auto zapamietaj = [](const platform::POLEKURSU& p) {
    return Kurs{p.PobierzDana(), p.tabela, p.dataTabeli};
  };
  const auto przywroc = [](platform::POLEKURSU& p, const Kurs& z) {
    p.UstawDana(z.kurs);
    p.tabela = z.tabela;
    p.dataTabeli = z.dataTabeli;
  };
  const Kurs kurs = zapamietaj(*oKurs);
  const Kurs kursVat = zapamietaj(*oKursVAT);
  const Value razemWiersza = Pole[PoleWpisu::Razem]->PobierzDana();
  const Value zdrowotne = Pole[PoleWpisu::Zdrowotne]->PobierzDana();
  const Decimal doZaplatyWiersza = doZaplaty();
  const Value zaplacono = Pole[PoleWpisu::Zaplacono]->PobierzDana();
  cDorvRef = numerDorv();
  dDorvDataFaktury = dataDokumentu();
  cNumerDokumentu = numerDokumentu();
  zalacznikiPod_ = identyfikatorDokumentu();
  // Both identifiers start equal, which tells przywrocZalacznikiNiezapisane() that there is
  // nothing to move back.
  zalacznikiZapisanePod_ = zalacznikiPod_;
  // ZapiszZmiany() puts this amount back when the user declines to change the payment.
  zapisanaKwotaZaplaty_ = zaplacono.toNumber();

  oKonto = DaneKonta::wczytaj(konto(), rokKsiegowy());
  if (!cDorvRef.empty()) {
    Pole[PoleWpisu::NumerDorv]->disable();
    if (Pole.has(PoleWpisu::TypDorv)) Pole[PoleWpisu::TypDorv]->disable();
  }
  pokazWierszeKursow();
  // The own-amount tick is derived from the stored amount being nonzero. ZmianaZdrowotne() then
  // acts on the tick, and the amount is written again afterwards so that the stored figure stands.
  Pole[PoleWpisu::WlasnaKwotaZdrowotnej]->UstawDana(!zdrowotne.toNumber().isZero());
  ZmianaZdrowotne();
  Pole[PoleWpisu::Zdrowotne]->UstawDana(zdrowotne);
  zmianaTypuTransakcji();
  // The type's currency rules empty a home-currency document's rates: the row's stay as stored.
  przywroc(*oKurs, kurs);
  przywroc(*oKursVAT, kursVat);
  nDoZaplatyWPU = doZaplatyWiersza;
  Pole[PoleWpisu::Zaplacono]->UstawDana(zaplacono);

  const Value rozliczenie = Pole[PoleWpisu::RodzajRozrachunku]->PobierzDana();
  WlaczeniePol();
  PoleStawekVAT->Sumuj();
  PoleKolumn->Sumuj();
  // The enabling may have rebuilt the settlement list and the sums: the stored values come back.
  Pole[PoleWpisu::RodzajRozrachunku]->UstawDana(rozliczenie);
  Pole[PoleWpisu::Razem]->UstawDana(razemWiersza);
  Pole[PoleWpisu::DoZaplaty]->UstawDana(doZaplatyWiersza);
  Pole[PoleWpisu::Zaplacono]->UstawDana(zaplacono);
  const bool rozliczany = rodzajRozliczenia() != 0;
  Pole[PoleWpisu::FormaPlatnosci]->setEnabled(rozliczany);
  Pole[PoleWpisu::TerminPlatnosci]->setEnabled(rozliczany);
  Pole[PoleWpisu::Zaplacono]->setEnabled(rozliczany);
  Pole[PoleWpisu::RozliczCalosc]->setEnabled(rozliczany);
  // A settled document stored with a zero payable gets the computed value.
  if (rozliczany && doZaplatyWiersza.isZero()) Pole[PoleWpisu::DoZaplaty]->UstawDana(wartoscRozrachunku());
  // Three cases: an unsettled document keeps its stored payable in a disabled field; a settled one
  // with a changeable value keeps it in an open field; a settled one with a fixed value shows the
  // computed amount, so a stored 90 against a computed 100 becomes 100.
  if (!rozliczany) {
    Pole[PoleWpisu::DoZaplaty]->disable();
  } else if (moznaZmienicWartoscRozrachunku()) {
    Pole[PoleWpisu::DoZaplaty]->enable();
  } else {
    Pole[PoleWpisu::DoZaplaty]->disable();
    Pole[PoleWpisu::DoZaplaty]->UstawDana(wartoscRozrachunku());
  }
  // The tick is derived, not read: 123.00 paid of 123.00 sets it, 100.00 of 123.00 does not.
  Pole[PoleWpisu::RozliczCalosc]->UstawDana(rozliczany && doZaplaty() == zaplacono.toNumber());
  ZmianaOstrzezeniaKasowegoPIT();
  // The state at loading is remembered because ZapiszZmiany() asks its question if either this or
  // the current state is true. Moving the date out of a closed period therefore does not skip the
  // question.
  lDotyczyOkresuZamknietego = dotyczyOkresuZamknietego();
  lDotyczyOkresuZawieszonego = dotyczyOkresuZawieszonego();
  if (pokazZalacznikFlag) {
    try {
      pokazZalacznik();
    } catch (...) {  // the window opens without the attachment
    }
    organizujPrzyciski();
  }
}

void EdycjaWpisu::wyczyscFormularz(bool zachowajDate) {
  Pole[PoleWpisu::Kontrahent]->UstawDana("");
  Pole[PoleWpisu::Konto]->UstawDana(0);
  oKonto = DaneKonta();
  Pole[PoleWpisu::NumerDokumentu]->UstawDana("");
  Pole[PoleWpisu::NumerDorv]->UstawDana("");
  if (Pole.has(PoleWpisu::TypDorv)) Pole[PoleWpisu::TypDorv]->UstawDana(std::string());
  if (!zachowajDate) Pole[PoleWpisu::DataDokumentu]->UstawDana(Date::today());
  // Read after the optional reset, so it is today or the kept document date; the other dates
  // derive from it.
  const Date dzien = dataDokumentu();
  Pole[PoleWpisu::Ksiega]->UstawDana(0);
  // The day is capped to the month's length in the accounting year: 29 February 2024 with
  // accounting year 2023 gives 28 February 2023.
  const int ostatni = platform::OstatniDzienMiesiaca(host().RokKsiegowy, dzien.month()).day();
  const Date wRoku = Date::fromYmd(host().RokKsiegowy, dzien.month(), std::min(dzien.day(), ostatni));
  Pole[PoleWpisu::DataKsiegowania]->UstawDana(wRoku);
  Pole[PoleWpisu::DataZdarzenia]->UstawDana(wRoku);
  Pole[PoleWpisu::UdzialKosztow]->UstawDana(100);
  Pole[PoleWpisu::Opis]->UstawDana("");
  Pole[PoleWpisu::Uwagi]->UstawDana("");
  oWaluta->UstawDana("");
  for (platform::POLEKURSU* kurs : {oKurs, oKursVAT}) {
    kurs->UstawDana(Decimal());
    kurs->tabela.clear();
    kurs->dataTabeli = Date();
  }
  Pole[PoleWpisu::Rejestr]->UstawDana(0);
  oUstawieniaVat->ustawDana(dzien);
  PoleStawekVAT->OkresPrzejsciowy = true;
  PoleStawekVAT->UtworzStawkiVAT();
  platform::KontekstZbioru keep;
  PoleKolumn->UtworzKolumny(rokKsiegowy());
  for (auto* pole : {PoleStawekVAT, PoleKolumn}) {
    pole->wyczysc();
    pole->WpiszKwoty({});
  }
  Pole[PoleWpisu::Razem]->UstawDana(0);
  Pole[PoleWpisu::Korekta]->UstawDana(false);
  if (Pole.has(PoleWpisu::KasowyPIT)) Pole[PoleWpisu::KasowyPIT]->UstawDana(true);
  Pole[PoleWpisu::NieZdrowotne]->UstawDana(false);
  Pole[PoleWpisu::WlasnaKwotaZdrowotnej]->UstawDana(false);
  Pole[PoleWpisu::Zdrowotne]->UstawDana(Decimal());
  ZmianaZdrowotne();
  Pole[PoleWpisu::TypTransakcji]->UstawDana(0);
  Pole[PoleWpisu::OznaczenieVat]->UstawDana("");
  Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).wyczysc();
  // Writing the type does not apply its rules, so they are run here for type 0.
  zmianaTypuTransakcji();
  cNipKod.clear();
  cNipNumer.clear();
  Pole[PoleWpisu::Nip]->UstawDana("");
  Pole[PoleWpisu::NazwaKontrahenta]->UstawDana("");
  Pole[PoleWpisu::AdresKontrahenta]->UstawDana("");
  oUstawieniaVat->oNazwaUslugi->UstawDana("");
  oUstawieniaVat->ustawDateDoZlegoDlugu(Date());
  oUstawieniaVat->oOdliczenieVAT->UstawDana(100);
  nMaxOdl = Decimal();
  oUstawieniaVat->oNieZaliczajDoKup->UstawDana(false);
  Pole[PoleWpisu::Notatki]->UstawDana("");
  Pole[PoleWpisu::OpisKDBR]->UstawDana("");
  oUstawieniaVat->oUwzgledniajWSprzedazyOgolem->UstawDana(true);
  Pole[PoleWpisu::RodzajRozrachunku]->UstawDana(0);
  Pole[PoleWpisu::FormaPlatnosci]->UstawDana("");
  Pole[PoleWpisu::TerminPlatnosci]->UstawDana(dzien);
  Pole[PoleWpisu::DoZaplaty]->UstawDana(Decimal());
  // With the settlement kind at 0 the payment fields are closed by hand, since zmianaRozliczenia()
  // is not called from here.
  Pole[PoleWpisu::DoZaplaty]->disable();
  nDoZaplatyWPU.reset();
  Pole[PoleWpisu::Zaplacono]->UstawDana(Decimal());
  Pole[PoleWpisu::Zaplacono]->disable();
  Pole[PoleWpisu::RozliczCalosc]->UstawDana(false);
  Pole[PoleWpisu::RozliczCalosc]->disable();
  Pole[PoleWpisu::PoOdliczeniach]->UstawDana(false);
}

// A preview never counts as changed, and a document without a row uses the base window's test. If
// the row cannot be reached the answer is true, so an unverifiable form is treated as changed. The
// test leaves WorkSpace selected.
bool EdycjaWpisu::SaZmiany() {
  if (lPodglad) return false;
  if (Rekord <= 0) return OknoEdycji::SaZmiany();
  platform::Wybierz(WorkSpace);
  if (platform::RecNo() != Rekord && !platform::GoTo(Rekord)) return true;
  return powiazaneZmienione() || !wpisPowtorzony().empty();
}

EdycjaWpisu& EdycjaWpisu::UaktualnijPolaDlaKlonowania() {
  lDotyczyOkresuZamknietego = false;
  lDotyczyOkresuZawieszonego = false;
  // A payment is copied only when it settled the whole: 100 paid of 100 stays, while 40 paid of
  // 100 becomes 0 in the copy.
  if (!Pole[PoleWpisu::RozliczCalosc]->PobierzDana().toLogical())
    Pole[PoleWpisu::Zaplacono]->UstawDana(Decimal());
  cUID = FK::newUID();
  nUID_SYNC = 0;
  zalacznikiNowegoDokumentu();
  cDorvRef.clear();
  dDorvData = Date();
  // A copy is another document: it does not keep the e-invoice system's number of its source.
  Pole[PoleWpisu::NumerDorv]->UstawDana("");
  jakoNowy();
  return *this;
}

void EdycjaWpisu::wypelnijDoKlonowania(int obszar, long long rekord) {
  platform::KontekstZbioru zrodlo;
  platform::Wybierz(obszar);
  // A row that cannot be reached leaves the form untouched, and the caller gets no sign of it.
  if (!platform::GoTo(rekord)) return;
  Rekord = rekord;
  // Raised for the load only, so that notes are looked up under "DZIENNIK"; it is lowered before
  // the copy is prepared, which makes the copy an unposted document.
  lEdycjaZaksiegowanegoDokumentu = true;
  WypelnijPola(false, false, false);
  lEdycjaZaksiegowanegoDokumentu = false;
  UaktualnijPolaDlaKlonowania();
}

}  // namespace ksiegi
