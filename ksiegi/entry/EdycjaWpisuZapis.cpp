// The row writer of the entry editor, the save with its questions, and the scratch row.
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OznaczeniaDodatkoweVat.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/periods/ZamknijOkres.h"
#include "ksiegi/ports/WirtualnyDokument.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/ports/EdycjaKasy.h"
#include "platform/ports/EdycjaPrzelewu.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEWALUTY.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/dictionary/FZAPLATY.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::host;
using platform::Value;
namespace k = kolumny::WPISY;

EdycjaWpisu& EdycjaWpisu::zapiszRekord(bool zZaplata) {
  if (nUID_SYNC == 2) nUID_SYNC = 1;
  platform::FieldPut(k::DORV_REF, numerDorv());
  zapiszPowiazane();
  platform::FieldPut(k::DZIEN, dataKsiegowania().day());
  platform::FieldPut(k::MIES_KS, dataKsiegowania().month());
  platform::FieldPut(k::DATA_ZDAR, dataZdarzeniaGospodarczego());
  platform::FieldPut(k::DATA_OTRZ, dataOtrzymania());
  platform::FieldPut(k::DATA_SPRZ, dataSprzedazy());
  platform::FieldPut(k::DATA_DOST, dataObowiazkuPodatkowego());
  platform::FieldPut(k::MIES_VAT, miesiacZaliczeniaDoVAT());
  platform::FieldPut(k::ROK_VAT, rokZaliczeniaDoVAT());
  platform::FieldPut(k::MIES_VAT_D, miesiacZaliczeniaDoVAT("D"));
  platform::FieldPut(k::ROK_VAT_D, rokZaliczeniaDoVAT("D"));
  platform::FieldPut(k::MIES_VAT_O, miesiacZaliczeniaDoVAT("O"));
  platform::FieldPut(k::ROK_VAT_O, rokZaliczeniaDoVAT("O"));
  platform::FieldPut(k::TABELA, oKurs->tabela);
  platform::FieldPut(k::TABELA_D, oKurs->dataTabeli);
  platform::FieldPut(k::KURSV, kursVAT());
  platform::FieldPut(k::TABELAV, kursVATTabela());
  platform::FieldPut(k::TABELA_DV, kursVatDataTabeli());
  Pole.get<OznaczeniaDodatkoweVat>(PoleWpisu::OznaczeniaDodatkowe).zapisz();
  if (zZaplata) platform::FieldPut(k::WARTOSC_Z, Pole[PoleWpisu::Zaplacono]->PobierzDana());
  // The contractor's data as at the save, from the catalogue.
  const std::string skrot = platform::RTrim(platform::FieldC(k::NAZWA_SKR));
  if (!skrot.empty()) podstawy::Kontrahent::wstawDane(skrot, true);
  zapiszDaneKontrahenta();
  for (const platform::Column* c :
       {&k::NETTO22, &k::VAT22, &k::NETTO12, &k::VAT12, &k::NETTO07, &k::VAT07, &k::NETTO03, &k::VAT03,
        &k::NETTO81, &k::VAT81, &k::NETTO82, &k::VAT82, &k::NETTO83, &k::VAT83, &k::NETTO84, &k::VAT84}) {
    platform::FieldPut(*c, Decimal());
  }
  PoleStawekVAT->ZapiszZmiany(false);
  PoleKolumn->ZapiszZmiany(false);
  return *this;
}

