// Showing a document in the list window of its table.
#include "podstawy/common/WyszukajDokument.h"

#include <memory>

#include "ksiegi/ports/PlanDziennika.h"
#include "ksiegi/ports/PlanWpisow.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/PlanDokumentowMagazynu.h"
#include "platform/ports/PlanFaktur.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "podstawy/common/Host.h"

namespace podstawy {

namespace {

using Lista = platform::ConstructorPort<std::shared_ptr<platform::Plan>()>;

const Lista* listaTabeli(const std::string& tabela) {
  if (tabela == "WPISY") return &ksiegi::ports::PlanWpisow::nowy;
  if (tabela == "DZIENNIK") return &ksiegi::ports::PlanDziennika::nowy;
  if (tabela == "OBROTYD") {
    return firma().gospodarkaMagazynowa ? &platform::ports::PlanDokumentowMagazynu::nowy
                                        : &platform::ports::PlanFaktur::nowy;
  }
  return nullptr;
}

}  // namespace

void WyszukajDokument::pokaz(const OdnosnikDokumentu& dokument) {
  const Lista* lista = listaTabeli(dokument.tabela);
  if (!lista) return;
  platform::KontekstZbioru obszar;
  auto okno = lista->tryCreate();
  if (!okno) return;
  // A list window lives until the user closes it.
  platform::GOkno().adopt(okno);
  const std::string nazwa = okno->className();
  for (platform::Window* w : platform::GOkno().windows()) {
    if (w->className() != nazwa) continue;
    auto* lista = dynamic_cast<platform::Plan*>(w);
    if (lista && lista->Przegladarka) lista->Przegladarka->idzDoRekordu(dokument.rekord);
    break;
  }
}

namespace {
// The finders of linked documents (WyszukajDokumentMagazynowy) inherit pokaz and supply the rest.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("WyszukajDokument").classMethod("pokaz", &WyszukajDokument::pokaz)};
}  // namespace

}  // namespace podstawy
