// What the entry form does when a field changes: the dates that follow a changed date by the user's
// options, the payment fields of a settlement, the rate rows of a currency, the total from the book
// columns.
#include <algorithm>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWALUTY.h"
#include "podstawy/dictionary/FZAPLATY.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::host;
using platform::Value;

// Carries a change in one field over to the fields that depend on it. A settlement change opens or
// empties the payment fields, then leads on to the currency or to the payment form and its term; a
// currency change resets rates and rebuilds rate rows. The three date handlers share
// zaleznosciDat(), which copies the date wherever the user's options name it as the source. Fields
// are written directly and follow-up handlers are called explicitly, so the order of calls decides
// the final values.
void EdycjaWpisu::zmianaRozliczenia() {
  const bool rozliczany = rodzajRozliczenia() != 0;
  for (const PoleWpisu::Numer n : {PoleWpisu::FormaPlatnosci, PoleWpisu::TerminPlatnosci,
                                   PoleWpisu::Zaplacono, PoleWpisu::RozliczCalosc})
    Pole[n]->setEnabled(rozliczany);
  Pole[PoleWpisu::DoZaplaty]->setEnabled(rozliczany && moznaZmienicWartoscRozrachunku());
  if (!rozliczany) {
    Pole[PoleWpisu::FormaPlatnosci]->UstawDana("");
    Pole[PoleWpisu::TerminPlatnosci]->UstawDana(Date());
    Pole[PoleWpisu::Zaplacono]->UstawDana(Decimal());
    Pole[PoleWpisu::RozliczCalosc]->UstawDana(false);
    Pole[PoleWpisu::DoZaplaty]->UstawDana(Decimal());
    nDoZaplatyWPU.reset();
    wylaczWalute();
  } else {
    oWaluta->enable();
    // A form already chosen is kept. An empty one is taken from cFormaZaplaty if that has text,
    // otherwise from the company's setting.
    if (platform::AllTrim(Pole[PoleWpisu::FormaPlatnosci]->PobierzDana().toText()).empty()) {
      if (cFormaZaplaty && !platform::AllTrim(*cFormaZaplaty).empty()) {
        Pole[PoleWpisu::FormaPlatnosci]->UstawDana(*cFormaZaplaty);
      } else if (host().oUstawieniaFirmy) {
        Pole[PoleWpisu::FormaPlatnosci]->UstawDana(
            platform::AllTrim(host().oUstawieniaFirmy->aktualna(platform::ustawienia::KZAPLATA).toText()));
      }
    }
    // Relies on the enabling done above: a typed 80 against a computed 100 stays while the field
    // is open, but becomes 100 when it is closed. A zero is replaced in both cases.
    if (doZaplaty().isZero() || !Pole[PoleWpisu::DoZaplaty]->isEnabled())
      Pole[PoleWpisu::DoZaplaty]->UstawDana(wartoscRozrachunku());
    // Passing false refreshes the term without working out full payment from the form. The
    // document date below is the fallback if the term is still empty.
    zmianaFormyPlatnosci(false);
    if (Pole[PoleWpisu::TerminPlatnosci]->PobierzDana().toDate().isEmpty())
      Pole[PoleWpisu::TerminPlatnosci]->UstawDana(dataDokumentu());
  }
  ZmianaOstrzezeniaKasowegoPIT();
}

// A document outside settlements has no currency of its own, unless amounts already typed are in it:
// clearing it then would read a kept foreign amount as złoty and drop the rates the book amount is
// converted at, so the currency and its rates stay and the field stays open for the user to change.
void EdycjaWpisu::wylaczWalute() {
  const bool obca = !podstawy::Waluta::krajowa(platform::AllTrim(waluta()));
  const bool kwoty = PoleStawekVAT->Wypelnione() || PoleKolumn->Wypelnione() || !razem().isZero();
  if (obca && kwoty) return;
  oWaluta->disable();
  // zmianaWaluty() runs only when a currency was really removed; it then clears the rates and
  // refreshes their rows.
  if (!platform::AllTrim(waluta()).empty()) {
    oWaluta->UstawDana("");
    zmianaWaluty();
  }
}