bool EdycjaWpisu::ZapiszZmiany() {
  if (lPodglad) return true;
  // A false answer takes back the base's transaction, and with it the row appended for a new document.
  const bool nowy = Rekord == 0;
  if ((lDotyczyOkresuZamknietego || dotyczyOkresuZamknietego()) && !ZamknijOkres::pytanie()) return false;
  if ((lDotyczyOkresuZawieszonego || dotyczyOkresuZawieszonego()) && !ZamknijOkres::pytanieZawieszenie()) {
    return false;
  }
  platform::Wybierz(WorkSpace);
  // The stored row is held from here on: nothing of it (nor of its payments) changes while another
  // user edits it.
  if (!zablokujDoZapisu()) return false;
  bool zZaplata = true;
  if (lEdycjaZaksiegowanegoDokumentu && !platform::FieldN(k::WARTOSC_Z).isZero()) {
    if (platform::AllTrim(platform::FieldC(k::NUMER_DOK)) != platform::AllTrim(numerDokumentu()) ||
        platform::FieldD(k::DATA) != dataDokumentu() ||
        platform::AllTrim(platform::FieldC(k::NAZWA_SKR)) != platform::AllTrim(kontrahent())) {
      if (!platform::Pytanie(
              "Przy zmianie danych identyfikacyjnych dokumentu (numer, data dokumentu, kontrahent) "
              "zapłata zostanie wprowadzona w całości w terminie zapłaty. Czy chcesz kontynuować?")) {
        platform::RecUnlock();
        return false;
      }
    } else if (platform::FieldN(k::WARTOSC_Z) != Pole[PoleWpisu::Zaplacono]->PobierzDana().toNumber()) {
      zZaplata = platform::Pytanie(
          "Przy zmianie kwoty zapłaty, zapłata zostanie wprowadzona w całości w terminie zapłaty. Jeżeli nie "
          "chcesz "
          "zmieniać zapłat, wprowadź nową zapłatę w module Rozrachunki. Czy chcesz kontynuować i zmienić "
          "zapłatę?");
    } else {
      zZaplata = false;
    }
  }
  if (zZaplata && !nowy) podstawy::FunkcjeRozliczenia::usunZaplateDoDokumentu(rokKsiegowy());
  const std::string zapisanyNumer = platform::AllTrim(platform::FieldC(k::NUMER_DOK));
  if (!zapisanyNumer.empty() && zapisanyNumer != platform::AllTrim(numerDokumentu())) {
    if (!zmianaIdentyfikatora(
            identyfikatorDokumentuFunkcja(zapisanyNumer, platform::RTrim(platform::FieldC(k::UID))))) {
      return false;
    }
  } else if (zapisanyNumer.empty() &&
             platform::AllTrim(cNumerDokumentu) != platform::AllTrim(numerDokumentu())) {
    // A new document's files attached before its number was given (a file dropped on the list) are
    // filed under the number it was opened with, none at all included.
    if (!zmianaIdentyfikatora(identyfikatorDokumentuFunkcja(cNumerDokumentu, cUID))) return false;
  }
  if (!tylkoRozliczenie_ && platform::FieldN(k::KONTO) != Decimal(konto())) {
    platform::FieldPut(k::NAJEM_TYP, oKonto.nNajemTyp);
    platform::FieldPut(k::NUMER_REJ, oKonto.cNumerRej);
  }
  // The proof before the row: a number taken meanwhile renumbers the document it backs.
  sekcjaDowodu_.reset();
  if (lWprowadzDowodWewnetrzny && nowy && !wprowadzDowodWewnetrzny()) return false;
  platform::Wybierz(WorkSpace);
  zapiszRekord(zZaplata);
  platform::RecUnlock();
  // The row's own identity, never the last one the connection inserted (the payments insert after it).
  zapisanyRekord_ = platform::RecNo();
  if (zZaplata) {
    platform::Wybierz(WorkSpace);
    podstawy::FunkcjeRozliczenia::wprowadzZaplateDoDokumentu(rokKsiegowy());
  }
  podstawy::FunkcjeKsiegowe::zmianaWDokumentachKsiegowych(lEdycjaZaksiegowanegoDokumentu ? "DZIENNIK"
                                                                                         : "WPISY");
  rokInny_ = rokKsiegowy() != host().RokKsiegowy ? std::optional<int>(rokKsiegowy()) : std::nullopt;
  zapisanoNowy_ = nowy;
  dokumentPlatnosci_ = 0;
  // A document prepared by code (a stock document, a total given) or settlement-only is offered posting.
  ksiegujPoZapisie_ = !lUkryj && !rokInny_ && ((cSymbol && !cSymbol->empty()) || nKwota || tylkoRozliczenie_);
  if (nowy && !lUkryj && !rokInny_ && !ksiegujPoZapisie_) {
    platform::KontekstZbioru q;
    const std::string forma = platform::AllTrim(Pole[PoleWpisu::FormaPlatnosci]->PobierzDana().toText());
    if (!forma.empty() && q.zapytanie("FROM FZAPLATY WHERE NAZWA={1}", {forma})) {
      dokumentPlatnosci_ = static_cast<int>(platform::FieldN(kolumny::FZAPLATY::DOKUMENT).toLongLong());
    }
  }
  return true;
}

