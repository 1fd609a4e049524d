// A list window's rows as a report: its columns become the report's, its rows are walked once.
#include "platform/print/WydrukListy.h"

#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace platform {

namespace {

constexpr int kPortraitCharacters = 110;

// A cell as the report takes it: amounts the list shows as text ("1230.00") become numbers to total;
// an unsummed number keeps the places it was written with.
Value cellOf(const Kolumna& kolumna, Value value) {
  if (kolumna.type() != "N" || !value.isText()) return value;
  const std::string text = AllTrim(value.toText());
  const auto number = Decimal::tryParse(text);
  if (!number) return value;
  if (kolumna.summed()) return *number;
  return Replace(text, ".", ",");
}

}  // namespace

bool DrukujListe(PROSTAPRZEGLADARKA& przegladarka, const std::string& tytul, const std::string& okres,
                 const std::string& filtr) {
  return DrukujListe(przegladarka, przegladarka.workArea(), tytul, okres, filtr);
}

bool DrukujListe(PROSTAPRZEGLADARKA& przegladarka, int obszar, const std::string& tytul,
                 const std::string& okres, const std::string& filtr) {
  Raport raport;
  raport.tytul = tytul;
  raport.okres = okres;
  raport.filtr = filtr;
  std::vector<const Kolumna*> kolumny;
  int characters = 0;
  for (const auto& k : przegladarka.columns()) {
    if (k->hidden()) continue;
    kolumny.push_back(k.get());
    characters += k->width();
    const FormatKomorki format = k->type() == "N"
                                     ? (k->summed() ? FormatKomorki::Kwota : FormatKomorki::Liczba)
                                 : k->type() == "Z" ? FormatKomorki::Kwota
                                 : k->type() == "D" ? FormatKomorki::Data
                                                    : FormatKomorki::Tekst;
    raport.kolumny.emplace_back(k->heading(), std::max(k->width(), 1), format, k->summed());
  }
  if (characters > kPortraitCharacters) raport.orientacja = Orientacja::Pozioma;

  WydrukRaportu wydruk(raport);
  {
    KontekstZbioru keep;
    const int area = obszar;
    Wybierz(area);
    std::vector<Value> row(kolumny.size());
    for (GoTop(); !Eof(); Skip(1)) {
      for (size_t i = 0; i < kolumny.size(); ++i) {
        row[i] = cellOf(*kolumny[i], kolumny[i]->evaluate());
        Wybierz(area);  // a column's block may select another area
      }
      wydruk.wiersz(row);
    }
    if (area == przegladarka.workArea() && przegladarka.current() != 0) GoTo(przegladarka.current());
  }
  return wydruk.zakoncz();
}

}  // namespace platform
