// Row numbers of the register views, counted by the engine row by row as they are shown.
#include "ksiegi/lists/vat-registers/NumeracjaRejestru.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/PozycjaWiersza.h"

namespace ksiegi {

void NumeracjaRejestru::ponumeruj(std::string warunekSql) {
  warunek_ = std::move(warunekSql);
  Numeracja.clear();
}

std::optional<long long> NumeracjaRejestru::numerWiersza() {
  if (platform::Eof()) return 0;
  const long long rekord = platform::RecNo();
  if (const auto it = Numeracja.find(rekord); it != Numeracja.end()) return it->second;
  // A whole walk (a printout's) numbers the rows without a condition.
  if (!warunek_) return std::nullopt;
  const long long numer = platform::OrdKeyNo(*warunek_);
  Numeracja[rekord] = numer;
  return numer;
}

platform::Value NumeracjaRejestru::lp() {
  if (platform::Eof()) return {};
  const std::optional<long long> numer = numerWiersza();
  if (!numer) return platform::Value("...");
  if (*numer == 0) return platform::Value("");
  return platform::Value(platform::PadLeft(std::to_string(*numer), 8));
}

}  // namespace ksiegi
