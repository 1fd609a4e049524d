// Cooperating persons among the owners' rows, reachable by name as OsobaWspolpracujaca().
#include "podstawy/owners/OsobaWspolpracujaca.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/expr/ClassRegistry.h"

namespace podstawy {

namespace W = kolumny::WSPOLNIK;

bool OsobaWspolpracujaca::toOsobaWspolpracujaca(const std::optional<std::string>& kodTytuluUbezpieczen) {
  return platform::StartsWith(kodTytuluUbezpieczen ? *kodTytuluUbezpieczen : platform::FieldC(W::KOD_T_UB),
                              "0511");
}

bool OsobaWspolpracujaca::doliczDo(std::string_view peselWlasciciela,
                                   const std::optional<std::string>& peselOsoby) {
  const std::string osoby = platform::AllTrim(peselOsoby ? *peselOsoby : platform::FieldC(W::WSP_PESEL));
  return osoby.empty() || platform::AllTrim(peselWlasciciela) == osoby;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("OsobaWspolpracujaca")
        .classMethod("toOsobaWspolpracujaca", &OsobaWspolpracujaca::toOsobaWspolpracujaca)
        .classMethod("doliczDo", &OsobaWspolpracujaca::doliczDo)};
}  // namespace

}  // namespace podstawy
