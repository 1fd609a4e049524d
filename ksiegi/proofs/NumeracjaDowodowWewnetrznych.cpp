// The internal-proof numbering over DW, the same query on both backends (the data layer answers
// NEXT_FREE and FIRST_FREE per year folder or on the server).
#include "ksiegi/proofs/NumeracjaDowodowWewnetrznych.h"

#include "ksiegi/proofs/NumerDowoduWewnetrznego.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

namespace {

// A year without its folder has no proofs: its first number is 1.
int wolnyNumer(const char* zapytanie, int rok, int miesiac) {
  try {
    const platform::Value v = platform::XqlValue(zapytanie, {rok, miesiac});
    return v.isNumber() ? static_cast<int>(v.toInt()) : 1;
  } catch (const platform::DataError&) {
    return 1;
  }
}

}  // namespace

int NumeracjaDowodowWewnetrznych::pierwszyWolny(int rok, int miesiac) {
  if (!NumerDowoduWewnetrznego::formatZawieraMiesiac()) miesiac = 0;
  return wolnyNumer("FROM DW WHERE ROK={1} AND MIESIAC={2} SELECT FIRST_FREE(NUMER)", rok, miesiac);
}

int NumeracjaDowodowWewnetrznych::kolejnyWolny(std::optional<int> rok, std::optional<int> miesiac) {
  int m = miesiac.value_or(platform::host().MiesiacKsiegowy);
  if (!NumerDowoduWewnetrznego::formatZawieraMiesiac()) m = 0;
  // 99999 is the last number: a month that holds it answers it, and the check of wolny refuses it.
  const int n = wolnyNumer("FROM DW WHERE ROK={1} AND MIESIAC={2} SELECT NEXT_FREE(NUMER)",
                           rok.value_or(platform::host().RokKsiegowy), m);
  return n > 99999 ? 99999 : n;
}

bool NumeracjaDowodowWewnetrznych::wolny(int rok, int miesiac, int numer) {
  try {
    return !platform::XqlExists("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, numer});
  } catch (const platform::DataError&) {
    return true;  // no year folder: no proofs
  }
}

namespace {
using N = NumeracjaDowodowWewnetrznych;
const platform::ClassRegistrar kRejestracja{platform::ClassDef("NumeracjaDowodowWewnetrznych")
                                                .classMethod("pierwszyWolny", &N::pierwszyWolny)
                                                .classMethod("kolejnyWolny", &N::kolejnyWolny)
                                                .classMethod("wolny", &N::wolny)};
}  // namespace

}  // namespace ksiegi
