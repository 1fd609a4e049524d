// Country codes, names and sentence forms, the Union and Poland tests, countries in addresses and texts.
#include <gtest/gtest.h>

#include "platform/ui/DrawingArea.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Window.h"
#include "podstawy/contractors/KodKraju.h"

using podstawy::KodKraju;
using podstawy::KrajRekord;

namespace {

// A small country table put in place of the loaded one, as a caller may do.
class KrajeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zapisane_ = KodKraju::aKraj();
    KodKraju::aKraj() = {{"DEU", "DE", "Niemcy", "Germany"},
                         {"POL", "PL", "Polska", "Poland"},
                         {"NLD", "NL", "Holandia", "Netherlands"},
                         {"HUN", "HU", "Węgry", "Hungary"}};
  }
  void TearDown() override { KodKraju::aKraj() = zapisane_; }

 private:
  std::vector<KrajRekord> zapisane_;
};

}  // namespace

TEST_F(KrajeTest, Kod) {
  struct Przypadek {
    const char* kraj;
    const char* kod;
  };
  const Przypadek przypadki[] = {
      {"de", "de"},
      {"Niemcy", "DE"},
      {"niemcy", "DE"},
      {"Republika Czeska", "CZ"},
      {"Czechy", "CZ"},
      {"Niderlandy", "NL"},
      {"Holandia (Niderlandy)", "NL"},
      {"Polska", "PL"},
      {"Germany", "DE"},
      {" DEU ", "DE"},
      {"Atlantyda", "  "},
      {"Niemczech", "  "},
      {"Wegry", "  "},
      {"WĘGRY", "HU"},
      {"", "  "},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(KodKraju::kod(p.kraj), p.kod) << p.kraj;
  }
  KodKraju::aKraj() = {{"DEU", "DE", "Niemcy", "Germany"}};
  EXPECT_EQ(KodKraju::kod("Polska"), "  ");  // the domestic entry of the built-in list
}

TEST_F(KrajeTest, NazwyIFormyZdania) {
  EXPECT_EQ(KodKraju::kraj("pl"), "Polska");
  EXPECT_EQ(KodKraju::kraj("EL"), "Grecja");
  EXPECT_EQ(KodKraju::kraj("GR"), "");
  EXPECT_EQ(KodKraju::kraj(""), "");
  EXPECT_EQ(KodKraju::kraj("  "), "");
  EXPECT_EQ(KodKraju::wKraju("HU"), "na Węgrzech");
  EXPECT_EQ(KodKraju::wKraju("PL"), "w Polsce");
  EXPECT_EQ(KodKraju::wKraju("IT"), "w Włoszech");
  EXPECT_EQ(KodKraju::wKraju("XX"), "");
  EXPECT_EQ(KodKraju::kraju("CY"), "Cyprze");
  const auto kody = KodKraju::pobierz();
  ASSERT_EQ(kody.size(), 29u);
  EXPECT_EQ(kody.front(), "  ");
  EXPECT_EQ(kody.back(), "SI");
}

TEST_F(KrajeTest, UniaEuropejskaTylkoPrawdziwyKod) {
  struct Przypadek {
    const char* kraj;
    bool unia;
  };
  const Przypadek przypadki[] = {
      {"PL", false},
      {"Polska", false},
      {"GR", false},
      {"GB", false},
      {"XI", false},
      {"", false},
      {"de", true},
      {"EL", true},
      {"Niemcy", true},
      {"\"FR\"", true},
      {"Germany", true},
      // Pieces of the member list are no country.
      {"|B", false},
      {"E|", false},
      {"T|", false},
      {"|", false},
      {"AT|BE", false},
      {" E", false},
      {"Atlantyda", false},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(KodKraju::uniaEuropejska(p.kraj), p.unia) << p.kraj;
  }
}

