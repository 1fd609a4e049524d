// The posted-document list base.
#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"

#include "ksiegi/periods/ZamknijOkres.h"
#include "ksiegi/ports/EdycjaDziennika.h"
#include "ksiegi/ports/EdycjaZaksiegowanegoDokumentu.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using podstawy::Ewidencje;
using podstawy::FunkcjeKsiegowe;

bool PlanDokumentuZaksiegowanego::init(platform::Window* parent, platform::Size size, std::string title,
                                       std::optional<int> distance, int windowNumber) {
  cDataOdswiezenia.clear();
  lOdswiezPrzyZmianieDokumentowKsiegowych = true;
  nUtrzymujRekord = 0;
  numerEwidencji =
      Ewidencje::EwidencjeAktywne ? Ewidencje::PokazNumerEwidencji : Ewidencje::WszystkieEwidencje();
  return Plan::init(parent, size, std::move(title), distance, windowNumber);
}

std::string PlanDokumentuZaksiegowanego::zEwidencja(std::string tytul,
                                                    const podstawy::SelektorEwidencji& ewidencja) {
  if (Ewidencje::CzyPowinienPokazacNumer(ewidencja)) tytul += " [" + Ewidencje::PelenNumer(ewidencja) + "]";
  return tytul;
}

void PlanDokumentuZaksiegowanego::show() {
  if (Przegladarka) {
    std::function<platform::Value()> poprzedni = Przegladarka->colorBlock;
    Przegladarka->colorBlock = [this, poprzedni] { return colorBlock(poprzedni); };
  }
  Plan::show();
}

void PlanDokumentuZaksiegowanego::pokazInformacje(platform::Control& informacja, bool widoczna) {
  if (informacja.isEnabled() == widoczna) return;
  informacja.setEnabled(widoczna);
  if (widoczna) {
    informacja.show();
  } else {
    informacja.hide();
  }
  Odleglosc += widoczna ? 30 : -30;
  drawingAreaResize(drawingAreaCurrentSize());
}

void PlanDokumentuZaksiegowanego::klawisz(platform::PrzyciskZIkona& przycisk, int f) {
  przycisk.skrotKlawiszowy(platform::KlawiszF(f));
}

void PlanDokumentuZaksiegowanego::dodajPrzyciskEwidencji(platform::RAMKAPRZYCISKOW& ramka) {
  if (Ewidencje::EwidencjeAktywne)
    klawisz(ramka.dodaj("Ewidencja", 18, 1536, [] { Ewidencje::ZmienPokazywana(); }), 11);
}

void PlanDokumentuZaksiegowanego::utworzPrzegladarke(platform::Point miejsce, const std::string& tabela,
                                                     int wiersze) {
  Przegladarka = &drawingArea().add<platform::PROSTAPRZEGLADARKA>(this, miejsce, std::nullopt, tabela);
  Przegladarka->create();
  Przegladarka->Wiersze = wiersze;
  WorkSpace = Przegladarka->workArea();
}

bool PlanDokumentuZaksiegowanego::pokazObszar(int obszar) {
  if (obszar <= 0 || !Przegladarka) return false;
  // The browser closes the area shown before.
  Przegladarka->ustawObszar(obszar);
  WorkSpace = obszar;
  return true;
}

bool PlanDokumentuZaksiegowanego::naKoncuObszaru() const {
  platform::Wybierz(WorkSpace);
  return platform::Eof();
}

void PlanDokumentuZaksiegowanego::podglad(bool odksiegowanie) {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (WorkSpace == 0 || platform::Eof()) return;
  const auto& klasa =
      odksiegowanie ? ports::EdycjaDziennika::nowyZOdksiegowaniem : ports::EdycjaDziennika::nowy;
  auto edytor = klasa.tryCreate("Podgląd zaksięgowanego dokumentu", WorkSpace, platform::RecNo());
  if (edytor && !edytor->isDestroyed()) platform::GOkno().adopt(edytor).show();
}

