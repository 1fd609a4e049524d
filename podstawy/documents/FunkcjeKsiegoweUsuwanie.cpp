// Deleting an accounting document with everything that hangs on it (payments, attachments, the portal's
// copy, the posted state of its internal proof and stock documents, its cash documents, the paid
// amounts of its twins), and finding a document by its UID to edit or delete it.
#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/EdycjaZaksiegowanegoDokumentu.h"
#include "ksiegi/ports/NumerDowoduWewnetrznego.h"
#include "ksiegi/ports/ZamknijOkres.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/OdczytanyRekord.h"
#include "platform/data/dictionary/DW.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KASA.h"
#include "platform/ports/PortalApi.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

namespace w = wiersz;
using platform::Value;

namespace {

constexpr std::string_view kSekcja = "Księgowanie dokumentów";
constexpr std::string_view kKluczDowodu = "temp_usuwanieWieluDokumentowKsiegowych_zmienStanDowodu";
constexpr std::string_view kKluczKasy = "temp_usuwanieWieluDokumentowKsiegowych_usunDokumentKasowy";
constexpr std::string_view kKluczMagazynu =
    "temp_usuwanieWieluDokumentowKsiegowych_oznaczDokumentMagazynowyJakoNiezaksiegowany";
constexpr std::string_view kDlaWszystkich = "dla wszystkich kolejnych dokumentów";

bool zapytaj(std::string_view pytanie, bool lWiele, std::string_view klucz) {
  return lWiele ? platform::PytanieZMozliwosciaZapamietaniaCustomCheckbox(pytanie, klucz, kDlaWszystkich)
                : platform::Pytanie(pytanie);
}

// Payments, attachments, the portal's copy and the row itself, under the network section and in one
// transaction: a step that fails takes the others back.
bool usunWiersz(std::string_view tabela, bool zNumerem, int rok) {
  const int obszar = platform::Wybrany();
  platform::Transakcja transakcja;
  // The user confirmed the row as it was read: a change another user saved since is not lost with it.
  const platform::OdczytanyRekord wczytany = platform::OdczytajRekord();
  if (!platform::RecLock()) throw platform::DataError(platform::OpisOdmowy());
  const bool zmieniony = platform::RekordZmieniony(wczytany);
  platform::RecUnlock();
  if (zmieniony) {
    throw platform::DataError(
        "w międzyczasie inny użytkownik zmienił dane tego dokumentu. Sprawdź go na odświeżonej liście i usuń "
        "ponownie");
  }
  if (zNumerem) FunkcjeRozliczenia::usunZaplateDoDokumentu(rok);
  platform::Wybierz(obszar);
  ksiegi::ports::EdycjaWpisu::usunZalaczniki();
  platform::Wybierz(obszar);
  namespace portal = platform::ports::PortalApi;
  if (portal::usunDokument.available()) {
    portal::usunDokument();
    platform::Wybierz(obszar);
  }
  if (!platform::XqlDeleteRecord(tabela)) throw platform::DataError(platform::OpisOdmowy());
  transakcja.commit();
  return true;
}

// The internal proof the document was posted from goes back to "not posted" when the user wishes.
void odksiegujDowodWewnetrzny(const std::string& numer, bool lWiele) {
  // Without the internal-proof numbering no document can have been posted from a proof.
  namespace dowod = ksiegi::ports::NumerDowoduWewnetrznego;
  if (!dowod::parsuj.available()) return;
  const auto czesci = dowod::parsuj(numer);
  if (!czesci) return;
  const auto& [rok, miesiac, nr] = *czesci;
  platform::KontekstZbioru q;
  q.zapytanie("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, nr});
  if (!q.otwarty()) return;
  if (!zapytaj("Czy chcesz zmienić stan zaksięgowania powiązanego dowodu wewnętrznego?", lWiele,
               kKluczDowodu)) {
    return;
  }
  if (!platform::RecLock()) {
    platform::Niepowodzenie("Nie można zmienić stanu zaksięgowania dowodu wewnętrznego " +
                            platform::AllTrim(numer) +
                            ": dowód jest w tej chwili edytowany przez innego użytkownika.");
    return;
  }
  platform::FieldPut(kolumny::DW::STAN, 0);
  platform::RecUnlock();
}

// Every cash document written for the document is offered in turn; the walk ends at the first "no"
// and at a row that cannot be removed, which would otherwise be found again without end.
void usunDokumentyKasowe(int rok, const std::string& skr, const std::string& numer,
                         const platform::Date& data, bool lWiele) {
  if (numer.find('\0') != std::string::npos) return;
  for (;;) {
    platform::KontekstZbioru q;
    q.zapytanie("FROM KASA WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}",
                {rok, skr, numer, data});
    if (!q.otwarty()) return;
    if (!zapytaj("Czy chcesz usunąć także powiązany dokument kasowy?", lWiele, kKluczKasy)) return;
    if (!platform::XqlDeleteRecord("KASA")) {
      platform::Niepowodzenie("Nie można usunąć powiązanego dokumentu kasowego " + platform::AllTrim(numer) +
                              ". Usuń go ręcznie.");
      return;
    }
  }
}

}  // namespace

bool FunkcjeKsiegowe::usunDokumentKsiegowy(std::string_view tabela, bool lMagazyn, bool lWiele,
                                           std::optional<int> rok) {
  platform::KontekstZbioru obszar;
  const int r = rok.value_or(rokKsiegowy());
  platform::WSekcjiSieciowej sekcja(kSekcja, true);
  if (!sekcja) return false;
  const std::string skr = platform::FieldC(kolumny::KASA::NAZWA_SKR);
  const std::string numer = platform::FieldC(kolumny::KASA::NUMER_DOK);
  const platform::Date data = w::data(kolumny::DZIENNIK::DATA);
  const bool storno = w::logiczna(kolumny::DZIENNIK::STORNO);
  const bool zNumerem = !platform::AllTrim(numer).empty();
  try {
    usunWiersz(tabela, zNumerem, r);
  } catch (const std::exception& blad) {
    sekcja.opusc();
    platform::Diagnostyka::raportujBlad(blad);
    platform::Niepowodzenie("Nie udało się usunąć dokumentu " + platform::AllTrim(numer) + ": " +
                            blad.what() + ". Dokument pozostał bez zmian.");
    return false;
  }
  sekcja.opusc();

  if (!storno && zNumerem) {
    // The deletion stands whatever these steps do; a step that fails is reported and the next one runs.
    const auto krok = [&numer](std::string_view co, const std::function<void()>& wykonaj) {
      try {
        platform::KontekstZbioru obszarKroku;
        wykonaj();
      } catch (const std::exception& blad) {
        platform::Diagnostyka::raportujBlad(blad);
        platform::Niepowodzenie("Dokument " + platform::AllTrim(numer) +
                                " został usunięty, ale nie udało się " + std::string(co) + ": " +
                                blad.what());
      }
    };
    krok("zmienić stanu powiązanego dowodu wewnętrznego", [&] { odksiegujDowodWewnetrzny(numer, lWiele); });
    krok("usunąć powiązanych dokumentów kasowych", [&] { usunDokumentyKasowe(r, skr, numer, data, lWiele); });
    if (lMagazyn) {
      krok("oznaczyć powiązanych dokumentów magazynowych", [&] {
        const auto dokumenty = FunkcjeMagazynu::wyszukajDokumentMagazynowy(platform::AllTrim(numer));
        if (!dokumenty.empty()) potwierdzZmianeStanuZaksiegowaniaDokumentuMagazynowego(dokumenty, lWiele);
      });
    }
    krok("przeliczyć zapłat dokumentów o tym samym numerze",
         [&] { FunkcjeRozliczenia::aktualizujZaplacono(skr, numer, data, r); });
  }
  zmianaWDokumentachKsiegowych();
  return true;
}

void FunkcjeKsiegowe::wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych() {
  for (std::string_view klucz : {kKluczDowodu, kKluczKasy, kKluczMagazynu})
    platform::UsunZapamietanaOdpowiedz(klucz);
}

namespace {

// The record number of the document of that year and UID; 0 (after the failure box) when there is none.
long long znajdzWgUID(std::string_view tabela, int rok, std::string_view uid, std::string_view brak) {
  // An empty UID names no document: it would find any row kept without one.
  if (platform::AllTrim(uid).empty()) {
    platform::Niepowodzenie(brak);
    return 0;
  }
  platform::KontekstZbioru q;
  q.zapytanie("FROM " + std::string(tabela) + " WHERE ROK={1} AND UID={2}", {rok, std::string(uid)});
  if (!q.otwarty()) {
    platform::Niepowodzenie(brak);
    return 0;
  }
  // A storno keeps the UID of the document it reverses: the UID names the document, whichever of the
  // two rows the query gives first.
  const long long pierwszy = platform::XqlRecNo();
  if (!w::ma(kolumny::DZIENNIK::STORNO)) return pierwszy;
  while (q.nastepny()) {
    if (!w::logiczna(kolumny::DZIENNIK::STORNO)) return platform::XqlRecNo();
  }
  return pierwszy;
}

std::string tabelaRoku(std::string_view tabela, int rok) {
  return platform::host().KatalogKorzenia + std::to_string(rok) + "/" + std::string(tabela);
}

// The current row's deletion in a closed period or a month of suspended business goes on only once the
// user confirms it, as in the lists of documents.
bool okresPotwierdzony() {
  namespace okres = ksiegi::ports::ZamknijOkres;
  const auto zapytaj = [](const platform::ClassMethodPort<bool(std::optional<std::string>)>& pytanie,
                          std::string_view zastepcze) {
    return pytanie.available() ? pytanie(std::nullopt) : platform::Pytanie(zastepcze);
  };
  if (FunkcjeKsiegowe::dotyczyOkresuZamknietego() &&
      !zapytaj(okres::pytanie, "Dokument dotyczy okresu zamkniętego. Czy chcesz kontynuować?")) {
    return false;
  }
  return !FunkcjeKsiegowe::dotyczyOkresuZawieszonego() ||
         zapytaj(okres::pytanieZawieszenie, "Dokument dotyczy okresu zawieszonego. Czy chcesz kontynuować?");
}

}  // namespace

void FunkcjeKsiegowe::usunDokumentKsiegowyWgUID(std::string_view tabela, std::optional<int> rok,
                                                std::string_view uid, const std::function<void()>& po) {
  platform::KontekstZbioru obszar;
  const int r = rok.value_or(rokKsiegowy());
  const long long rekord = znajdzWgUID(tabela, r, uid, "Nie odnaleziono dokumentu do usunięcia.");
  if (rekord == 0) return;
  bool usunieto = false;
  {
    const int obszarRoku = platform::OtworzZbior(tabelaRoku(tabela, r));
    if (obszarRoku <= 0) return;
    if (platform::XqlDbGoto(rekord) && okresPotwierdzony() &&
        platform::Pytanie("Czy jesteś pewien, że chcesz usunąć zaznaczony dokument " +
                          platform::AllTrim(platform::FieldC(kolumny::KASA::NUMER_DOK)) + " z dnia " +
                          platform::FormatujDate(w::data(kolumny::DZIENNIK::DATA), "DD.MM.RRRR") +
                          ". Dane o tym dokumencie zostaną utracone bezpowrotnie?")) {
      usunieto = usunDokumentKsiegowy(tabela, true, false, r);
    }
    platform::Wybierz(obszarRoku);
    platform::ZamknijZbior();
  }
  if (usunieto && po) po();
}

void FunkcjeKsiegowe::edytujDokumentKsiegowyWgUID(std::string_view tabela, std::optional<int> rok,
                                                  std::string_view uid, const std::function<void()>& po) {
  const int nWorkSpace = platform::Wybrany();
  const int r = rok.value_or(rokKsiegowy());
  const long long rekord = znajdzWgUID(tabela, r, uid, "Nie odnaleziono dokumentu do edycji.");
  platform::Wybierz(nWorkSpace);
  if (rekord == 0) return;
  const bool wprowadzany = tabela == "WPISY";
  if (!platform::PytanieZMozliwosciaZapamietania(
          wprowadzany ? "Czy na pewno chcesz edytować wprowadzony dokument?"
                      : "Czy na pewno chcesz edytować zaksięgowany dokument?")) {
    return;
  }
  const int nWorkSpaceDok = platform::OtworzZbior(tabelaRoku(tabela, r));
  if (nWorkSpaceDok <= 0) {
    platform::Wybierz(nWorkSpace);
    return;
  }
  const auto zamknijRok = [nWorkSpaceDok, nWorkSpace] {
    platform::Wybierz(nWorkSpaceDok);
    platform::ZamknijZbior();
    platform::Wybierz(nWorkSpace);
  };
  platform::XqlDbGoto(rekord);
  auto edytor = wprowadzany ? ksiegi::ports::EdycjaWpisu::nowy.tryCreate("Edycja wprowadzanego dokumentu",
                                                                         nWorkSpaceDok, rekord)
                            : ksiegi::ports::EdycjaZaksiegowanegoDokumentu::nowy.tryCreate(
                                  "Edycja zaksięgowanego dokumentu", nWorkSpaceDok, rekord);
  if (!edytor || edytor->isDestroyed()) {
    zamknijRok();
    return;
  }
  edytor->wylaczPrzyciskiPoruszania();
  // The year's table stays open while the editor lives; the editor's end closes it and runs po.
  edytor->bNaKoniec = [zamknijRok, po] {
    zamknijRok();
    if (po) po();
  };
  platform::GOkno().adopt(edytor).show();
  platform::Wybierz(nWorkSpace);
}

}  // namespace podstawy
