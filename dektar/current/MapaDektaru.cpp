// The field map of the form.
#include "dektar/current/MapaDektaru.h"

#include <memory>

#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"

namespace dektar {

using namespace platform;

void MapaDektaru::zbuduj(const WersjaDektaru& w) {
  FormHost& f = formHost();
  f.FMapa = std::make_shared<FORMMAPA>();
  int strona = 1, pole = 1;
  const auto nastepnaStrona = [&] {
    ++strona;
    pole = 1;
  };
  for (const auto& [pozycja, sub] : w.pozycje) {
    if (pozycja == 0) {
      nastepnaStrona();
      continue;
    }
    while (strona <= w.liczbaStron && pole > w.polaStron[static_cast<size_t>(strona - 1)]) nastepnaStrona();
    if (strona > w.liczbaStron) break;
    if (sub == 0)
      f.FMapa->Polacz(pozycja, *f.F[strona], pole);
    else
      f.FMapa->PolaczSub(pozycja, sub, *f.F[strona], pole);
    ++pole;
  }
}

}  // namespace dektar
