// The rental records builder.
#include "ksiegi/registers/lump-sum/EwidencjaNajmu.h"

#include "ksiegi/dictionary/PKPIR.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/ui/OknoOczekiwania.h"

namespace ksiegi {

namespace k = kolumny::PKPIR;

// Runs the whole build in an inner scope, so the builder and the waiting window are gone before
// the caller gets the area. When the table can't be opened, the failure is reported and the area
// number, 0 or less, goes back as the sign that no records were made.
int EwidencjaNajmu::otworz(std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
                           std::optional<int> numerEwidencji, std::optional<bool> niezaksiegowane,
                           const std::optional<std::string>& katalog) {
  int obszar = 0;
  {
    platform::OknoOczekiwania czekaj("Trwa przygotowywanie Ewidencji najmu, podnajmu, dzierżawy...");
    obszar = platform::OtworzZbior("PKPiR");
    // Rows go in in record order: an index order would re-read the table's order at each append.
    if (obszar > 0) platform::UstawPorzadek(0);
    if (obszar <= 0) {
      platform::Niepowodzenie("Nie można przygotować ewidencji najmu: " + platform::OstatniBladDanych());
      return obszar;
    }
    EwidencjaNajmu e(obszar);
    e.ustawZakres(od, doDnia, numerEwidencji, niezaksiegowane, katalog);
    e.przygotuj();
  }
  // Selected here whatever area the build left current, since GoTop moves within the selected one.
  platform::Wybierz(obszar);
  platform::GoTop();
  return obszar;
}

// Leaves the walk and the copying to the base class and gives it only the test: a document enters
// when its NAJEM_TYP is not 0.
void EwidencjaNajmu::przegladajDokumenty(const std::string& tabela) {
  kopiujDokumentyOkresu(tabela, "", [] { return !platform::FieldN(k::NAJEM_TYP).isZero(); });
}

namespace {
const platform::ClassRegistrar kRejestracja{platform::ClassDef("EwidencjaNajmu")
                                                .inherits("EwidencjaKsiegowa")
                                                .classMethod("otworz", &EwidencjaNajmu::otworz)};
}  // namespace

}  // namespace ksiegi
