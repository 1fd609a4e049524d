// The row writer of the entry editor, the save with its questions, and the scratch row.
#include <utility>

#include "ksiegi/entry/EdycjaWpisu.h"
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
#include "platform/ui/POLEWALUTY.h"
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

EdycjaWpisu& EdycjaWpisu::zapiszRekord() {
  if (nUID_SYNC == 2) nUID_SYNC = 1;
  zapiszPowiazane();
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
  // The proof before the row: a number taken meanwhile renumbers the document it backs.
  sekcjaDowodu_.reset();
  if (lWprowadzDowodWewnetrzny && nowy && !wprowadzDowodWewnetrzny()) return false;
  if (!przeniesZalacznikiPodNumer()) return false;
  platform::Wybierz(WorkSpace);
  // The payment declined to change stays as stored.
  if (!zZaplata) Pole[PoleWpisu::Zaplacono]->UstawDana(zapisanaKwotaZaplaty_.value_or(Decimal()));
  zapiszRekord();
  platform::RecUnlock();
  // The row's own identity, never the last one the connection inserted (the payments insert after it).
  zapisanyRekord_ = platform::RecNo();
  if (zZaplata) {
    platform::Wybierz(WorkSpace);
    podstawy::FunkcjeRozliczenia::wprowadzZaplateDoDokumentu(rokKsiegowy());
  }
  if (bWTransakcji && !bWTransakcji()) return false;
  podstawy::FunkcjeKsiegowe::zmianaWDokumentachKsiegowych(lEdycjaZaksiegowanegoDokumentu ? "DZIENNIK"
                                                                                         : "WPISY");
  // A document of another year is posted there; only a new one is told where it went.
  const bool innyRok = rokKsiegowy() != host().RokKsiegowy;
  rokInny_ = nowy && innyRok ? std::optional<int>(rokKsiegowy()) : std::nullopt;
  zapisanoNowy_ = nowy;
  dokumentPlatnosci_ = 0;
  // A document prepared by code (a stock document, a total given) or settlement-only is offered posting.
  ksiegujPoZapisie_ = !lUkryj && !innyRok && ((cSymbol && !cSymbol->empty()) || nKwota || tylkoRozliczenie_);
  if (nowy && !lUkryj && !innyRok && !ksiegujPoZapisie_) {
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

// A new document's files lie under its UID alone until it is saved: no number typed and changed
// before the save leaves them in a folder of its own.
void EdycjaWpisu::zalacznikiNowegoDokumentu() {
  zalacznikiPod_ = identyfikatorDokumentuFunkcja("", cUID);
  zalacznikiZapisanePod_.clear();
}

// After the proof, which may renumber the document: the files follow the number it is saved with.
bool EdycjaWpisu::przeniesZalacznikiPodNumer() {
  const std::string dotad = zalacznikiPod_;
  zalacznikiPod_ = identyfikatorDokumentu();
  if (dotad.empty() || dotad == zalacznikiPod_ || zmianaIdentyfikatora(dotad)) return true;
  zalacznikiPod_ = dotad;
  return false;
}

// The window ends without the save committing: a never-saved document's files go, a stored one's go
// back where its row names them.
void EdycjaWpisu::przywrocZalacznikiNiezapisane() {
  if (zalacznikiPod_ == zalacznikiZapisanePod_) return;
  const std::string dotad = std::exchange(zalacznikiPod_, zalacznikiZapisanePod_);
  if (zalacznikiPod_.empty()) {
    usunWszystkieZalaczniki(kRodzajZalacznikow, true, dotad);
  } else {
    zmianaIdentyfikatora(dotad);
  }
}

void EdycjaWpisu::poZapisie() {
  zalacznikiZapisanePod_ = zalacznikiPod_;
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