// When zCaloscia is omitted it follows oblicz: (false) updates the term alone, (true) also reworks
// the full-payment tick, and (true, false) recomputes the term but leaves the tick. A preset
// nWartoscZaplaty is applied in all three.
void EdycjaWpisu::zmianaFormyPlatnosci(bool oblicz, std::optional<bool> zCaloscia) {
  const bool calosc = zCaloscia.value_or(oblicz);
  const std::string forma = platform::AllTrim(Pole[PoleWpisu::FormaPlatnosci]->PobierzDana().toText());
  // A preset term wins only while oblicz is false; otherwise the term is computed from the form.
  // With neither available the term stays as it is.
  if (dTerminZaplaty && !dTerminZaplaty->isEmpty() && !oblicz) {
    Pole[PoleWpisu::TerminPlatnosci]->UstawDana(*dTerminZaplaty);
  } else if (!forma.empty()) {
    Pole[PoleWpisu::TerminPlatnosci]->UstawDana(
        podstawy::FunkcjeRozliczenia::obliczTerminZaplaty(dataDokumentu(), forma));
  }
  bool zaplaconoCalosc = calosc;
  // The preset paid amount replaces the lookup below. The tick needs a nonzero payable: 100 of 100
  // sets it, 0 of 0 does not.
  if (nWartoscZaplaty) {
    Pole[PoleWpisu::Zaplacono]->UstawDana(*nWartoscZaplaty);
    Pole[PoleWpisu::RozliczCalosc]->UstawDana(!doZaplaty().isZero() && *nWartoscZaplaty == doZaplaty());
    zaplaconoCalosc = false;
  }
  if (zaplaconoCalosc) {
    platform::KontekstZbioru q;
    // Stays false for an empty or unknown form, which clears the tick.
    bool wCalosci = false;
    if (!forma.empty() && q.zapytanie("FROM FZAPLATY WHERE NAZWA={1}", {forma})) {
      wCalosci = platform::FieldL(kolumny::FZAPLATY::CALOSC);
    }
    q.zamknij();
    Pole[PoleWpisu::RozliczCalosc]->UstawDana(wCalosci);
    aktualizujRozliczCalosc();
  }
}

void EdycjaWpisu::zmianaWaluty() {
  PoleStawekVAT->UtworzStawkiVAT();  // an OSS document's euro-rate line follows the currency
  const bool obca = !podstawy::Waluta::krajowa(platform::AllTrim(waluta()));
  if (rodzajRozliczenia() != 0) {
    Pole[PoleWpisu::DoZaplaty]->setEnabled(moznaZmienicWartoscRozrachunku());
    aktualizujRozliczCalosc();
  }
  // A home-currency document carries no rates, so the value, table name and table date are emptied
  // together; a leftover table would describe a rate that is gone.
  if (!obca) {
    for (platform::POLEKURSU* kurs : {oKurs, oKursVAT}) {
      kurs->UstawDana(Decimal());
      kurs->tabela.clear();
      kurs->dataTabeli = Date();
    }
  }
  pokazWierszeKursow();
  // A one-stop-shop document's rates are the currency's country's.
  if (podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typTransakcji()))) {
    PoleStawekVAT->UtworzStawkiVAT();
  }
}

void EdycjaWpisu::zmianaDatyDokumentu() { zaleznosciDat(dataDokumentu(), "daty dokumentu"); }

void EdycjaWpisu::zmianaDatyKsiegowania() {
  // The book columns depend on the accounting year, so they are rebuilt before the dependent dates
  // are handled.
  PoleKolumn->UtworzKolumny(rokKsiegowy());
  zaleznosciDat(dataKsiegowania(), "daty księgowania");
}

void EdycjaWpisu::zmianaDatyZdarzeniaGospodarczego() {
  zaleznosciDat(dataZdarzeniaGospodarczego(), "daty zdarzenia gospodarczego");
  // A receipt date or receipt VAT month before the document date is raised to it.
  const Date dokument = dataDokumentu();
  if (!dokument.isEmpty()) {
    if (dataOtrzymania() < dokument) oUstawieniaVat->UstawDateOtrzymania(dokument);
    if (oUstawieniaVat->pobierzDateZaliczeniaDoVatZakupow() < dokument) {
      oUstawieniaVat->UstawDateZaliczeniaDoVatZakupow(dokument);
    }
  }
  zmianaRozliczenia();
}

