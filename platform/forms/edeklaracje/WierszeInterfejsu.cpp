// The rows pane.
#include "platform/forms/edeklaracje/WierszeInterfejsu.h"

namespace platform {

// Collects labels and value boxes into rows and turns the rows into text lines. Additions of one
// kind share the last row; biezacy starts another when there is none yet or the last holds the
// other kind.
WierszeInterfejsu::Wiersz& WierszeInterfejsu::biezacy(bool opisy) {
  if (wiersze_.empty() || wiersze_.back().opisy != opisy) wiersze_.push_back({opisy, {}});
  return wiersze_.back();
}

void WierszeInterfejsu::DodajOpis(int x, std::string tekst) {
  biezacy(true).elementy.push_back({x, 0, std::move(tekst), {}});
}

void WierszeInterfejsu::DodajPole(int x, int szerokosc, std::string wartosc, std::optional<bool> poprawne) {
  biezacy(false).elementy.push_back({x, szerokosc, std::move(wartosc), poprawne});
}

std::vector<std::string> WierszeInterfejsu::jakoTekst() const {
  std::vector<std::string> linie;
  for (const Wiersz& w : wiersze_) {
    std::string linia;
    for (const Element& e : w.elementy) {
      if (!linia.empty()) linia += "  ";
      // An unset mark does not equal false, so such a box gets no "!"; a box 12 marked false reads
      // [12]!.
      linia += w.opisy ? e.tekst : "[" + e.tekst + "]" + (e.poprawne == false ? "!" : "");
    }
    linie.push_back(linia);
  }
  return linie;
}

}  // namespace platform
