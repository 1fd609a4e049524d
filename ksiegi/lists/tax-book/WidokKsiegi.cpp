#include "ksiegi/lists/tax-book/WidokKsiegi.h"

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "platform/data/DataLayer.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Value;
using podstawy::Ewidencje;

void WidokKsiegi::klawisz(platform::PrzyciskZIkona& przycisk, int f) {
  przycisk.skrotKlawiszowy(platform::KlawiszF(f));
}

void WidokKsiegi::zakonczKolumny(PlanDokumentuZaksiegowanego& plan, platform::PROSTAPRZEGLADARKA& p) {
  p.addColumn([] { return platform::Eof() ? Value() : Value(podstawy::FunkcjeKsiegowe::UWAGI()); }, 20,
              "Uwagi", "C");
  p.setOrderFrozen(true);  // NR numbers the book in its own order
  p.setLeftFrozen(1);
  p.ItemSelected = [&plan] { plan.podglad(); };
}

platform::RAMKAPRZYCISKOW& WidokKsiegi::przyciski(PlanDokumentuZaksiegowanego& plan,
                                                  std::optional<int> dlugoscPrzycisku) {
  plan.Ramka = &plan.drawingArea().add<platform::RAMKAPRZYCISKOW>(platform::Point{5, 5});
  auto& r = *plan.Ramka;
  if (dlugoscPrzycisku) r.dlugoscPrzycisku = *dlugoscPrzycisku;
  r.create();
  klawisz(r.dodaj("Podgląd", 15, 196, [&plan] { plan.podglad(); }), 3);
  klawisz(r.dodaj("Edytuj", 8, 0, [&plan] { plan.edytujDokument(); }), 4);
  return r;
}

void WidokKsiegi::usunIEwidencja(PlanDokumentuZaksiegowanego& plan, platform::RAMKAPRZYCISKOW& r) {
  klawisz(r.dodaj("Usuń", 12, 0, [&plan] { plan.usunDokument(); }), 8);
  if (Ewidencje::EwidencjeAktywne) {
    klawisz(r.dodaj("Ewidencja", 18, 1536, [] { Ewidencje::ZmienPokazywana(); }), 11);
  }
}

}  // namespace ksiegi