// The transfer of a document paid by transfer, filled from it: a receivable is paid to the company by
// the contractor, anything else by the company to the contractor.
void EdycjaWpisu::otworzPrzelew() {
  namespace p = platform::ports::EdycjaPrzelewu;
  if (!p::nowy.available()) return;
  auto okno = p::nowy(std::string("Wprowadzanie nowego przelewu"));
  p::ustawDate(*okno, Pole[PoleWpisu::TerminPlatnosci]->PobierzDana().toDate());
  p::ustawKwote(*okno, doZaplaty());
  p::ustawTytulem(*okno, numerDokumentu());
  const bool naleznosc = rodzajRozliczenia() == 1;
  std::string nipPodzielonej;
  if (naleznosc) {
    p::ustawOdbiorce(*okno, std::nullopt);
    p::ustawZleceniodawce(*okno, kontrahent());
    nipPodzielonej = host().oFirma ? host().oFirma->NIP : std::string();
  } else {
    p::ustawOdbiorce(*okno, kontrahent());
    p::ustawZleceniodawce(*okno, std::nullopt);
    nipPodzielonej = cNipNumer;
  }
  if (podstawy::FunkcjeMagazynu::mechanizmPodzielonejPlatnosci(Decimal(typTransakcji()))) {
    p::ustawPodzielonaPlatnosc(*okno, PoleStawekVAT->RazemVat(), nipPodzielonej);
  }
  czekajNa(okno);
  platform::GOkno().adopt(okno).show();
}

void EdycjaWpisu::otworzKase() {
  namespace p = platform::ports::EdycjaKasy;
  if (!p::nowy.available()) return;
  auto okno = p::nowy(std::string("Wprowadzanie nowego dokumentu kasowego"));
  p::ustawKwote(*okno, Pole[PoleWpisu::Zaplacono]->PobierzDana().toNumber());
  p::ustawUwagi(*okno, opis());
  p::ustawKontrahenta(*okno, kontrahent());
  p::ustawNumerDokumentu(*okno, numerDokumentu());
  p::ustawDateDokumentu(*okno, dataDokumentu());
  p::ustawSymbol(*okno, rodzajRozliczenia() == 1 ? "KP" : "KW");
  czekajNa(okno);
  platform::GOkno().adopt(okno).show();
}

void EdycjaWpisu::poZapisie() {
  // What follows a new document's save opens once the save has committed, its fields as saved.
  poZapisieDowod();
  if (ksiegujPoZapisie_) ksieguj();
  ksiegujPoZapisie_ = false;
  if (dokumentPlatnosci_ == 1 && platform::Pytanie("Czy chcesz teraz wprowadzić przelew?")) otworzPrzelew();
  if (dokumentPlatnosci_ == 2) otworzKase();
  dokumentPlatnosci_ = 0;
  if (zapisanoNowy_) {
    // The window may take the next document: it is another one, with an identity of its own.
    cUID = podstawy::FunkcjeKsiegowe::newUID();
    nUID_SYNC = 0;
    cDorvRef.clear();
    dDorvData = Date();
    zapisanoNowy_ = false;
  }
  if (rokInny_ && !lUkryj) {
    platform::Powiadomienie("Dokument został wprowadzony w roku księgowym " + std::to_string(*rokInny_) +
                            " w oknie wprowadzania dokumentów księgowych.\r\n\r\n"
                            "Proszę pamiętać o zaksięgowaniu przygotowanego dokumentu.");
  }
  rokInny_.reset();
  wrocDoBiezacegoRoku();
}

bool EdycjaWpisu::zRekordem(const std::string& cTryb, const std::function<void()>& bBlok) {
  if (!PolaWypelnioneProcentowe()) return false;
  platform::KontekstZbioru keep;
  if (!keep.otworz("WPISYT") || !platform::RecAppend(true)) return false;
  zapiszRekord();
  PoleKolumn->ZapiszZmiany(true);
  if (!(cTryb == "PKPiR" && platform::FieldL(k::KUP)) &&
      ports::WirtualnyDokument::obliczBezOdliczen.available()) {
    ports::WirtualnyDokument::obliczBezOdliczen();
  }
  if (bBlok) bBlok();
  return true;
}

}  // namespace ksiegi
