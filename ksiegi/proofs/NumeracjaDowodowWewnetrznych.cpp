// The internal-proof numbering over DW: month 0 under yearly numbering.
#include "ksiegi/proofs/NumeracjaDowodowWewnetrznych.h"

#include "ksiegi/proofs/NumerDowoduWewnetrznego.h"
#include "ksiegi/proofs/NumeracjaWTabeli.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

namespace {
const NumeracjaWTabeli kDW{"DW"};
}  // namespace

int NumeracjaDowodowWewnetrznych::pierwszyWolny(int rok, int miesiac) {
  return kDW.pierwszyWolny(rok, NumerDowoduWewnetrznego::formatZawieraMiesiac() ? miesiac : 0);
}

int NumeracjaDowodowWewnetrznych::kolejnyWolny(std::optional<int> rok, std::optional<int> miesiac) {
  const int m = NumerDowoduWewnetrznego::formatZawieraMiesiac()
                    ? miesiac.value_or(platform::host().MiesiacKsiegowy)
                    : 0;
  return kDW.kolejnyWolny(rok.value_or(platform::host().RokKsiegowy), m);
}

bool NumeracjaDowodowWewnetrznych::wolny(int rok, int miesiac, int numer) {
  return kDW.wolny(rok, miesiac, numer);
}

namespace {
using N = NumeracjaDowodowWewnetrznych;
const platform::ClassRegistrar kRejestracja{platform::ClassDef("NumeracjaDowodowWewnetrznych")
                                                .classMethod("pierwszyWolny", &N::pierwszyWolny)
                                                .classMethod("kolejnyWolny", &N::kolejnyWolny)
                                                .classMethod("wolny", &N::wolny)};
}  // namespace

}  // namespace ksiegi
