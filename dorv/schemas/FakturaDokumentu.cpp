// The stock document of a schema object.
#include "dorv/schemas/FakturaDokumentu.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace dorv {

FakturaDokumentu::FakturaDokumentu(std::optional<int> rok, const std::optional<std::string>& symbol,
                                   std::optional<int> miesiac, std::optional<long long> numer)
    : nRok(rok.value_or(0)),
      cSymbol(symbol.value_or("")),
      nMiesiac(miesiac.value_or(0)),
      nNumer(numer.value_or(0)) {}

void FakturaDokumentu::czytajZachowane() {
  if (nRok == 0 || cSymbol.empty()) return;
  platform::KontekstZbioru naglowek;
  if (naglowek.zapytanie("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                         {nRok, platform::Fill(cSymbol, 3), nMiesiac, nNumer})) {
    cDorvRef = platform::FieldC(kolumny::OBROTYD::DORV_REF);
    cDorvHash = platform::FieldC(kolumny::OBROTYD::DORV_HASH);
  }
}

std::string FakturaDokumentu::katalogRoku() const {
  if (nRok == 0) return DorvFormularz::katalogRoku();
  return platform::host().KatalogKorzenia + std::to_string(nRok) + "/";
}

}  // namespace dorv