// The source is matched as text against the option values, so the phrases passed by the three
// handlers must equal the stored option texts exactly. A reworded phrase would match nothing and
// silently stop the dates from following.
void EdycjaWpisu::zaleznosciDat(const Date& data, const std::string& zrodlo) {
  const platform::Opcje domyslne;
  const platform::Opcje& o = host().opcje ? *host().opcje : domyslne;
  if (lEdycjaZaksiegowanegoDokumentu &&
      !o.KsiegowoscWprowadzanieDokumentowEdycjaDokumentuZaksiegowanegoUaktualniajDaty) {
    return;
  }
  if (data.isEmpty()) return;
  // Each date is set without its own handler, so two options naming each other cannot loop.
  if (o.KsiegowoscWprowadzanieDokumentowDataKsiegowaniaWg == zrodlo && data.year() == rokKsiegowy()) {
    Pole[PoleWpisu::DataKsiegowania]->UstawDana(data);
  }
  if (o.KsiegowoscWprowadzanieDokumentowDataZdarzeniaGospodarczegoWg == zrodlo)
    Pole[PoleWpisu::DataZdarzenia]->UstawDana(data);
  // Kind 1 listens to the sale-date option, kinds 2 and above to the receipt-date option, and kind
  // 0 to neither. Both write the same VAT date.
  const int rejestr = rodzajRejestru();
  if ((rejestr == 1 && o.KsiegowoscWprowadzanieDokumentowDataSprzedazyWg == zrodlo) ||
      (rejestr >= 2 && o.KsiegowoscWprowadzanieDokumentowDataWplywuWg == zrodlo)) {
    oUstawieniaVat->ustawDana(data);
  }
}

// Toggles the year part of the booking date, and does nothing if the date field is closed or has
// no such part.
void EdycjaWpisu::zmianaBlokadyRokuKsiegowego() {
  auto& ksiegowanie = Pole.get<platform::POLEDATY>(PoleWpisu::DataKsiegowania);
  if (!ksiegowanie.isEnabled() || !ksiegowanie.Pole.has(PoleWpisu::RokDaty)) return;
  platform::Control& rok = *ksiegowanie.Pole[PoleWpisu::RokDaty];
  if (rok.isEnabled()) {
    rok.disable();
    const Date d = dataKsiegowania();
    // Locking brings the date back into the accounting year with the day capped: 29 February 2024
    // becomes 28 February 2025 when that year is 2025. Unlocking changes no date.
    if (!d.isEmpty() && d.year() != host().RokKsiegowy) {
      const int ostatni = platform::OstatniDzienMiesiaca(host().RokKsiegowy, d.month()).day();
      ksiegowanie.UstawDana(Date::fromYmd(host().RokKsiegowy, d.month(), std::min(d.day(), ostatni)));
    }
  } else {
    rok.enable();
  }
}

void EdycjaWpisu::zmianaOpisuZdarzeniaGospodarczego(const std::string& stary, const std::string& nowy) {
  auto& usluga = *oUstawieniaVat->oNazwaUslugi;
  const std::string biezaca = platform::AllTrim(usluga.PobierzDana().toText());
  // The service name follows the description until the user gives it a text of its own: if it is
  // empty or still equals the old description it takes the new one, otherwise it stays.
  if (usluga.isEnabled() && (biezaca.empty() || biezaca == platform::AllTrim(stary))) usluga.UstawDana(nowy);
}

EdycjaWpisu& EdycjaWpisu::sumujPKPiR(const Decimal& nRazem) {
  if (lPodglad) return *this;
  // The column sum replaces the total only without a VAT register, with a book chosen and with
  // something to add up; otherwise the total stands. The full-payment state is refreshed in both
  // cases.
  if (rodzajRejestru() == 0 && Pole[PoleWpisu::Ksiega]->PobierzDana().toInt() != 0 &&
      PoleKolumn->CzyJestCoSumowac()) {
    Pole[PoleWpisu::Razem]->UstawDana(nRazem);
  }
  aktualizujRozliczCalosc();
  return *this;
}

}  // namespace ksiegi
