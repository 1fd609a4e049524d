// Row numbers of the register views and the sales record, counted by the engine once a page shown.
#include "ksiegi/lists/NumeracjaRejestru.h"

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
  // A row stepped to from a numbered neighbour follows its number: a page read down from its first row
  // costs one count.
  const auto krok = platform::OstatniKrok();
  if (const auto sasiad = krok ? Numeracja.find(krok->zRekordu) : Numeracja.end();
      sasiad != Numeracja.end()) {
    const long long numer = sasiad->second + (krok->wstecz ? -1 : 1);
    Numeracja[rekord] = numer;
    return numer;
  }
  if (!warunek_) {
    // A whole walk (a printout's) numbers the rows without a condition.
    const auto it = Numeracja.find(rekord);
    return it == Numeracja.end() ? std::nullopt : std::optional<long long>(it->second);
  }
  // Any other row (a page's first) is counted afresh: the rows numbered before may have moved since, so
  // only what is stepped to from this one follows it.
  const long long numer = platform::OrdKeyNo(*warunek_);
  Numeracja.clear();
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
