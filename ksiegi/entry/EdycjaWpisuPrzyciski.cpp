// The entry form's own buttons: the printout, the OCR fill, the numbered sub-register and, in a
// preview, the document's payments.
#include "ksiegi/entry/DrukujDokumentWewnetrzny.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PrzyciskZaplat.h"
#include "platform/services/Dialogs.h"
#include "platform/services/UslugaOCR.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {

using platform::Point;
using platform::Size;

void EdycjaWpisu::zbudujPrzyciski() {
  auto& przyciskOcr =
      dodajMalyPrzycisk(185, "Naciśnij jeśli chcesz odczytać dokument przy użyciu systemu OCR");
  przyciskOcr.tabStop = false;
  przyciskOcr.create();
  przyciskOcr.activate = [this] {
    // Without the recognition service the user is told, never left with a button that does nothing.
    const auto usluga = platform::UslugaOCR::biezaca();
    if (!usluga || !usluga->jestZainicjalizowany()) {
      platform::Niepowodzenie("Odczyt dokumentu przy użyciu systemu OCR nie jest dostępny.");
      return;
    }
    ocr();
  };
  if (podstawy::Ewidencje::EwidencjeAktywne) {
    auto& ewidencja = dodajMalyPrzycisk(18);
    ewidencja.create(1537);
    ewidencja.activate = [this] { wybierzEwidencje(); };
  }
  if (lPodglad) {
    auto& zaplaty = drawingArea().add<PrzyciskZaplat>(Point{140, 50}, Size{20, 20});
    zaplaty.tabStop = false;
    zaplaty.create();
    zaplaty.bDaneDokumentu = [this] {
      return PrzyciskZaplat::DaneDokumentu{rokKsiegowy(), kontrahent(), numerDokumentu(), dataDokumentu(),
                                           waluta()};
    };
  }
}

EdycjaWpisu& EdycjaWpisu::drukuj() {
  // The printout shows the amounts after deductions; the box is put back as the user left it.
  auto& poOdliczeniach = Pole.get<platform::POLEZAZNACZENIA>(PoleWpisu::PoOdliczeniach);
  const bool bylo = poOdliczeniach.PobierzDana().toLogical();
  if (!bylo) {
    poOdliczeniach.UstawDana(true);
    if (poOdliczeniach.selected) poOdliczeniach.selected();
  }
  DrukujDokumentWewnetrzny(lRyczalt, Pole, *PoleStawekVAT, *PoleKolumn);
  if (poOdliczeniach.PobierzDana().toLogical() != bylo) {
    poOdliczeniach.UstawDana(bylo);
    if (poOdliczeniach.selected) poOdliczeniach.selected();
  }
  return *this;
}

void EdycjaWpisu::wybierzEwidencje() {
  ostatniNumerEwidencji = numerEwidencji.value_or(0);
  podstawy::Ewidencje::Wybierz(
      numerEwidencji, false,
      [this](int numer, podstawy::SelektorEwidencji, const std::string&) { numerEwidencji = numer; });
}

}  // namespace ksiegi
