// The one reader of this subsystem's data files.
#include "podstawy/contractors/WierszeDanych.h"

namespace podstawy {

std::vector<std::vector<std::string>> WierszeDanych(std::string_view tekst) {
  std::vector<std::vector<std::string>> wiersze;
  size_t poczatek = 0;
  while (poczatek < tekst.size()) {
    size_t koniec = tekst.find('\n', poczatek);
    if (koniec == std::string_view::npos) koniec = tekst.size();
    std::string_view linia = tekst.substr(poczatek, koniec - poczatek);
    poczatek = koniec + 1;
    if (!linia.empty() && linia.back() == '\r') linia.remove_suffix(1);
    if (linia.empty() || linia.front() == '#') continue;
    std::vector<std::string> pola;
    size_t p = 0;
    while (true) {
      size_t q = linia.find('|', p);
      pola.emplace_back(linia.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p));
      if (q == std::string_view::npos) break;
      p = q + 1;
    }
    wiersze.push_back(std::move(pola));
  }
  return wiersze;
}

}  // namespace podstawy
