// The rules that tie the account, the book column, the VAT register and the e-invoice type of a
// document together: what choosing each of them carries into the other fields.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/stock/FunkcjeDorv.h"

namespace ksiegi {

using platform::Decimal;
using platform::host;
using platform::Value;
namespace kk = kolumny::KONTA;

namespace {

// Splits a comma-separated text into trimmed, upper-case marks. The comma appended to the text
// closes the last item, so nothing has to be flushed after the loop. Blank items are dropped and
// repeats kept: "a1, ,b2" gives {"A1", "B2"}, and an empty text gives an empty list.
std::vector<std::string> znaki(const std::string& tekst) {
  std::vector<std::string> out;
  std::string biezacy;
  for (char c : tekst + ",") {
    if (c != ',') {
      biezacy += c;
      continue;
    }
    if (!platform::AllTrim(biezacy).empty()) out.push_back(platform::Upper(platform::AllTrim(biezacy)));
    biezacy.clear();
  }
  return out;
}

// What the contractor gives a document of its own: its payment form and event description.
struct DaneKontrahenta {
  std::string forma;
  std::string zdarzenie;
  bool tp = false;
};

// A blank short name or a contractor that is not found gives empty texts and tp false, so
// ZmianaKonta needs no separate "not found" case. The fields are read while q still stands on the
// row it found.
DaneKontrahenta daneKontrahenta(const std::string& skrot) {
  DaneKontrahenta d;
  if (platform::AllTrim(skrot).empty()) return d;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {platform::RTrim(skrot)})) {
    d.forma = platform::AllTrim(platform::FieldC(kolumny::KLIENT::FORMA_P));
    d.zdarzenie = platform::AllTrim(platform::FieldC(kolumny::KLIENT::ZDARZENIE));
    d.tp = platform::FieldL(kolumny::KLIENT::TP);
  }
  return d;
}

}  // namespace

// The year is part of the key, because the same account number may carry other rules in another
// booking year. Account 0 or a missing row returns with only konto filled in and the other fields
// at their declared defaults.
DaneKonta DaneKonta::wczytaj(int konto, int rok) {
  DaneKonta d;
  d.konto = konto;
  if (konto == 0) return d;
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {rok, konto})) return d;
  d.cZdarzenie = platform::RTrim(platform::FieldC(kk::ZDARZENIE));
  d.nKsiega = static_cast<int>(platform::FieldN(kk::KSIEGA).toLongLong());
  d.DORV_TYP = platform::AllTrim(platform::FieldC(kk::DORV_TYP));
  d.nRejestr = static_cast<int>(platform::FieldN(kk::REJESTR).toLongLong());
  d.nTypTransakcji = static_cast<int>(platform::FieldN(kk::TYP_FAKT).toLongLong());
  d.cOznVat = platform::AllTrim(platform::FieldC(kk::OZN_VAT));
  d.aOznaczenia = znaki(platform::FieldC(kk::OZN_SPEC));
  d.nBezKupP = platform::FieldN(kk::BEZKUP_P);
  d.nBezOdlP = platform::FieldN(kk::BEZODL_P);
  d.nMaxOdl = platform::FieldN(kk::MAXODL);
  d.lKUP = platform::FieldL(kk::KUP);
  d.lSamochod = platform::FieldL(kk::SAMOCHOD);
  d.nNajemTyp = static_cast<int>(platform::FieldN(kk::NAJEM_TYP).toLongLong());
  d.cNumerRej = platform::RTrim(platform::FieldC(kk::NUMER_REJ));
  return d;
}