long long PlanDokumentuZaksiegowanego::znajdzZrodlo(std::string_view tabela, bool edycja,
                                                    long long& wierszListy, int& rok) {
  const bool wpisy = tabela == "WPISY";
  const std::string uid = platform::FieldC(K::UID);
  const std::string numer = platform::FieldC(K::NUMER_DOK);
  const std::optional<bool> storno =
      platform::IsFieldVar(K::STORNO) ? std::optional<bool>(platform::FieldL(K::STORNO)) : std::nullopt;
  wierszListy = platform::XqlRecNo();
  // A register work table may hold rows of several years: the document lives in its row's year.
  rok = FunkcjeKsiegowe::rokWiersza();
  if (platform::AllTrim(uid).empty()) {
    const std::string lista =
        wpisy ? "\"Wprowadzanie dokumentów księgowych\"" : "\"Ewidencji dokumentów zaksięgowanych\"";
    platform::Niepowodzenie(
        edycja ? "Nie można edytować dokumentu, gdyż nie przypisano dla niego unikatowego identyfikatora. "
                 "Edytuj "
                 "dokument z poziomu " +
                     lista + "."
               : "Nie można usunąć dokumentu, gdyż nie przypisano dla niego unikatowego identyfikatora. Usuń "
                 "dokument z poziomu " +
                     lista + ".");
    return 0;
  }
  platform::KontekstZbioru q;
  q.zapytanie("FROM " + std::string(tabela) + " WHERE ROK={1} AND UID={2}", {rok, uid});
  if (!q.otwarty()) {
    platform::Niepowodzenie(edycja ? "Nie odnaleziono dokumentu do edycji."
                                   : "Nie odnaleziono dokumentu do usunięcia.");
    return 0;
  }
  const long long pierwszy = platform::XqlRecNo();
  const long long wiersz = wierszDokumentu(numer, storno);
  return wiersz != 0 ? wiersz : pierwszy;
}

long long PlanDokumentuZaksiegowanego::wierszDokumentu(const std::string& numer, std::optional<bool> storno) {
  // A storno row keeps its document's UID and number: its own mark tells the two apart.
  long long zNumerem = 0;
  do {
    if (platform::FieldC(K::NUMER_DOK) != numer) continue;
    if (!storno || platform::FieldL(K::STORNO) == *storno) return platform::XqlRecNo();
    if (zNumerem == 0) zNumerem = platform::XqlRecNo();
  } while (platform::XqlNext());
  return zNumerem;
}

namespace {

std::string tabelaRoku(std::string_view tabela, int rok) {
  return platform::host().KatalogKorzenia + std::to_string(rok) + "/" + std::string(tabela);
}

}  // namespace

void PlanDokumentuZaksiegowanego::edytujDokument(std::string_view tabela, const std::function<void()>& po) {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (WorkSpace == 0 || platform::Eof() || !platform::IsFieldVar(K::UID)) return;
  long long wierszListy = 0;
  int rok = 0;
  const long long rekord = znajdzZrodlo(tabela, true, wierszListy, rok);
  if (rekord == 0) return;
  const bool wpisy = tabela == "WPISY";
  if (!platform::PytanieZMozliwosciaZapamietania(
          wpisy ? "Czy na pewno chcesz edytować wprowadzony dokument?"
                : "Czy na pewno chcesz edytować zaksięgowany dokument?")) {
    return;
  }
  const int nWorkSpace = platform::OtworzZbior(tabelaRoku(tabela, rok));
  if (nWorkSpace <= 0) return;
  platform::XqlDbGoto(rekord);
  const auto& klasa = wpisy ? ports::EdycjaWpisu::nowy : ports::EdycjaZaksiegowanegoDokumentu::nowy;
  auto edytor = klasa.tryCreate(wpisy ? "Edycja wprowadzanego dokumentu" : "Edycja zaksięgowanego dokumentu",
                                nWorkSpace, platform::XqlRecNo());
  const auto zamknij = [nWorkSpace] {
    platform::KontekstZbioru k;
    platform::Wybierz(nWorkSpace);
    platform::ZamknijZbior();
  };
  if (!edytor || edytor->isDestroyed()) {
    zamknij();
    return;
  }
  nUtrzymujRekord = wierszListy;
  edytor->wylaczPrzyciskiPoruszania();
  edytor->bNaKoniec = [zamknij, po] {
    zamknij();
    if (po) po();
  };
  platform::GOkno().adopt(edytor).show();
}

