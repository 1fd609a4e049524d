// The accounting-note numbering over NKS: month 0 under yearly numbering.
#include "ksiegi/notes/NumeracjaNotKsiegowych.h"

#include "ksiegi/notes/NumerNotyKsiegowej.h"
#include "ksiegi/proofs/NumeracjaWTabeli.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

namespace {
const NumeracjaWTabeli kNKS{"NKS"};
}  // namespace

int NumeracjaNotKsiegowych::pierwszyWolny(int rok, int miesiac) {
  return kNKS.pierwszyWolny(rok, NumerNotyKsiegowej::formatZawieraMiesiac() ? miesiac : 0);
}

int NumeracjaNotKsiegowych::kolejnyWolny(std::optional<int> rok, std::optional<int> miesiac) {
  const int m =
      NumerNotyKsiegowej::formatZawieraMiesiac() ? miesiac.value_or(platform::host().MiesiacKsiegowy) : 0;
  return kNKS.kolejnyWolny(rok.value_or(platform::host().RokKsiegowy), m);
}

bool NumeracjaNotKsiegowych::wolny(int rok, int miesiac, int numer) {
  return kNKS.wolny(rok, miesiac, numer);
}

namespace {
using N = NumeracjaNotKsiegowych;
const platform::ClassRegistrar kRejestracja{platform::ClassDef("NumeracjaNotKsiegowych")
                                                .classMethod("pierwszyWolny", &N::pierwszyWolny)
                                                .classMethod("kolejnyWolny", &N::kolejnyWolny)
                                                .classMethod("wolny", &N::wolny)};
}  // namespace

}  // namespace ksiegi
