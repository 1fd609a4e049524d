// The option groups of this subsystem in the options window: the import of documents, the company (the
// tax book's numbering and the taxed-sales share), and the tax book view's numbering.
#include "ksiegi/options/OpcjeImportowania.h"
#include "ksiegi/options/OpcjeImportowaniaWprowadzanieKontrahentow.h"
#include "ksiegi/options/OpcjeNumeracji.h"
#include "ksiegi/options/OpcjeUdzialuSprzedazyOpodatkowanej.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"

namespace ksiegi {

namespace {

struct GrupyOpcji {
  GrupyOpcji() {
    platform::OKNOEDYCJIOPCJI::zarejestrujGrupe(
        "Importowanie dokumentów", [](platform::OKNOEDYCJIOPCJI& okno) {
          okno.dodaj<OpcjeImportowania>("Importowanie", OpcjeImportowania::Count());
          okno.dodaj<OpcjeImportowaniaWprowadzanieKontrahentow>(
              "Kontrahenci", OpcjeImportowaniaWprowadzanieKontrahentow::Count());
        });
    // The tax book view's own options ("Numeracja" of its button frame and menu).
    platform::OKNOEDYCJIOPCJI::zarejestrujGrupe(
        "Podatkowa Księga Przychodów i Rozchodów", [](platform::OKNOEDYCJIOPCJI& okno) {
          okno.dodaj<OpcjeNumeracji>("Numeracja", OpcjeNumeracji::Count());
        });
    platform::OKNOEDYCJIOPCJI::zarejestrujGrupe("Firma", [](platform::OKNOEDYCJIOPCJI& okno) {
      okno.dodaj<OpcjeNumeracji>("Numeracja", OpcjeNumeracji::Count());
      okno.dodaj<OpcjeUdzialuSprzedazyOpodatkowanej>("Sprzedaż opodatkowana i zwolniona",
                                                     OpcjeUdzialuSprzedazyOpodatkowanej::Count());
    });
  }
} const kGrupy;

}  // namespace

}  // namespace ksiegi
