// The form window of versions 13 to 16: the employee it opens on, FormData's length, the two pages and
// their tabs, the field map of 15 and 16, the visibility rule and the exported names.
#include <gtest/gtest.h>

#include "DektarStarszyTest.h"
#include "dektar/current/WidocznoscDektaru.h"
#include "platform/core/Text.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/forms/REPLIKATOR.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/ui/GRUPAZAKLADEK.h"

namespace dektar::testy {
namespace {

// Opens the form window in versions 13 to 16 and checks what stands in the shared form host
// afterwards: the chosen employee, the length of FormData, the two pages and the field map. Most
// cases run from a table, with zamknij() between openings because they share that one host. Page 2
// starts at FormData element 40 in these versions, even where page 1 has only 37 fields. The last
// test needs no window and asks the function registry for names only.
class OknoDektaruStarszegoTest : public DektarStarszyTest {};

// With no employee number given, the window has to choose one employed in 2021. The first was
// hired in 2022 and the second left on the last day of 2020, so the third, who left on 1 January
// 2021, is expected.
TEST_P(OknoDektaruStarszegoTest, PracownikRoku2021) {
  DopiszPracownika("Przyjęty", "Później", {{kolumny::PRACOW::DATA_ZA, D(2022, 1, 10)}});
  DopiszPracownika("Odszedł", "Wcześniej",
                   {{kolumny::PRACOW::DATA_ZA, D(2015, 1, 1)}, {kolumny::PRACOW::DATA_ZW, D(2020, 12, 31)}});
  const long long pierwszyDzien =
      DopiszPracownika("Odszedł", "Pierwszego", {{kolumny::PRACOW::DATA_ZW, D(2021, 1, 1)}});
  DopiszPracownika("Przyjęty", "Ostatniego", {{kolumny::PRACOW::DATA_ZA, D(2021, 12, 31)}});
  otworz(Wersja16(), 0);
  EXPECT_EQ(formHost().DektarPracownik, pierwszyDzien) << "the first day of the year counts";
  zamknij();
  otworz(Wersja13(), -3);
  EXPECT_EQ(formHost().DektarPracownik, pierwszyDzien) << "a negative number chooses too";
}

// Shows that the window lengthens a short FormData but does not cut a long one, and empties only
// the elements of its own version.
TEST_P(OknoDektaruStarszegoTest, DlugoscFormData) {
  struct Przypadek {
    const WersjaDektaru* w;
    int przed, po;
  };
  for (const Przypadek& p : {Przypadek{&Wersja16(), 218, 218},
                             {&Wersja13(), 218, 218},
                             {&Wersja16(), 110, 118},
                             {&Wersja15(), 110, 110}}) {
    formHost().FormData.clear();
    formHost().FormData.resize(p.przed);
    // Elements count from 1, so index przed is the last one, and its fate tells how far the
    // clearing reached.
    formHost().FormData[p.przed] = "zostaje";
    formHost().FormData[1] = "stare";
    otworz(*p.w, 0, true);  // a preview reads no stored form, so the length is the window's
    EXPECT_EQ(formHost().FormData.size(), p.po) << p.w->numer << " from " << p.przed;
    EXPECT_EQ(fd(1), "");
    // From 218 elements version 16 clears its own 118, so element 218 keeps its text. From 110 it
    // grows to 118, element 110 lies within its own range and comes back empty.
    EXPECT_EQ(fd(p.przed), p.po > p.w->elementyFormData ? "zostaje" : "")
        << p.w->numer << " from " << p.przed;
    zamknij();
    // The preview flag sits in the shared host, so it is put back before anything else opens
    // there.
    formHost().FormTylkoPodglad = false;
  }
}

TEST_P(OknoDektaruStarszegoTest, StronyZakladkiIMapa) {
  const long long id = DopiszPracownika("Weber", "Hans");
  struct Przypadek {
    const WersjaDektaru* w;
    int pola1, pola2, elementy, powiazania;
  };
  // Version 16 has eight more page-2 fields than 15 (55 against 47), and the element and link
  // counts grow by the same eight: 110 to 118 and 80 to 88.
  for (const Przypadek& p : {Przypadek{&Wersja13(), 39, 47, 110, 0},
                             {&Wersja14(), 39, 47, 110, 0},
                             {&Wersja15(), 37, 47, 110, 80},
                             {&Wersja16(), 37, 55, 118, 88}}) {
    otworz(*p.w, id);
    FormHost& f = formHost();
    EXPECT_EQ(f.Pit5Wersja, p.w->numer);
    EXPECT_EQ(f.FormWersja, 21);
    ASSERT_EQ(f.Filosc, 2);
    EXPECT_EQ(strona(1).liczbaPol(), p.pola1);
    EXPECT_EQ(strona(2).liczbaPol(), p.pola2);
    EXPECT_EQ(f.FormData.size(), p.elementy);
    for (int n = 1; n <= 2; ++n) {
      EXPECT_EQ(f.ZFormularz->zakladka[n]->caption(), "IFT-1/IFT-1R strona " + std::to_string(n));
      EXPECT_EQ(strona(n).nrmax, 2);
    }
    // Versions 13 and 14 have no map at all, so a null map counts as zero links and is not
    // dereferenced.
    EXPECT_EQ(f.FMapa == nullptr ? 0 : mapa().liczbaPowiazan(), p.powiazania) << p.w->numer;
    Rysunek tlo;
    strona(2).Tlo(tlo);
    ASSERT_FALSE(tlo.linie().empty());
    EXPECT_NE(tlo.linie()[0].find("(" + std::to_string(p.w->numer) + ")"), std::string::npos)
        << "its own page 2";
    EXPECT_NE(tlo.linie()[0].find("strona 2"), std::string::npos);
    zamknij();
  }
  otworz(Wersja16(), id);
  EXPECT_FALSE(mapa().powiazana(2));
  EXPECT_FALSE(mapa().powiazana(3));
  EXPECT_FALSE(mapa().powiazana(70)) << "row 10 of version 16 has sub-rows only";
  EXPECT_EQ(mapa().WezCPole(9, 3), strona(1).Pole[9]);
  EXPECT_EQ(mapa().WezCPole(33), strona(1).Pole[33]);
  EXPECT_EQ(mapa().WezCPole(69), strona(2).Pole[36]);
  // Row 10 spans positions 70 to 73 with three sub-rows of four fields, laid out sub-row by
  // sub-row from field 37. Position 73 in sub-row 3 is therefore 37 + 2 * 4 + 3 = 48, and position
  // 74 follows at 49.
  EXPECT_EQ(mapa().WezCPole(70, 1), strona(2).Pole[37]);
  EXPECT_EQ(mapa().WezCPole(73, 1), strona(2).Pole[40]);
  EXPECT_EQ(mapa().WezCPole(70, 2), strona(2).Pole[41]);
  EXPECT_EQ(mapa().WezCPole(73, 3), strona(2).Pole[48]);
  EXPECT_EQ(mapa().WezCPole(74), strona(2).Pole[49]);
  EXPECT_EQ(mapa().WezCPole(80), strona(2).Pole[55]);
  // Position 74 is page-2 field 49, hence element 39 + 49 = 88. The date is stored without its
  // dots.
  strona(2).Pole[49]->enter("15.01.2022");
  EXPECT_EQ(fd(88), "15012022") << "position 74 of version 16 is element 88";
  zamknij();
  otworz(Wersja15(), id);
  // Without sub-rows a page-2 position is simply 33 more than its field: 70 gives 37 and 80 gives
  // 47.
  EXPECT_EQ(mapa().WezCPole(70), strona(2).Pole[37]);
  EXPECT_EQ(mapa().WezCPole(80), strona(2).Pole[47]);
}

TEST_P(OknoDektaruStarszegoTest, WidocznoscWedlugRodzajuPlatnika) {
  const long long id = DopiszPracownika("Weber", "Hans");
  struct Przypadek {
    const char* rodzaj;
    bool osobaFizyczna;
  };
  for (const WersjaDektaru* w : wersje()) {
    otworz(*w, id);
    const PolaStrony1& p = w->s1;
    // Only the exact text 2 means a natural person; an empty, padded or unknown kind is treated
    // like 1. The 2 comes last, so the fields hidden by the earlier rounds must also come back.
    for (const Przypadek& r :
         {Przypadek{"1", false}, {" 1", false}, {"", false}, {"3", false}, {"2", true}}) {
      // The text is set directly and the rule called by name, so the result does not hang on a
      // change handler.
      strona(1).Pole[p.rodzajPlatnika]->ustawTresc(r.rodzaj);
      WidocznoscDektaru::ustaw(*w);
      const std::string opis = std::to_string(w->numer) + " „" + r.rodzaj + "”";
      EXPECT_EQ(strona(1).Pole[p.nazwa]->typ(), r.osobaFizyczna ? -2 : 0) << opis;
      // A regon of 0 means that page 1 of this version has no such field, and Pole must not be
      // indexed with it.
      if (p.regon > 0) {
        EXPECT_EQ(strona(1).Pole[p.regon]->typ(), r.osobaFizyczna ? -2 : 0) << opis;
      }
      EXPECT_EQ(strona(1).Pole[p.nazwiskoIImie]->typ(), r.osobaFizyczna ? 0 : -2) << opis;
      // A birth date that is shown again has to regain type 4, not the 0 of the plain text fields.
      EXPECT_EQ(strona(1).Pole[p.urodzenie]->typ(), r.osobaFizyczna ? 4 : -2) << opis;
    }
    zamknij();
  }
}

// A plain TEST, as the names do not depend on the backend. The percent sign stands for the
// version, so DEKTARV%ZAPISZ is looked up as DEKTARV16ZAPISZ.
TEST(OknoDektaruStarszego, NazwyEksportowaneWielkimiLiterami) {
  for (int v : {13, 14, 15, 16}) {
    const std::string w = std::to_string(v);
    std::vector<std::string> nazwy;
    for (const char* f :
         {"URUCHOMDEKTARV%", "URUCHOMDEKTARV%ED", "DEKTARV%PRZECZYTAJ", "DEKTARV%CZYTAJ",
          "DEKTARV%PRZECZYTAJZRECORDU", "DEKTARV%ZAPISZ", "DEKTARS1V%USTAWWIDOCZNOSCWGPOLA",
          "ZMIANADEKTARS1V%", "ZMIANADEKTARS2V%", "ZMIANADEKTARV%ORDZU", "PRZEPISZDEKTARV%ORDZU",
          "WYPELNIJDEKTARV%ORDZU", "ZROBDEKTARS1V%", "ZROBDEKTARS2V%", "RYSUJDEKTARS1V%", "RYSUJDEKTARS2V%",
          "AKTUALIZUJDEKTARV%", "DEKTARV%AKTUALIZACJA"})
      nazwy.push_back(Replace(f, "%", w));
    for (const std::string& n : nazwy) EXPECT_TRUE(FunctionRegistry::hasFunction(n)) << n;
    // The map builder is registered from version 15 on, in step with the null map of 13 and 14.
    EXPECT_EQ(FunctionRegistry::hasFunction("ZBUDUJMAPEDEKTARV" + w), v >= 15) << v;
    EXPECT_FALSE(FunctionRegistry::hasFunction("ZROBDEKTARS3V" + w));
  }
}

KSIEGI_BOTH_BACKENDS(OknoDektaruStarszegoTest);

}  // namespace
}  // namespace dektar::testy
