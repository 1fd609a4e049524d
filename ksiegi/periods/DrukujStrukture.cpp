// The printout of the sales structure.
#include "ksiegi/periods/DrukujStrukture.h"

#include <string>
#include <vector>

#include "ksiegi/periods/StrukturaRejestruObliczenia.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

// Prints one month's structure as a landscape report. The report's title, year and columns are set
// before the printer object is made from it; then the month's rows go out in table order, followed
// by a group with the gross, net and VAT totals. The month counts from 1 and picks both arrays at
// index miesiac - 1.
bool DrukujStrukture(int miesiac, const platform::Array& tabela, const platform::Array& wartosc) {
  using platform::FormatKomorki;
  platform::Raport raport;
  raport.tytul = StrukturaRejestruObliczenia::tytul(miesiac);
  raport.okres = "rok " + std::to_string(platform::host().RokKsiegowy);
  raport.orientacja = platform::Orientacja::Pozioma;
  raport.kolumny.emplace_back("", 18);
  for (int kolumna = 3; kolumna <= StrukturaRejestruObliczenia::kKolumny; ++kolumna) {
    raport.kolumny.emplace_back(StrukturaRejestruObliczenia::naglowek(kolumna), 13, FormatKomorki::Kwota);
  }
  platform::WydrukRaportu wydruk(raport);
  for (const platform::Value& wiersz : tabela.at(miesiac - 1).asArray()) {
    const platform::Array& komorki = wiersz.asArray();
    std::vector<platform::Value> w{komorki.at(0)};
    // Skips the unused second cell, so the label and ten slot cells match the eleven columns
    // declared above.
    w.insert(w.end(), komorki.begin() + 2, komorki.end());
    wydruk.wiersz(w);
  }
  const platform::Array& razem = wartosc.at(miesiac - 1).asArray();
  const char* napisy[] = {"Razem brutto", "Razem netto", "Razem VAT"};
  wydruk.grupa("Dostawa w strukturze razem");
  for (int i = 0; i < 3; ++i) wydruk.wiersz({napisy[i], razem.at(i)});
  return wydruk.zakoncz();
}

}  // namespace ksiegi
