// The field map of the form.
#include "dektar/current/MapaDektaru.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"

namespace dektar {

using namespace platform;

namespace {

// Every entry of the map in the order the pages' fields follow: (position, sub-field or 0).
std::vector<std::pair<int, int>> kolejnosc(const WersjaDektaru& w) {
  std::vector<std::pair<int, int>> wpisy;
  for (int p = 1; p <= 3; ++p) wpisy.emplace_back(p, 0);
  wpisy.emplace_back(w.pozycjaFlagi, 0);
  for (int p = 4; p <= 8; ++p) wpisy.emplace_back(p, 0);
  for (int s = 1; s <= 3; ++s) wpisy.emplace_back(9, s);
  for (int p = 10; p <= 72; ++p) wpisy.emplace_back(p, 0);
  for (const SekcjaDochodu& sekcja : SekcjeDochodu()) {
    for (int wiersz : {sekcja.wiersz1, sekcja.wiersz2})
      for (int s = 1; s <= sekcja.podpola; ++s) wpisy.emplace_back(wiersz, s);
  }
  for (int p = 73; p <= 81; ++p) wpisy.emplace_back(p, 0);
  return wpisy;
}

}  // namespace

void MapaDektaru::zbuduj(const WersjaDektaru& w) {
  FormHost& f = formHost();
  f.FMapa = std::make_shared<FORMMAPA>();
  int strona = 1, pole = 1;
  for (const auto& [pozycja, sub] : kolejnosc(w)) {
    while (strona <= 8 && pole > w.polaStron[static_cast<size_t>(strona - 1)]) {
      ++strona;
      pole = 1;
    }
    if (strona > 8) break;
    if (sub == 0)
      f.FMapa->Polacz(pozycja, *f.F[strona], pole);
    else
      f.FMapa->PolaczSub(pozycja, sub, *f.F[strona], pole);
    ++pole;
  }
}

}  // namespace dektar
