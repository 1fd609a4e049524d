// Showing a document in the list window of its table.
#include "podstawy/documents/WyszukajDokument.h"

#include <memory>

#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "podstawy/documents/Host.h"

namespace podstawy {

namespace {

// Opens the list window that belongs to a document's table and moves it to the document's record.
// The table name selects a class name, the class registry creates the object, and the main window
// takes it over if it is a window. An unknown table, or a class that cannot be created, ends the
// call quietly.
const char* klasaListy(const std::string& tabela) {
  if (tabela == "WPISY") return "PlanWpisow";
  if (tabela == "DZIENNIK") return "PlanDziennika";
  if (tabela == "OBROTYD") return firma().gospodarkaMagazynowa ? "PlanDokumentowMagazynu" : "PlanFaktur";
  return nullptr;
}

}  // namespace

void WyszukajDokument::pokaz(const OdnosnikDokumentu& dokument) {
  const char* klasa = klasaListy(dokument.tabela);
  if (!klasa) return;
  platform::ZachowajObszar obszar;
  auto okno = platform::ClassRegistry::tryCreate(klasa);
  if (!okno) return;
  // A list window lives until the user closes it.
  if (auto lista = std::dynamic_pointer_cast<platform::Window>(okno)) platform::GOkno().adopt(lista);
  const std::string nazwa = okno->className();
  // The window is found by class name among those of the main window; the first match ends the
  // search, even when it has no Przegladarka to move.
  for (platform::Window* w : platform::GOkno().windows()) {
    if (w->className() != nazwa) continue;
    auto* lista = dynamic_cast<platform::Plan*>(w);
    if (lista && lista->Przegladarka) lista->Przegladarka->idzDoRekordu(dokument.rekord);
    break;
  }
}

}  // namespace podstawy
