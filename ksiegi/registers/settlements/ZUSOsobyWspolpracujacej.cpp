// The cooperating persons' deductible contributions.
#include "ksiegi/registers/settlements/ZUSOsobyWspolpracujacej.h"

#include <vector>

#include "ksiegi/registers/settlements/ZUSWspolnika.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "podstawy/owners/OsobaWspolpracujaca.h"

namespace ksiegi {

namespace w = kolumny::WSPOLNIK;

void ZUSOsobyWspolpracujacej::aktualizuj() {
  aZdrowotneDoOdliczenia = {};
  aSpoleczneDoOdliczenia = {};
  const std::string partner = platform::AllTrim(cPesel);
  if (partner.empty()) return;
  std::vector<std::string> osoby;
  {
    platform::KontekstZbioru t;
    if (!t.otworz("WSPOLNIK")) return;
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      if (!podstawy::OsobaWspolpracujaca::toOsobaWspolpracujaca()) continue;
      if (platform::AllTrim(platform::FieldC(w::WSP_PESEL)) != partner) continue;
      osoby.push_back(platform::FieldC(w::PESEL));
    }
  }
  for (const std::string& pesel : osoby) {
    const auto zus = ZUSWspolnika::wczytaj(pesel, nRok);
    if (!zus) continue;
    for (int m = 1; m <= 12; ++m) {
      aZdrowotneDoOdliczenia[static_cast<size_t>(m - 1)] += zus->ubezpieczenieZdrowotneDoOdliczenia(m);
      aSpoleczneDoOdliczenia[static_cast<size_t>(m - 1)] += zus->ubezpieczenieSpoleczneDoOdliczenia(m);
    }
  }
}

}  // namespace ksiegi
