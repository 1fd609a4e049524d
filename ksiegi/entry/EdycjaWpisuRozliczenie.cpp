// The entry editor's settlement and currency setters: the amount to pay given or typed, the paid amount
// and its settle-whole box, the sub-register, the settlement-only mode, the currency and its two rates,
// the amount to pay of a foreign-currency document turned into the document's amounts, and the amount
// the book columns take.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/vat/PozycjaStawkiVATBezOdliczen.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/Expression.h"
#include "platform/services/Diagnostyka.h"
#include "platform/ui/POLEKONTAKSIEGOWEGO.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLEWALUTY.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;
using podstawy::FunkcjeMagazynu;

namespace {

bool wWalucieObcej(int typ) { return FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typ)); }

Decimal stawkaVat(int kod, const Date& data) {
  return podstawy::StawkiVAT::wartoscVAT(kod, podstawy::ArgumentyStawek::dnia(data));
}

// The net part of a gross amount at the rate of that code on that day, in grosze: the VAT taken once
// from the gross, as the stock functions' split at the places of prices rounded again may be a grosz off.
Decimal nettoZBrutto(const Decimal& brutto, int kod, const Date& data) {
  return brutto - podstawy::StawkiVAT::vatZBrutto(brutto, kod, podstawy::ArgumentyStawek::dnia(data));
}

// The rows that put one amount at one rate code and empty every other line: the amount to pay converted
// is the document's only one.
std::vector<WierszKwot> jedynaKwota(int kod, const Decimal& netto, const Decimal& vat) {
  std::vector<WierszKwot> wiersze;
  for (int k : {22, 12, 7, 3, 81, 82, 83, 84, 0, -1, PozycjaStawkiVATBezOdliczen::kKod, -2}) {
    wiersze.push_back(k == kod ? WierszKwot{k, netto, vat} : WierszKwot{k, {}, {}});
  }
  return wiersze;
}

// The VAT in a one-stop-shop gross: its line of code 22 is at the first rate of the contractor's country
// on the VAT-rate field's date, not at the domestic 23 %.
Decimal vatOssZBrutto(const Decimal& brutto, const PoleZlozone& pole) {
  const std::vector<Decimal> stawki = podstawy::StawkiVAT::DlaKraju(pole.bKraj ? pole.bKraj() : std::string(),
                                                                    pole.bData ? pole.bData() : Date());
  if (stawki.empty()) return {};
  const Decimal r = stawki.front() / Decimal(100);
  return platform::Zaokraglij(brutto * r / (Decimal(1) + r), 2);
}

}  // namespace

void EdycjaWpisu::ustawDoZaplaty(const Decimal& kwota, std::optional<bool> zmiana) {
  Pole[PoleWpisu::DoZaplaty]->UstawDana(kwota);
  nDoZaplatyWPU = kwota;
  if (zmiana.value_or(true)) zmianaDoZaplaty();
}

void EdycjaWpisu::ustawWartoscRozrachunku(const Decimal& kwota) {
  nWartoscRozrachunku = kwota;
  nDoZaplatyWPU = kwota;
}

void EdycjaWpisu::ustawZaplacono(const Decimal& kwota) {
  Pole[PoleWpisu::Zaplacono]->UstawDana(kwota);
  Pole[PoleWpisu::RozliczCalosc]->UstawDana(!kwota.isZero() && kwota == doZaplaty());
  zmianaRozliczCalosc();
}

void EdycjaWpisu::zmianaDoZaplaty() {
  nDoZaplatyWPU = doZaplaty();
  przeliczKwoteWWalucie();
  autoDoZaplatyWPU();
}

// What was paid is the user's to type: the settle-whole box and the amount to pay do not follow it.
EdycjaWpisu& EdycjaWpisu::zmianaZaplacono() { return *this; }

void EdycjaWpisu::zmianaRozliczCalosc() {
  if (Pole[PoleWpisu::RozliczCalosc]->PobierzDana().toLogical()) {
    Pole[PoleWpisu::Zaplacono]->disable();
    Pole[PoleWpisu::Zaplacono]->UstawDana(Pole[PoleWpisu::DoZaplaty]->PobierzDana());
  } else {
    Pole[PoleWpisu::Zaplacono]->enable();
    // A paid amount typed by hand stays; only the one the box put there goes.
    if (Pole[PoleWpisu::Zaplacono]->PobierzDana().toNumber() == doZaplaty())
      Pole[PoleWpisu::Zaplacono]->UstawDana(Decimal());
  }
}

void EdycjaWpisu::ustawNumerEwidencji(int numer) {
  numerEwidencji = numer;
  if (!cTitle) cTitle = title();
  if (podstawy::Ewidencje::CzyBrakEwidencji(numer)) {
    setTitle(*cTitle);
  } else {
    setTitle(*cTitle + " [" + podstawy::Ewidencje::PelenNumer(numer) + "]");
  }
}

void EdycjaWpisu::tylkoRozliczenie() {
  tylkoRozliczenie_ = true;
  moznaZmienicRodzajRejestru = false;
  moznaZmienicKolumnePKPiR = false;
  Pole.get<platform::POLEREJESTRU>(PoleWpisu::Rejestr).odswiez();
  auto& konto = Pole.get<platform::POLEKONTAKSIEGOWEGO>(PoleWpisu::Konto);
  konto.filtr = "KSIEGA==0.AND.REJESTR==0";
  konto.sprawdzFiltr = [this, &konto](const Value& kod) -> std::string {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {rokKsiegowy(), kod}) &&
        platform::Expression::compile(konto.filtr).test()) {
      return "";
    }
    return "Konta " + kod.toText() +
           " nie można wybrać: rozrachunek wprowadza się na konto spoza księgi i rejestrów VAT.";
  };
  const std::string numer = platform::AllTrim(numerDokumentu());
  setTitle(numer.empty() ? std::string("Wprowadzanie rozrachunku")
                         : "Wprowadzanie rozrachunku do dokumentu " + numer);
}

