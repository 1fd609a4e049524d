// The pair list of one read document.
#include "dorv/schemas/PolaImportu.h"

namespace dorv {

// Searches and changes one document's ordered list of pairs. Lookups go from the front, and an
// update keeps the first pair's place; a name not yet there is added at the end.
platform::Value PolaImportu::wartosc(std::string_view nazwa) const {
  for (const auto& [n, w] : pola_)
    if (n == nazwa) return w;
  return {};
}

void PolaImportu::ustaw(std::string_view nazwa, const platform::Value& wartosc) {
  bool jest = false;
  for (auto it = pola_.begin(); it != pola_.end();) {
    if (it->first != nazwa) {
      ++it;
    } else if (!jest) {
      it->second = wartosc;
      jest = true;
      ++it;
    } else {
      // erase returns the next pair, so the iterator is not moved again.
      it = pola_.erase(it);
    }
  }
  if (!jest) dodaj(std::string(nazwa), wartosc);
}

platform::Decimal PolaImportu::suma(std::string_view nazwa) const {
  platform::Decimal wynik;
  for (const auto& [n, w] : pola_)
    if (n == nazwa && w.isNumber()) wynik += w.asNumber();
  return wynik;
}

void PolaImportu::dodajKwote(std::string_view nazwa, const platform::Decimal& kwota) {
  for (auto& [n, w] : pola_)
    if (n == nazwa) {
      // A first pair without a number counts as zero, so kwota replaces its value.
      w = (w.isNumber() ? w.asNumber() : platform::Decimal()) + kwota;
      return;
    }
  dodaj(std::string(nazwa), kwota);
}

}  // namespace dorv