// Loads the account's rules into oKonto and carries them into the form. Values another part handed
// in earlier (nTypTransakcji, cOznaczenieDokumentuVat, cFormaZaplaty) outrank the account's.
// oKonto stays filled afterwards, since ZmianaRodzajuRejestru and ustawOznaczeniaDodatkoweVat read
// it again.
EdycjaWpisu& EdycjaWpisu::ZmianaKonta() {
  oKonto = DaneKonta::wczytaj(konto(), rokKsiegowy());
  const std::string opisKonta = oKonto.cZdarzenie;
  if (moznaZmienicKolumnePKPiR) {
    // The field is set first because ZmianaKsiegi reads the column back from it.
    Pole[PoleWpisu::Ksiega]->UstawDana(oKonto.nKsiega);
    ZmianaKsiegi();
  }
  // The account's type may not wipe out a number the user typed, because zmianaTypuDokumentuDorv
  // replaces the number with the type's description. It is taken only when a type is already
  // chosen or the number is blank; with no type and the number "123" it is skipped.
  if (Pole.has(PoleWpisu::TypDorv) && !oKonto.DORV_TYP.empty() &&
      (!typDorv().empty() || platform::AllTrim(Pole[PoleWpisu::NumerDorv]->PobierzDana().toText()).empty())) {
    Pole[PoleWpisu::TypDorv]->UstawDana(oKonto.DORV_TYP);
    zmianaTypuDokumentuDorv();
  }
  if (moznaZmienicRodzajRejestru) {
    Pole[PoleWpisu::Rejestr]->UstawDana(oKonto.nRejestr);
  } else {
    Pole.get<platform::POLEREJESTRU>(PoleWpisu::Rejestr).odswiez();
  }
  // A transaction type of 0 counts as not given: 0 handed in and 3 on the account gives 3. The VAT
  // mark below differs, as an empty mark that was handed in still wins over the account's.
  Pole[PoleWpisu::TypTransakcji]->UstawDana(nTypTransakcji && *nTypTransakcji != 0 ? *nTypTransakcji
                                                                                   : oKonto.nTypTransakcji);
  Pole[PoleWpisu::OznaczenieVat]->UstawDana(cOznaczenieDokumentuVat ? *cOznaczenieDokumentuVat
                                                                    : oKonto.cOznVat);
  const DaneKontrahenta dane = daneKontrahenta(kontrahent());
  auto& oznaczenia = Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe);
  // The marks are rebuilt only when there is a source for them; otherwise those in the form stay.
  // The account's marks and the handed-in ones add up, and neither list switches a mark off.
  if (aOznaczeniaDodatkoweVAT || lOznaczeniaDodatkoweVATZKonta) {
    oznaczenia.wyczysc();
    if (lOznaczeniaDodatkoweVATZKonta) {
      for (const auto& z : oKonto.aOznaczenia) oznaczenia.ustawDana(z, true);
    }
    if (aOznaczeniaDodatkoweVAT) {
      for (const auto& z : *aOznaczeniaDodatkoweVAT) oznaczenia.ustawDana(z, true);
    }
  }
  // Stands outside the rebuild and after its clearing, so a contractor with the TP flag gets the
  // mark in both cases.
  if (dane.tp) oznaczenia.ustawDana(kolumny::WPISY::TP, true);
  const bool formaPusta = platform::AllTrim(Pole[PoleWpisu::FormaPlatnosci]->PobierzDana().toText()).empty();
  // A handed-in payment form replaces whatever the field holds. The contractor's form, and after
  // it the company's default, only fill a field that was empty on entry.
  if (cFormaZaplaty && !platform::AllTrim(*cFormaZaplaty).empty()) {
    Pole[PoleWpisu::FormaPlatnosci]->UstawDana(*cFormaZaplaty);
  } else if (!dane.forma.empty() && formaPusta) {
    Pole[PoleWpisu::FormaPlatnosci]->UstawDana(dane.forma);
  } else if (dane.forma.empty() && formaPusta && host().oUstawieniaFirmy) {
    Pole[PoleWpisu::FormaPlatnosci]->UstawDana(
        platform::AllTrim(host().oUstawieniaFirmy->aktualna(platform::ustawienia::KZAPLATA).toText()));
  }
  // The account stores the excluded percentage and the field shows the rest, so nBezKupP 25 gives
  // 75. A disabled field is skipped, which keeps the 100 that ZmianaKsiegi puts there for columns
  // that are not costs.
  if (Pole[PoleWpisu::UdzialKosztow]->isEnabled())
    Pole[PoleWpisu::UdzialKosztow]->UstawDana(Decimal(100) - oKonto.nBezKupP);
  // The register is read back from the field, so it is the account's own if it was carried over
  // above. Registers 4 and 7 get a zero deduction; elsewhere nBezOdlP 40 gives 60.
  if (oUstawieniaVat->oOdliczenieVAT->isEnabled()) {
    const int rejestr = rodzajRejestru();
    oUstawieniaVat->oOdliczenieVAT->UstawDana(rejestr == 4 || rejestr == 7 ? Decimal()
                                                                           : Decimal(100) - oKonto.nBezOdlP);
  }
  nMaxOdl = oKonto.nMaxOdl;
  if (host().opcje && host().opcje->KsiegowoscWprowadzanieDokumentowZmieniajPKPiR)
    Pole[PoleWpisu::Ksiega]->setEnabled(konto() != 0);
  // The contractor's own event description takes precedence: the account's is written only when
  // the contractor has none.
  if (!platform::AllTrim(opisKonta).empty() && dane.zdarzenie.empty())
    Pole[PoleWpisu::Opis]->UstawDana(platform::AllTrim(opisKonta));
  WlaczeniePol();
  if (oUstawieniaVat->oNieZaliczajDoKup->isEnabled())
    oUstawieniaVat->oNieZaliczajDoKup->UstawDana(oKonto.lKUP);
  oUstawieniaVat->oUwzgledniajWSprzedazyOgolem->UstawDana(true);
  if (Pole[PoleWpisu::Razem]->isEnabled()) aktualizujRozliczCalosc();
  return *this;
}

