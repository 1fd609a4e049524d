// The form window.
#include "dektar/current/OknoDektaru.h"

#include "dektar/current/MapaDektaru.h"
#include "dektar/current/StronyDektaru.h"
#include "dektar/current/ZapisanyDektar.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/OKNOFORMULARZA.h"
#include "platform/forms/PasekPrzewijania.h"
#include "platform/forms/RamkaFormularza.h"
#include "platform/forms/edeklaracje/EDEKLARACJA.h"
#include "platform/payroll/Pracownik.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/MainWindow.h"

namespace dektar {

using namespace platform;

namespace {

Size rozmiarZakladek(const OKNOFORMULARZA& okno) {
  const Size caly = okno.currentSize();
  return {caly.width - 10, caly.height - 40};
}

}  // namespace

bool OknoDektaru::uruchom(const WersjaDektaru& w, Window* rodzic, const Value&, const Value& pracownik,
                          const Value& tylkoPodglad) {
  FormHost& f = formHost();
  if (rodzic == nullptr) rodzic = &GOkno();
  long long rekord = pracownik.isNil() ? 0 : pracownik.toInt();
  if (!f.JestFormularz && tylkoPodglad.isLogical()) f.FormTylkoPodglad = tylkoPodglad.asLogical();
  // A form still open is ended as it stands (saved for its own employee) before another one opens.
  if (f.JestFormularz) ZAMKNIJFORMULARZJAKJEST();
  if (rekord < 1) rekord = Pracownik::pierwszyZatrudnionyWRoku(host().RokKsiegowy);
  f.DektarPracownik = rekord;
  FORMULARZEINIT();
  f.Pit5Wersja = w.numer;
  f.FormWersja = kFormWersja;
  if (f.FormData.size() < w.elementyFormData) {
    f.FormData.clear();
    f.FormData.resize(w.elementyFormData);
  }
  for (int i = 1; i <= w.elementyFormData; ++i) f.FormData[i].clear();
  USUNBLOKIOBSLUGIFORMULARZA();

  int szerokosc = 0, wysokosc = 0;
  FORMULARZUSTALWIELKOSCOKNA(rodzic, szerokosc, wysokosc);
  auto okno = std::make_shared<OKNOFORMULARZA>(
      rodzic, SRODEKOKNA(rodzic->drawingArea(), DPISCALE({szerokosc, wysokosc})), Size{szerokosc, wysokosc},
      "IFT-1/IFT-1R");
  f.OknoFormularza = &GOkno().adopt(okno);
  okno->icon = 283;
  okno->create();
  if (!INICJALIZACJAFORMULARZA()) return false;

  f.ZFormularz = &okno->drawingArea().add<GRUPAZAKLADEK>(Point{5, 5}, rozmiarZakladek(*okno));
  for (int n = 1; n <= w.liczbaStron; ++n) f.ZFormularz->dodaj(w.tytulZakladki + std::to_string(n));
  f.FormSzaryK = GRAMAKERGBCOLOR(200, 200, 200);
  f.FormCiemnyK = GRAMAKERGBCOLOR(100, 100, 100);
  f.FormSzary = f.FormSzaryK;
  f.FormCiemny = f.FormCiemnyK;
  f.Filosc = w.liczbaStron;
  f.F = Slots<FORMULARZ>();
  f.F.resize(f.Filosc);
  for (int n = 1; n <= w.liczbaStron; ++n) {
    FORMULARZ& strona = StronyDektaru::zrob(w, n, *f.ZFormularz, *f.ZFormularz->zakladka[n]);
    strona.nr = n;
    strona.nrmin = 1;
    strona.nrmax = w.liczbaStron;
    f.F[n] = &strona;
  }
  f.FOrdZu = nullptr;
  if (w.mapa()) MapaDektaru::zbuduj(w);
  f.oScrH->setData(f.F[1]->X);
  f.oScrV->setData(f.F[1]->wY - f.F[1]->Y - f.oScrV->setScrollBoxSize());
  okno->resize = [] {
    FormHost& stan = formHost();
    if (stan.ZFormularz && stan.OknoFormularza)
      stan.ZFormularz->setSize(rozmiarZakladek(*stan.OknoFormularza));
  };
  okno->close = [] {
    ZAKONCZENIEFORMULARZA();
    if (OKNOFORMULARZA* o = formHost().OknoFormularza) o->destroy();
    formHost().OknoFormularza = nullptr;
  };
  PRZESUNPRZYCISKI();
  okno->resize();
  if (!okno->ShowOrDestroy()) return false;
  f.FormMaxMiesiac = 12;
  if (f.FormPrzyciskAkt && w.dialogAktualizacji)
    f.FormPrzyciskAkt->activate = [&w] { w.dialogAktualizacji(w); };
  if (f.FormPrzyciskEDeklaracja) f.FormPrzyciskEDeklaracja->activate = [&w] { uruchomED(w); };
  ZapisanyDektar::przeczytaj(w, f.DektarPracownik, false);
  f.ZakonczIZapiszForm = [&w] { ZapisanyDektar::zapisz(w); };
  f.PrzeczytajForm = [&w](long long r) { ZapisanyDektar::przeczytaj(w, r); };
  f.ZFormularz->ustawAktywna(1);
  f.ZFormularz->zakladka[1]->setInputFocus();
  return true;
}

void OknoDektaru::uruchomED(const WersjaDektaru& w) {
  if (!ClassRegistry::hasClass(w.klasaDeklaracji)) {
    Niepowodzenie("E-deklaracji formularza IFT-1/IFT-1R w wersji " + std::to_string(w.numer) +
                  " ten program jeszcze nie tworzy.");
    return;
  }
  ClassRegistry::createAs<EDEKLARACJA>(w.klasaDeklaracji)->Aktywuj();
}

}  // namespace dektar
