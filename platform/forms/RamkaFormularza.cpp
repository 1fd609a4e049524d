// The frame's life cycle of a form.
#include "platform/forms/RamkaFormularza.h"

#include "platform/forms/FormHost.h"
#include "platform/forms/OKNOFORMULARZA.h"
#include "platform/forms/PasekPrzewijania.h"
#include "platform/payroll/POLEWYBORUPRACOWNIKAPIT11.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace platform {

void FORMULARZEINIT() {
  FormHost& f = formHost();
  f.FOrdZu = nullptr;
  f.FormPrzyciskAkt = nullptr;
  f.FormPrzyciskEDeklaracja = nullptr;
  f.oScrH = nullptr;
  f.oScrV = nullptr;
}

void USUNBLOKIOBSLUGIFORMULARZA() {
  formHost().ZakonczIZapiszForm = nullptr;
  formHost().PrzeczytajForm = nullptr;
}

void FORMULARZUSTALWIELKOSCOKNA(Window*, int& szerokosc, int& wysokosc) {
  szerokosc = 900;
  wysokosc = 700;
}

bool INICJALIZACJAFORMULARZA() {
  FormHost& f = formHost();
  if (f.odmowInicjalizacji || f.OknoFormularza == nullptr) return false;
  DrawingArea& obszar = f.OknoFormularza->drawingArea();
  const Size rozmiar = f.OknoFormularza->currentSize();
  f.oScrH = &obszar.add<PasekPrzewijania>(Point{0, 0}, Size{rozmiar.width, 15});
  f.oScrV = &obszar.add<PasekPrzewijania>(Point{rozmiar.width - 15, 15}, Size{15, rozmiar.height - 15});
  auto& akt = obszar.add<PrzyciskZIkona>(Point{rozmiar.width - 330, rozmiar.height - 30}, Size{100, 25},
                                         "Aktualizuj", 0);
  akt.create("Wypełnij formularz na podstawie danych płacowych");
  auto& ed = obszar.add<PrzyciskZIkona>(Point{rozmiar.width - 220, rozmiar.height - 30}, Size{100, 25},
                                        "E-deklaracja", 0);
  ed.create("Utwórz e-deklarację z formularza");
  f.FormPrzyciskAkt = &akt;
  f.FormPrzyciskEDeklaracja = &ed;
  // The frame's own chooser of the employee whose form is shown: a choice re-reads the form.
  obszar.add<Napis>(Point{10, rozmiar.height - 30}, "Pracownik");
  auto& pracownik = obszar.add<POLEWYBORUPRACOWNIKAPIT11>(Point{80, rozmiar.height - 30}, Size{300, 20});
  pracownik.lWszyscy = true;
  pracownik.create("Pracownik, którego formularz jest pokazany");
  pracownik.UstawDana(Decimal(f.DektarPracownik));
  pracownik.bZmiana = [&pracownik] {
    FormHost& stan = formHost();
    if (stan.PrzeczytajForm && !stan.FormTylkoPodglad && pracownik.RecNo() > 0)
      stan.PrzeczytajForm(pracownik.RecNo());
  };
  f.JestFormularz = true;
  return true;
}

void PRZESUNPRZYCISKI() {}

void ZAKONCZENIEFORMULARZA() {
  FormHost& f = formHost();
  if (!f.JestFormularz) return;
  f.JestFormularz = false;
  if (f.ZakonczIZapiszForm) f.ZakonczIZapiszForm();
}

void ZAMKNIJFORMULARZJAKJEST() {
  FormHost& f = formHost();
  if (f.OknoFormularza != nullptr && f.OknoFormularza->isOpen()) f.OknoFormularza->close();
  ZAKONCZENIEFORMULARZA();
}

Point SRODEKOKNA(const DrawingArea& obszar, Size rozmiar) {
  const Size caly = obszar.currentSize();
  return {(caly.width - rozmiar.width) / 2, (caly.height - rozmiar.height) / 2};
}

Size DPISCALE(Size rozmiar) { return rozmiar; }

}  // namespace platform