// Columns 10 to 17 count as costs, unless lRyczalt is set, and only they show the cost share. For
// the rest the share is hidden and forced to 100, so that a value left from an earlier cost column
// does not linger: going from 10 to 9 turns 75 into 100.
EdycjaWpisu& EdycjaWpisu::ZmianaKsiegi() {
  const int kolumna = static_cast<int>(Pole[PoleWpisu::Ksiega]->PobierzDana().toInt());
  const bool koszt = !lRyczalt && kolumna >= 10 && kolumna <= 17;
  auto& kup = Pole.get<platform::POLEZLOTOWKI>(PoleWpisu::UdzialKosztow);
  if (koszt) {
    kup.show();
    kup.enable();
    if (kup.oNapis) kup.oNapis->show();
  } else {
    kup.hide();
    kup.disable();
    kup.UstawDana(100);
    if (kup.oNapis) kup.oNapis->hide();
  }
  WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej();
  // The column must be known before UtworzKolumny builds the fields for it. The PESEL and the
  // amounts follow the build, so that they land in the new fields.
  PoleKolumn->ZmienKsiege(kolumna);
  PoleKolumn->UtworzKolumny(rokKsiegowy());
  if (!cPESEL.empty()) PoleKolumn->cPESEL = cPESEL;
  // The single total is used only when there is no list of amounts or the register is 0. The
  // separate column amounts come last and so are written over it.
  if (nKwota && (!aKwoty || aKwoty->empty() || rodzajRejestru() == 0)) PoleKolumn->ustawRazem(*nKwota);
  if (aPKPiR && !aPKPiR->empty()) wpiszKwoty();
  return *this;
}

void EdycjaWpisu::WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej() {
  // Column 17: the description of research and development costs takes the notes' place.
  const bool kdbr = Pole[PoleWpisu::Ksiega]->PobierzDana().toInt() == 17;
  if (kdbr) {
    Pole[PoleWpisu::Notatki]->hide();
    Pole[PoleWpisu::OpisKDBR]->show();
    Pole[PoleWpisu::OpisKDBR]->enable();
    napisNotatki_->hide();
    napisKDBR_->show();
  } else if (Pole[PoleWpisu::OpisKDBR]->isVisible()) {
    // Reached only when the description is on screen, so a change between two other columns leaves
    // the notes alone.
    Pole[PoleWpisu::OpisKDBR]->hide();
    Pole[PoleWpisu::OpisKDBR]->disable();
    Pole[PoleWpisu::Notatki]->show();
    napisKDBR_->hide();
    napisNotatki_->show();
  }
}

// The register is handed over before the columns are rebuilt, as the column is in ZmianaKsiegi.
// WlaczeniePol comes last and works on the finished state.
EdycjaWpisu& EdycjaWpisu::ZmianaRodzajuRejestru() {
  PoleKolumn->nRejestr = rodzajRejestru();
  PoleKolumn->UtworzKolumny(rokKsiegowy());
  if (oUstawieniaVat->oOdliczenieVAT->isEnabled()) {
    oUstawieniaVat->oOdliczenieVAT->UstawDana(Decimal(100) - oKonto.nBezOdlP);
  }
  return WlaczeniePol();
}

// With a type chosen, the number field holds that type's description and is locked; without one it
// belongs to the user. A form that has no type field is left as it is.
EdycjaWpisu& EdycjaWpisu::zmianaTypuDokumentuDorv() {
  if (!Pole.has(PoleWpisu::TypDorv)) return *this;
  const std::string typ = typDorv();
  if (typ.empty()) {
    // A description a type left there goes with the type; a number the user typed stays.
    const std::string numer = platform::AllTrim(Pole[PoleWpisu::NumerDorv]->PobierzDana().toText());
    // The previous type is not remembered, so the number is compared with the description of each
    // type that could have left it there.
    for (const char* t : {"OFF", "BFK", "DI"}) {
      if (numer == podstawy::FunkcjeDorv::opisWedlugTypu(t)) {
        Pole[PoleWpisu::NumerDorv]->UstawDana("");
        Pole[PoleWpisu::NumerDorv]->enable();
      }
    }
    return *this;
  }
  Pole[PoleWpisu::NumerDorv]->UstawDana(podstawy::FunkcjeDorv::opisWedlugTypu(typ));
  Pole[PoleWpisu::NumerDorv]->disable();
  return *this;
}

// Reads the register from the form, so it has to be called after that field is set.
EdycjaWpisu& EdycjaWpisu::ustawRodzajRejestru() {
  Pole.get<platform::PoleTypuTransakcji>(PoleWpisu::TypTransakcji).ustawRodzajRejestru(rodzajRejestru());
  return *this;
}

}  // namespace ksiegi
