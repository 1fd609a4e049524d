// Posting a saved entry from WPISY into DZIENNIK, and the append of a new entry into another booking
// year's WPISY. The move is one transaction under the row's own lock: two posters of one row never both
// copy it, a crash between the copy and the delete leaves it in WPISY alone, and a refusal is told.
#include <chrono>
#include <exception>
#include <thread>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::host;

namespace {

// RokKsiegowy and the year folder as they were, on every path out.
class RokKsiegowyPrzywracany {
 public:
  explicit RokKsiegowyPrzywracany(int rok) : rok_(host().RokKsiegowy), katalog_(host().KatalogDanych) {
    host().RokKsiegowy = rok;
    if (!host().KatalogKorzenia.empty())
      host().KatalogDanych = host().KatalogKorzenia + std::to_string(rok) + "/";
  }
  ~RokKsiegowyPrzywracany() {
    host().RokKsiegowy = rok_;
    host().KatalogDanych = katalog_;
  }
  RokKsiegowyPrzywracany(const RokKsiegowyPrzywracany&) = delete;
  RokKsiegowyPrzywracany& operator=(const RokKsiegowyPrzywracany&) = delete;

 private:
  int rok_;
  std::string katalog_;
};

}  // namespace

EdycjaWpisu::Ksiegowanie EdycjaWpisu::przeniesDoDziennika(long long rekord, std::string* powod) {
  auto odmowa = [powod](std::string tekst) {
    if (powod) *powod = std::move(tekst);
    return Ksiegowanie::Odmowa;
  };
  platform::KontekstZbioru wpisy;
  if (rekord <= 0) return Ksiegowanie::Brak;
  if (!wpisy.otworz("WPISY")) return odmowa(platform::OstatniBladDanych());
  try {
    platform::Transakcja transakcja;
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::milliseconds(czekanieNaWierszMs);
    for (;;) {
      wpisy.wybierz();
      if (!platform::GoTo(rekord)) return Ksiegowanie::Brak;
      if (platform::RecLock()) break;
      if (platform::PowodOdmowy() == platform::Odmowa::Usuniety) return Ksiegowanie::Brak;
      if (std::chrono::steady_clock::now() >= koniec) {
        return odmowa("dokument jest w tej chwili używany przez innego użytkownika.");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!podstawy::FunkcjeKsiegowe::copyRecord("WPISY", "DZIENNIK")) {
      return odmowa("nie można dopisać go do dziennika. " + platform::OstatniBladDanych());
    }
    if (poKopiiDoDziennika) poKopiiDoDziennika();
    wpisy.wybierz();
    if (!platform::UsunRekord()) return odmowa("nie można go usunąć z okna wprowadzania dokumentów.");
    transakcja.commit();
  } catch (const std::exception& e) {
    return odmowa(e.what());
  }
  return Ksiegowanie::Przeniesiony;
}

EdycjaWpisu& EdycjaWpisu::ksieguj(std::optional<long long> nId) {
  if (platform::Upper(WewnetrznyZbior) == "DZIENNIK" || !lPozwalajZaksiegowacDokument) return *this;
  if (!tylkoRozliczenie_ &&
      !platform::PytanieZMozliwosciaZapamietania(
          "Czy chcesz od razu zaksięgować dokument?\r\n\r\n"
          "Niezaksięgowany dokument zostanie umieszczony w oknie wprowadzania dokumentów.")) {
    return *this;
  }
  std::string powod;
  const std::string numer = platform::AllTrim(numerDokumentu());
  if (przeniesDoDziennika(nId.value_or(zapisanyRekord_), &powod) == Ksiegowanie::Odmowa) {
    platform::Niepowodzenie("Nie udało się zaksięgować dokumentu " + numer + ": " + powod +
                            "\r\n\r\nDokument pozostał w oknie wprowadzania dokumentów.");
    return *this;
  }
  podstawy::FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  return *this;
}

bool EdycjaWpisu::recAppend() {
  wrocDoBiezacegoRoku();  // a refused save may have left the other year's table open
  const int rok = rokKsiegowy();
  if (rok == 0 || rok == host().RokKsiegowy) return OknoEdycji::recAppend();
  RokKsiegowyPrzywracany przywroc(rok);
  const int obszar = platform::OtworzZbior(host().KatalogKorzenia + std::to_string(rok) + "\\WPISY");
  if (obszar <= 0) return false;
  obszarBiezacegoRoku_ = WorkSpace;
  WorkSpace = obszar;
  lWewnetrznyZbiorZInnegoRoku = true;
  return OknoEdycji::recAppend();
}

void EdycjaWpisu::wrocDoBiezacegoRoku() {
  if (!lWewnetrznyZbiorZInnegoRoku) return;
  const int wybrany = platform::Wybrany();
  const int inny = WorkSpace;
  platform::Wybierz(inny);
  platform::ZamknijZbior();
  WorkSpace = obszarBiezacegoRoku_;
  obszarBiezacegoRoku_ = 0;
  lWewnetrznyZbiorZInnegoRoku = false;
  platform::Wybierz(wybrany == inny ? WorkSpace : wybrany);
}

}  // namespace ksiegi
