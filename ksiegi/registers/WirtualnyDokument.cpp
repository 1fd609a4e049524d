// The builder without a walk, for the entry editor's scratch row.
#include "ksiegi/registers/WirtualnyDokument.h"

#include <memory>

#include "ksiegi/ports/WirtualnyDokument.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"

namespace ksiegi {

void WirtualnyDokument::obliczBezOdliczen() {
  const int zrodlo = platform::Wybrany();
  platform::Wybierz(nWorkSpace);
  platform::RecLock();
  EwidencjaKsiegowa::obliczBezOdliczen();
  platform::Wybierz(zrodlo);
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("WirtualnyDokument")
        .inherits("EwidencjaKsiegowa")
        .creates([](std::optional<int> obszar) { return std::make_shared<WirtualnyDokument>(obszar); })
        .method("obliczBezOdliczen", [](WirtualnyDokument& d) { d.obliczBezOdliczen(); })
        // The entry editor's scratch row: the current row of the current area.
        .classMethod(ports::WirtualnyDokument::obliczBezOdliczen,
                     [] { WirtualnyDokument().obliczBezOdliczen(); })
        .method("przegladajDokumenty", [](WirtualnyDokument&) {})};
}  // namespace

}  // namespace ksiegi
