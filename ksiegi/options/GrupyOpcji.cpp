// The option groups of this subsystem in the options window: the import of documents, and the company
// (the tax book's numbering and the taxed-sales share).
#include "ksiegi/options/OpcjeImportowania.h"
#include "ksiegi/options/OpcjeImportowaniaWprowadzanieKontrahentow.h"
#include "ksiegi/options/OpcjeNumeracji.h"
#include "ksiegi/options/OpcjeUdzialuSprzedazyOpodatkowanej.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"

namespace ksiegi {

namespace {

struct GrupyOpcji {
  GrupyOpcji() {
    platform::OKNOEDYCJIOPCJI::zarejestrujGrupe("Importowanie dokumentów", [](platform::OKNOEDYCJIOPCJI& okno) {
      okno.dodaj<OpcjeImportowania>("Importowanie", OpcjeImportowania::Count());
      okno.dodaj<OpcjeImportowaniaWprowadzanieKontrahentow>("Kontrahenci",
                                                            OpcjeImportowaniaWprowadzanieKontrahentow::Count());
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