TEST_F(KrajeTest, ToPolskaINormalizacja) {
  for (const char* polska : {"", "  ", "pl", " Poland ", "POL"})
    EXPECT_TRUE(KodKraju::toPolska(polska)) << polska;
  EXPECT_FALSE(KodKraju::toPolska("DE"));
  EXPECT_EQ(KodKraju::NormalizujNazweKraju("poland"), "Polska");
  EXPECT_EQ(KodKraju::NormalizujNazweKraju("Czechy"), "Republika Czeska");
  EXPECT_EQ(KodKraju::NormalizujNazweKraju("niderlandy"), "Holandia");
  EXPECT_EQ(KodKraju::NormalizujNazweKraju("Germany"), "Niemcy");
  EXPECT_EQ(KodKraju::NormalizujNazweKraju("Atlantyda"), "ATLANTYDA");
  EXPECT_EQ(KodKraju::NormalizujNazweKraju(" "), "");
  EXPECT_EQ(KodKraju::Alpha3Nazwa("POL"), "Polska");
  EXPECT_EQ(KodKraju::Alpha3Nazwa(" POL "), "Polska");
  EXPECT_EQ(KodKraju::Alpha3Nazwa("DEU"), "Niemcy");
  EXPECT_EQ(KodKraju::Alpha3Nazwa("pol"), "pol");
  EXPECT_EQ(KodKraju::Alpha3Nazwa("XY"), "XY ");
  EXPECT_EQ(KodKraju::Alpha3Nazwa(""), "");
}

TEST_F(KrajeTest, KrajNaKoncuAdresu) {
  KodKraju::aKraj() = {
      {"", "", "Niemcy", "Germany"}, {"", "", "Polska", "Poland"}, {"", "", "Holandia", "Netherlands"}};
  struct Przypadek {
    const char* adres;
    const char* ulica;
    const char* kraj;
  };
  const Przypadek przypadki[] = {
      {"Długa 43 Polska", "Długa 43", "Polska"},
      {"Długa 43, Polska", "Długa 43", "Polska"},
      {"Długa 43,Polska", "Długa 43", "Polska"},
      {"Opolska", "Opolska", ""},
      {"Długa 43", "Długa 43", ""},
      {"Klaine 43 Germany", "Klaine 43", "Niemcy"},
      {"Klaine 43, Holandia (Niderlandy)", "Klaine 43", "Holandia"},
      {"Na Zboczu 5, CZECHY", "Na Zboczu 5", "Republika Czeska"},
      {"Polska", "", "Polska"},
      {"  Długa 43 polska  ", "Długa 43", "Polska"},
      {"Polska 12, Długa", "Polska 12, Długa", ""},
  };
  for (const auto& p : przypadki) {
    const auto wynik = KodKraju::parsujKraj(p.adres);
    EXPECT_EQ(wynik[0], p.ulica) << p.adres;
    EXPECT_EQ(wynik[1], p.kraj) << p.adres;
  }
}

TEST_F(KrajeTest, KrajWTekscie) {
  KodKraju::aKraj() = {
      {"", "", "Niemcy", "Germany"}, {"", "", "Polska", "Poland"}, {"", "", "Węgry", "Hungary"}};
  EXPECT_EQ(KodKraju::znajdzKraj("Opolska"), "Polska");
  EXPECT_EQ(KodKraju::znajdzKraj("ul. Długa 1, POLSKA"), "Polska");
  EXPECT_EQ(KodKraju::znajdzKraj("DOSTAWA DO NIEMCY"), "Niemcy");
  EXPECT_EQ(KodKraju::znajdzKraj("Budapeszt, Wegry"), "Węgry");
  EXPECT_EQ(KodKraju::znajdzKraj("Atlantyda"), "");
}

TEST(KodKraju, PrawdziwyKodRegionu) {
  EXPECT_EQ(KodKraju::prawdziwyKodKraju("XA"), "PT");
  EXPECT_EQ(KodKraju::prawdziwyKodKraju("XM"), "PT");
  EXPECT_EQ(KodKraju::prawdziwyKodKraju("XG"), "EL");
  EXPECT_EQ(KodKraju::prawdziwyKodKraju("xa"), "xa");
  EXPECT_EQ(KodKraju::prawdziwyKodKraju("XI"), "XI");
  EXPECT_EQ(KodKraju::prawdziwyKodKraju("DE"), "DE");
}

TEST(KodKraju, PoleZwijaneZKodami) {
  platform::Window okno(nullptr, {400, 300}, "Kraj");
  auto& pole = okno.drawingArea().add<platform::PoleZwijane>(platform::Point{10, 10});
  EXPECT_EQ(&KodKraju::dodajDoPolaZwijanego(pole), &pole);
  ASSERT_EQ(pole.items().size(), 29u);
  EXPECT_EQ(pole.items()[1], "AT");
  EXPECT_EQ(pole.position(), 1);
  EXPECT_EQ(pole.text(), "  ");
  okno.destroy();
}
