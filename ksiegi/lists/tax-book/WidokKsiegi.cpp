/*
 * Gives the book views their shared closing column, buttons, range dialog and guarded outside
 * calls through static functions that keep no state. A view adds its own columns before
 * zakonczKolumny, takes the frame from przyciski, and adds its buttons around those of
 * usunIEwidencja. The handlers hold the view by reference, so they may run only while it lives.
 */
#include "ksiegi/lists/tax-book/WidokKsiegi.h"

#include <exception>
#include <memory>

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "ksiegi/lists/tax-book/ZakresDni.h"
#include "ksiegi/ports/Inwentaryzacja.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Value;

void WidokKsiegi::zakonczKolumny(PlanDokumentuZaksiegowanego& plan, platform::PROSTAPRZEGLADARKA& p) {
  p.addColumn([] { return platform::Eof() ? Value() : Value(podstawy::FunkcjeKsiegowe::UWAGI()); }, 20,
              "Uwagi", "C");
  p.setOrderFrozen(true);  // NR numbers the book in its own order
  p.setLeftFrozen(1);
  p.ItemSelected = [&plan] { plan.podglad(); };
}

// The frame is stored in plan.Ramka as well as returned, so the view can go on adding buttons to
// it.
platform::RAMKAPRZYCISKOW& WidokKsiegi::przyciski(PlanDokumentuZaksiegowanego& plan,
                                                  std::optional<int> dlugoscPrzycisku) {
  plan.Ramka = &plan.drawingArea().add<platform::RAMKAPRZYCISKOW>(platform::Point{5, 5});
  auto& r = *plan.Ramka;
  if (dlugoscPrzycisku) r.dlugoscPrzycisku = *dlugoscPrzycisku;
  r.create();
  PlanDokumentuZaksiegowanego::klawisz(r.dodaj("Podgląd", 15, 196, [&plan] { plan.podglad(); }), 3);
  PlanDokumentuZaksiegowanego::klawisz(r.dodaj("Edytuj", 8, 0, [&plan] { plan.edytujDokument(); }), 4);
  return r;
}

void WidokKsiegi::usunIEwidencja(PlanDokumentuZaksiegowanego& plan, platform::RAMKAPRZYCISKOW& r) {
  PlanDokumentuZaksiegowanego::klawisz(r.dodaj("Usuń", 12, 0, [&plan] { plan.usunDokument(); }), 8);
  PlanDokumentuZaksiegowanego::dodajPrzyciskEwidencji(r);
}

void WidokKsiegi::inwentaryzacja(PlanDokumentuZaksiegowanego& plan, platform::RAMKAPRZYCISKOW& r) {
  PlanDokumentuZaksiegowanego::klawisz(
      r.dodaj("   Inwentaryzacja", 90, 208,
              [&plan] {
                // The window refers to the view without owning it.
                auto zrodlo = std::shared_ptr<platform::Plan>(std::shared_ptr<platform::Plan>(), &plan);
                // The pointer above has an empty owner: it points at the view but cannot keep it
                // alive. The main window adopts the new window because okno ends with this
                // handler.
                if (auto okno = ports::Inwentaryzacja::nowy.tryCreate(zrodlo); okno && !okno->isDestroyed()) {
                  platform::GOkno().adopt(okno).show();
                }
              }),
      9);
}

void WidokKsiegi::niestandardowyZakres(PlanDokumentuZaksiegowanego& plan,
                                       const std::function<void(const Value&)>& filtruj) {
  // Runs after OK only, so a cancelled dialog changes neither the period nor the focus. The filter
  // is copied into the callback, while the view is referred to.
  ZakresDni::wybierz(plan, [&plan, filtruj](const platform::Date& od, const platform::Date& doDnia) {
    filtruj(Value(platform::Array{Value(od), Value(doDnia)}));
    plan.Przegladarka->setInputFocus();
  });
}

void WidokKsiegi::zewnetrzne(const std::function<void()>& wywolanie) {
  try {
    // Exceptions not derived from std::exception pass through to the caller.
    wywolanie();
  } catch (const std::exception& blad) {
    platform::Niepowodzenie(blad.what());
  }
}

}  // namespace ksiegi
