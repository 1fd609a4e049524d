// The vehicle-cost register builder.
#include "ksiegi/vehicles/EwidencjaKosztowPojazdow.h"

#include "ksiegi/dictionary/PKPIR.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/OknoOczekiwania.h"

namespace ksiegi {

namespace k = kolumny::PKPIR;

int EwidencjaKosztowPojazdow::otworz(std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
                                     std::optional<int> numerEwidencji, std::optional<bool> niezaksiegowane,
                                     const std::optional<std::string>& katalog,
                                     const std::optional<std::string>& numerRejestracyjny) {
  int obszar = 0;
  {
    platform::OknoOczekiwania czekaj("Trwa przygotowywanie Ewidencji kosztów pojazdów...");
    obszar = platform::OtworzZbior("PKPiR");
    if (obszar <= 0) {
      platform::Niepowodzenie("Nie można przygotować ewidencji kosztów pojazdów: " +
                              platform::OstatniBladDanych());
      return obszar;
    }
    // Rows go in in record order: an index order would re-read the table's order at each append.
    platform::UstawPorzadek(0);
    EwidencjaKosztowPojazdow e(obszar);
    e.ustawZakres(od, doDnia, numerEwidencji, niezaksiegowane, katalog);
    if (numerRejestracyjny) e.pojazd_ = platform::AllTrim(*numerRejestracyjny);
    e.przygotuj();
  }
  platform::Wybierz(obszar);
  platform::GoTop();
  return obszar;
}

void EwidencjaKosztowPojazdow::przegladajDokumenty(const std::string& tabela) {
  // Only the vehicles' documents leave the engine: the year is read once, no row of another cost.
  kopiujDokumentyOkresu(tabela, "NUMER_REJ<>''", [this] {
    const std::string numerRej = platform::AllTrim(platform::FieldC(k::NUMER_REJ));
    return !numerRej.empty() && (!pojazd_ || numerRej == *pojazd_);
  });
}

namespace {
const platform::ClassRegistrar kRejestracja{platform::ClassDef("EwidencjaKosztowPojazdow")
                                                .inherits("EwidencjaKsiegowa")
                                                .classMethod("otworz", &EwidencjaKosztowPojazdow::otworz)};
}  // namespace

}  // namespace ksiegi
