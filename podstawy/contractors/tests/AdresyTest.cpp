// Address lines built and split, and short names without business-form phrases.
#include <gtest/gtest.h>

#include "podstawy/contractors/AdresKontrahenta.h"
#include "podstawy/contractors/KodKraju.h"

using podstawy::AdresKontrahenta;

TEST(AdresKontrahenta, Zbuduj) {
  const auto zapisane = podstawy::KodKraju::aKraj();
  podstawy::KodKraju::aKraj() = {{"DEU", "DE", "Niemcy", "Germany"}};
  EXPECT_EQ(AdresKontrahenta::zbuduj("Długa", "43", "12", "00-950", "Warszawa", "PL"),
            "Długa 43/12 00-950 Warszawa");
  EXPECT_EQ(AdresKontrahenta::zbuduj("Lange Str.", "43", "12", "10115", "Berlin", "Niemcy"),
            "Lange Str. 43/12 10115 Berlin Niemcy");
  EXPECT_EQ(AdresKontrahenta::zbuduj(" Długa ", "", "12", "", " Łódź ", ""), "Długa 12 Łódź");
  EXPECT_EQ(AdresKontrahenta::zbuduj("", "5", "", "", "Radom", "polska"), " 5 Radom");
  EXPECT_EQ(AdresKontrahenta::zbuduj("", "", "", "", "", ""), "");
  podstawy::KodKraju::aKraj() = zapisane;
}

TEST(AdresKontrahenta, Parsuj) {
  struct Przypadek {
    const char* ulica;
    std::array<std::string, 3> wynik;
  };
  const Przypadek przypadki[] = {
      {"Długa 43", {"Długa", "43", ""}},
      {"Aleje Jerozolimskie 43", {"Aleje Jerozolimskie", "43", ""}},
      {"Aleje Jerozolimskie 43/12", {"Aleje Jerozolimskie", "43", "12"}},
      {"Bez numeru", {"Bez numeru", "", ""}},
      {"Długa 43 ", {"Długa 43", "", ""}},
      {"43/2", {"", "43", "2"}},
      {"Rynek", {"Rynek", "", ""}},
      {"", {"", "", ""}},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(AdresKontrahenta::parsuj(p.ulica), p.wynik) << p.ulica;
  }
}

TEST(AdresKontrahenta, UproscNazweSkrocona) {
  struct Przypadek {
    const char* nazwa;
    const char* wynik;
  };
  const Przypadek przypadki[] = {
      {"KOWALSKI SP. Z O.O.", "KOWALSKI"},
      {"Nowak Firma Handlowo-Usługowa Kraków", "Nowak Kraków"},
      {"Sp. z o.o. Kowalski Sp. z o.o.", "Kowalski"},
      {"Transport Krajowy i Międzynarodowy Jan Nowak", "Jan Nowak"},
      {"Spółka Akcyjna", ""},
      {"AbcUSŁUGI LEŚNEXyz", "Abc Xyz"},
      {"  Jan Kowalski  ", "Jan Kowalski"},
      {"ZAKŁAD MIĘSNY Wiśniewski", "Wiśniewski"},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(AdresKontrahenta::uproscNazweSkrocona(p.nazwa), p.wynik) << p.nazwa;
  }
}
