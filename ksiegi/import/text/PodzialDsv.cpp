// One pass over the characters with the quote state of the chosen way of splitting.
#include "ksiegi/import/text/PodzialDsv.h"

#include <algorithm>

namespace ksiegi {

namespace {

const std::string kPusty;

bool koniecLinii(std::string_view t, size_t& i) {
  if (t[i] == '\r') {
    if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
    return true;
  }
  return t[i] == '\n';
}

void bezCudzyslowow(std::string& pole) {
  if (!pole.empty() && pole.front() == '"') pole.erase(0, 1);
  if (!pole.empty() && pole.back() == '"') pole.pop_back();
}

}  // namespace

PodzialDsv PodzialDsv::zTekstu(std::string_view t, char separator, Tryb tryb) {
  PodzialDsv p;
  std::vector<std::string> wiersz;
  std::string pole;
  bool wCudzyslowie = false;
  bool poczatekPola = true;  // nothing but blanks read of the field yet
  int linia = 1;
  int poczatek = 1;
  const auto koniecPola = [&] {
    if (tryb == Tryb::Proste) bezCudzyslowow(pole);
    wiersz.push_back(std::move(pole));
    pole.clear();
    poczatekPola = true;
  };
  const auto koniecWiersza = [&] {
    if (!(wiersz.empty() && pole.empty())) {
      koniecPola();
      p.kolumny_ = std::max(p.kolumny_, wiersz.size());
      p.wiersze_.push_back(std::move(wiersz));
      p.linie_.push_back(poczatek);
    }
    wiersz.clear();
    pole.clear();
    wCudzyslowie = false;
    poczatekPola = true;
  };
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (wCudzyslowie) {
      if (c == '"' && i + 1 < t.size() && t[i + 1] == '"') {
        pole += '"';
        ++i;
      } else if (c == '"') {
        wCudzyslowie = false;
      } else if (tryb == Tryb::Wymuszone && koniecLinii(t, i)) {
        koniecWiersza();
        poczatek = ++linia;
      } else {
        if (koniecLinii(t, i)) {
          ++linia;
          pole += '\n';
        } else {
          pole += c;
        }
      }
      continue;
    }
    const bool otwiera =
        c == '"' && tryb != Tryb::Proste &&
        (tryb == Tryb::Wymuszone ||
         (poczatekPola && std::all_of(pole.begin(), pole.end(), [](char z) { return z == ' '; })));
    if (otwiera) {
      if (tryb == Tryb::Cudzyslowy) pole.clear();
      wCudzyslowie = true;
    } else if (c == separator) {
      koniecPola();
    } else if (koniecLinii(t, i)) {
      koniecWiersza();
      poczatek = ++linia;
    } else {
      pole += c;
      if (c != ' ') poczatekPola = false;
    }
  }
  koniecWiersza();
  return p;
}

const std::string& PodzialDsv::getData(size_t wiersz, size_t kolumna) const {
  if (wiersz < 1 || wiersz > wiersze_.size()) return kPusty;
  const auto& w = wiersze_[wiersz - 1];
  return kolumna >= 1 && kolumna <= w.size() ? w[kolumna - 1] : kPusty;
}

}  // namespace ksiegi
