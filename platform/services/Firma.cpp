// The per-month and per-year answers of the company object.
#include "platform/services/Firma.h"

#include <algorithm>

namespace platform {
namespace {

bool wMiesiacu(const std::array<bool, 12>& miesiace, int miesiac) {
  return miesiac >= 1 && miesiac <= 12 && miesiace[static_cast<size_t>(miesiac - 1)];
}

}  // namespace

int Firma::PobierzRodzajPKPiR(const Value& /*drugi*/, const Value& rok) const {
  if (rok.isNumber()) {
    auto it = rodzajPKPiRWRoku.find(static_cast<int>(rok.toInt()));
    if (it != rodzajPKPiRWRoku.end()) return it->second;
  }
  return rodzajPKPiR;
}

bool Firma::ZAWIESZONA() const {
  return std::any_of(zawieszona.begin(), zawieszona.end(), [](bool m) { return m; });
}

bool Firma::ZAWIESZONA(int miesiac) const { return wMiesiacu(zawieszona, miesiac); }

bool Firma::metodaKasowaW(int miesiac) const { return wMiesiacu(MetodaKasowa, miesiac); }

bool Firma::metodaKasowaNaPodstawieRozrachunkowW(int miesiac) const {
  return wMiesiacu(MetodaKasowaNaPodstawieRozrachunkow, miesiac);
}

}  // namespace platform
