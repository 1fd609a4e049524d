// The descriptions of the e-invoice type marks, reachable by name.
#include "podstawy/stock/FunkcjeDorv.h"

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"

namespace podstawy {

std::string FunkcjeDorv::opisWedlugTypu(std::string_view typ) {
  const std::string t = platform::Upper(platform::AllTrim(typ));
  if (t == "OFF") return "Faktura, o której mowa w art. 106nf ust 1. ustawy";
  if (t == "BFK") return "Faktura elektroniczna lub w postaci papierowej";
  if (t == "DI") return "Dowód inny niż faktura";
  return {};
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("FunkcjeDorv").classMethod("opisWedlugTypu", [](std::string typ) {
      return FunkcjeDorv::opisWedlugTypu(typ);
    })};
}  // namespace

}  // namespace podstawy
