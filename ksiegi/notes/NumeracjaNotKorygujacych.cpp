// The correction-note numbering over NOTY: one statement each, alike on both backends.
#include "ksiegi/notes/NumeracjaNotKorygujacych.h"

#include <algorithm>

#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"

namespace ksiegi {

int NumeracjaNotKorygujacych::kolejnyWolny(int rok) {
  try {
    const platform::Value v = platform::XqlValue("FROM NOTY WHERE ROK={1} SELECT NEXT_FREE(NUMER)", {rok});
    return std::min(v.isNumber() ? static_cast<int>(v.toInt()) : 1, kNajwyzszy);
  } catch (const platform::DataError&) {
    return 1;  // NOTY unreadable: the save's write to it fails too and is taken back
  }
}

bool NumeracjaNotKorygujacych::wolny(int rok, int numer) {
  try {
    return !platform::XqlExists("FROM NOTY WHERE ROK={1} AND NUMER={2}", {rok, numer});
  } catch (const platform::DataError&) {
    return true;
  }
}

namespace {
using N = NumeracjaNotKorygujacych;
const platform::ClassRegistrar kRejestracja{platform::ClassDef("NumeracjaNotKorygujacych")
                                                .classMethod("kolejnyWolny", &N::kolejnyWolny)
                                                .classMethod("wolny", &N::wolny)};
}  // namespace

}  // namespace ksiegi