void EdycjaWpisu::ustawKasowy(std::optional<bool> kasowy) {
  if (!Pole.has(PoleWpisu::KasowyPIT)) return;
  Pole[PoleWpisu::KasowyPIT]->UstawDana(kasowy.value_or(true));
  ZmianaOstrzezeniaKasowegoPIT();
}

void EdycjaWpisu::ustawWalute(const std::string& kod, std::optional<bool> zmiana) {
  podstawy::Waluta::musiIstniec(kod);
  oWaluta->UstawDana(kod);
  // The rates are the caller's (ustawKurs, ustawKursVAT) or the currency field's: the handler that
  // follows here only shows or empties them.
  (void)zmiana;
  zmianaWaluty();
}

void EdycjaWpisu::ustawKurs(const Decimal& kurs, const std::optional<std::string>& tabela,
                            const std::optional<Date>& data) {
  if (!podstawy::Waluta::obca(platform::AllTrim(waluta()))) return;
  oKurs->UstawDana(kurs);
  if (tabela && !platform::AllTrim(*tabela).empty()) oKurs->tabela = *tabela;
  if (data && !data->isEmpty()) oKurs->dataTabeli = *data;
}

void EdycjaWpisu::ustawKursVAT(const Decimal& kurs, const std::optional<std::string>& tabela,
                               const std::optional<Date>& data) {
  if (!podstawy::Waluta::obca(platform::AllTrim(waluta()))) return;
  oKursVAT->UstawDana(kurs);
  if (tabela && !platform::AllTrim(*tabela).empty()) oKursVAT->tabela = *tabela;
  if (data && !data->isEmpty()) oKursVAT->dataTabeli = *data;
  pokazWierszeKursow();
}

void EdycjaWpisu::przeliczKwoteWWalucie() {
  const int typ = typTransakcji();
  const std::string kod = platform::AllTrim(waluta());
  if (!oWaluta->isEnabled() || lPodglad) return;
  if (!Pole[PoleWpisu::DoZaplaty]->isEnabled()) {
    if (wWalucieObcej(typ)) Sumuj();
    return;
  }
  if (podstawy::Waluta::krajowa(kod)) return;
  const Decimal doZaplatyWWalucie = doZaplaty();
  // Nothing to pay given yet: the amounts typed so far stay.
  if (doZaplatyWWalucie.isZero()) return;
  if (wWalucieObcej(typ)) {
    if (PoleStawekVAT->isEnabled()) {
      const Decimal vat = vatOssZBrutto(doZaplatyWWalucie, *PoleStawekVAT);
      PoleStawekVAT->WpiszKwoty(jedynaKwota(22, doZaplatyWWalucie - vat, vat));
      Sumuj();
    }
    return;
  }
  if (PoleStawekVAT->isEnabled()) {
    const Decimal kwota =
        platform::Zaokraglij(podstawy::Kursy::przelicz(doZaplatyWWalucie, kursVAT(), kod), 2);
    std::optional<int> kodStawki;
    bool brutto = false;
    std::string nazwa;
    UstalMiejsceKwotyPrzeliczonejZWaluty(kodStawki, brutto, nazwa);
    const int stawka = kodStawki.value_or(22);
    const Decimal netto = brutto ? nettoZBrutto(kwota, stawka, dataDokumentu()) : kwota;
    const Decimal vat =
        brutto ? kwota - netto : platform::Zaokraglij(kwota * stawkaVat(stawka, dataDokumentu()), 2);
    PoleStawekVAT->WpiszKwoty(jedynaKwota(stawka, netto, vat));
  } else {
    Pole[PoleWpisu::Razem]->UstawDana(
        platform::Zaokraglij(podstawy::Kursy::przelicz(doZaplatyWWalucie, kurs(), kod), 2));
  }
  Sumuj();
}

Decimal EdycjaWpisu::razemDoPKPiR() const {
  const int rejestr = rodzajRejestru();
  const bool obca = wWalucieObcej(typTransakcji());
  const std::string kod = platform::AllTrim(waluta());
  if (kurs() != kursVAT()) {
    if (platform::Diagnostyka::wlaczona && kursVAT().isZero()) {
      platform::Diagnostyka::trace("EdycjaWpisu:razemDoPKPiR bez kursu VAT");
    }
    Decimal kwota = doZaplaty();
    if (PoleStawekVAT->isEnabled() && rejestr != 0) {
      kwota = PoleStawekVAT->PobierzNetto();
      if (!obca) kwota = platform::Zaokraglij(podstawy::Kursy::przeliczOdwrotnie(kwota, kursVAT(), kod), 2);
    }
    return platform::Zaokraglij(podstawy::Kursy::przelicz(kwota, kurs(), kod), 2);
  }
  if (rejestr != 0) {
    const Decimal netto = PoleStawekVAT->PobierzNetto();
    return obca ? platform::Zaokraglij(podstawy::Kursy::przelicz(netto, kurs(), kod), 2) : netto;
  }
  return razem();
}

}  // namespace ksiegi