bool PlanDokumentuZaksiegowanego::usunDokument(std::string_view tabela) {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (WorkSpace == 0 || platform::Eof() || !platform::IsFieldVar(K::UID)) return false;
  long long wierszListy = 0;
  int rok = 0;
  const long long rekord = znajdzZrodlo(tabela, false, wierszListy, rok);
  if (rekord == 0) return false;
  platform::KontekstZbioru dokument;
  if (!dokument.otworz(tabelaRoku(tabela, rok))) return false;
  if (!platform::XqlDbGoto(rekord)) return false;
  if (FunkcjeKsiegowe::dotyczyOkresuZamknietego() && !ZamknijOkres::pytanie()) return false;
  if (FunkcjeKsiegowe::dotyczyOkresuZawieszonego() && !ZamknijOkres::pytanieZawieszenie()) return false;
  if (!platform::Pytanie("Czy jesteś pewien, że chcesz usunąć zaznaczony dokument " +
                         platform::AllTrim(platform::FieldC(K::NUMER_DOK)) + " z dnia " +
                         platform::FormatujDate(platform::FieldD(K::DATA), "DD.MM.RRRR") +
                         ". Dane o tym dokumencie zostaną utracone bezpowrotnie?")) {
    return false;
  }
  nUtrzymujRekord = wierszListy;
  return FunkcjeKsiegowe::usunDokumentKsiegowy(tabela, true, false, rok);
}

void PlanDokumentuZaksiegowanego::setInputFocus() {
  if (Ewidencje::EwidencjeAktywne && numerEwidencji != Ewidencje::PokazNumerEwidencji) {
    numerEwidencji = Ewidencje::PokazNumerEwidencji;
    filtruj();
  } else if (lOdswiezPrzyZmianieDokumentowKsiegowych &&
             FunkcjeKsiegowe::dataOstatniejModyfikacji() != cDataOdswiezenia) {
    filtruj();
  }
  Plan::setInputFocus();
}

void PlanDokumentuZaksiegowanego::filtruj() {
  if (lOdswiezPrzyZmianieDokumentowKsiegowych) {
    cDataOdswiezenia = FunkcjeKsiegowe::dataOstatniejModyfikacji();
    if (Przegladarka) {
      if (nUtrzymujRekord != 0) {
        Przegladarka->RefreshAll();
        Przegladarka->idzDoRekordu(nUtrzymujRekord);
        nUtrzymujRekord = 0;
      } else {
        Przegladarka->skoczNaKoniec();
      }
    }
  }
  if (Przegladarka) Przegladarka->refreshFooter();
}

std::optional<long long> PlanDokumentuZaksiegowanego::tloWartosciKsiegowej() {
  const platform::Firma* firma = platform::host().oFirma.get();
  if (!firma || !platform::IsFieldVar(K::KSIEGA) || firma->ryczalt) return std::nullopt;
  if (!firma->pkpir) return std::nullopt;
  const int ksiega = static_cast<int>(platform::FieldN(K::KSIEGA).toLongLong());
  const auto R = [](const platform::Decimal& d) { return platform::Zaokraglij(d, 2); };
  const auto w = [&](int kod) { return R(FunkcjeKsiegowe::wartoscKsiegowa(kod)); };
  platform::Decimal suma;
  if (ksiega >= 10 && ksiega <= 16) {
    for (int kod = 10; kod <= 15; ++kod) suma += w(kod);
  } else if (ksiega >= 7 && ksiega <= 8) {
    suma = w(7) + w(8);
  } else {
    return std::nullopt;
  }
  if (w(0) == R(suma)) return std::nullopt;
  return platform::opcje().darkMode ? 142 + 256 * 38 + 65536 * 29 + 16777216 : 21976025;
}

platform::Value PlanDokumentuZaksiegowanego::colorBlock(const std::function<platform::Value()>& poprzedni) {
  if (auto tlo = tloWartosciKsiegowej()) return platform::Array{platform::Value(), platform::Value(*tlo)};
  if (poprzedni) return poprzedni();
  return {};
}

}  // namespace ksiegi
