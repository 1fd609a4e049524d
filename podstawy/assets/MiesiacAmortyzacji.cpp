// Month texts of depreciation.
#include "podstawy/assets/MiesiacAmortyzacji.h"

#include "platform/core/Text.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

MiesiacAmortyzacji MiesiacAmortyzacji::zTekstu(const std::string& tekst) {
  return {static_cast<int>(WartoscTekstu(tekst.substr(0, 4))),
          static_cast<int>(WartoscTekstu(tekst.size() > 4 ? tekst.substr(4) : std::string()))};
}

std::optional<MiesiacAmortyzacji> MiesiacAmortyzacji::zWartosci(const platform::Value& wartosc, int rok) {
  MiesiacAmortyzacji m{rok, 0};
  if (wartosc.isDate()) {
    m = {wartosc.asDate().year(), wartosc.asDate().month()};
  } else if (wartosc.isText()) {
    m = zTekstu(wartosc.asText());
  } else {
    m.miesiac = static_cast<int>(wartosc.toNumber().toLongLong());
  }
  if (m.miesiac <= 0) return std::nullopt;
  m.rok += (m.miesiac - 1) / 12;
  m.miesiac = (m.miesiac - 1) % 12 + 1;
  return m;
}

std::string MiesiacAmortyzacji::tekst() const {
  return platform::StrZero(rok, 4) + platform::StrZero(miesiac, 2);
}

MiesiacAmortyzacji MiesiacAmortyzacji::nastepny() const {
  return miesiac >= 12 ? MiesiacAmortyzacji{rok + 1, 1} : MiesiacAmortyzacji{rok, miesiac + 1};
}

MiesiacAmortyzacji MiesiacAmortyzacji::poprzedni() const {
  return miesiac <= 1 ? MiesiacAmortyzacji{rok - 1, 12} : MiesiacAmortyzacji{rok, miesiac - 1};
}

}  // namespace podstawy
