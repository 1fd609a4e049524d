// The printout of the detailed tax-book totals: each of the seven tables under its heading.
#include <string>
#include <vector>

#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumy.h"
#include "platform/core/Words.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/HostContext.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {

bool DRUKUJSUMY(const OkresSum& okres, const platform::Array& tablice, std::optional<int> numerEwidencji,
                int rodzaj) {
  using platform::FormatKomorki;
  platform::Raport raport;
  raport.tytul = "Sumy Podatkowej Księgi Przychodów i Rozchodów";
  if (okres.dni) {
    raport.okres = platform::FormatujDate(okres.dni->first, "DD.MM.RRRR") + " - " +
                   platform::FormatujDate(okres.dni->second, "DD.MM.RRRR");
  } else {
    raport.okres =
        platform::MiesiacE(okres.miesiacOkna()) + " " + std::to_string(platform::host().RokKsiegowy);
  }
  if (podstawy::Ewidencje::CzyPowinienPokazacNumer(numerEwidencji))
    raport.filtr = "Ewidencja: " + podstawy::Ewidencje::PelenNumer(numerEwidencji);
  raport.orientacja = platform::Orientacja::Pozioma;
  // A description or month, then the amounts of the widest table (the monthly sums: 10 or 11).
  const size_t kwot = rodzaj >= 3 ? 11 : 10;
  raport.kolumny.emplace_back("", 24);
  for (size_t i = 0; i < kwot; ++i) raport.kolumny.emplace_back("", 10, FormatKomorki::Kwota);
  platform::WydrukRaportu wydruk(raport);
  const char* naglowki[] = {
      "Suma miesiąca",  "Sumy bieżąco",       "Sumy narastająco", "Koszty reprezentacji i reklamy",
      "Dochód bieżąco", "Dochód narastająco", "Dochód roczny"};
  for (size_t t = 0; t < tablice.size() && t < 7; ++t) {
    if (t == 3 && rodzaj != 1) continue;
    wydruk.grupa(naglowki[t]);
    if (t == 1 || t == 2) {
      std::vector<platform::Value> n{platform::Value("Miesiąc")};
      for (const char* k :
           {"Sprzedaż", "Pozostałe", "Razem przychód", "Zakup", "Koszty uboczne", "Reprezentacja",
            "Wynagrodzenia", "Pozostałe wydatki", "Razem wydatki", "Inne", "Badawczo-rozwojowe"})
        n.emplace_back(k);
      n.resize(kwot + 1);
      wydruk.wiersz(n);
    }
    for (const platform::Value& w : tablice[t].asArray()) {
      const platform::Array& a = w.asArray();
      wydruk.wiersz(std::vector<platform::Value>(a.begin(), a.end()));
    }
  }
  return wydruk.zakoncz();
}

}  // namespace ksiegi
