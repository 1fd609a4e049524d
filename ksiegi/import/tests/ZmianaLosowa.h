// A text changed at random from the caller's generator: one to four times a byte replaced by one of
// `znaki`, a run cut out or doubled, or the text cut short, as a damaged file would come.
#pragma once

#include <random>
#include <string>
#include <string_view>

namespace ksiegi::testy {

inline std::string zmienLosowo(std::string t, std::mt19937& los, std::string_view znaki) {
  const int zmian = 1 + static_cast<int>(los() % 4);
  for (int z = 0; z < zmian && !t.empty(); ++z) {
    const size_t i = los() % t.size();
    switch (los() % 4) {
      case 0:
        t[i] = znaki[los() % znaki.size()];
        break;
      case 1:
        t.erase(i, 1 + los() % 16);
        break;
      case 2:
        t.insert(i, t.substr(i, 1 + los() % 32));
        break;
      default:
        t.resize(i);
    }
  }
  return t;
}

}  // namespace ksiegi::testy
