// The per-diem rules of business trips without tables: the factor a duration earns at home and abroad
// with the meals provided, the duration of a trip and its words, the meals' noun forms.
#include <gtest/gtest.h>

#include <string>

#include "ksiegi/trips/DietaPodrozy.h"
#include "ksiegi/trips/PodrozSluzbowa.h"
#include "platform/core/Date.h"
#include "platform/core/RoznicaCzasu.h"

namespace ksiegi::testy {
namespace {

using platform::CzasTrwania;
using platform::Date;
using platform::Decimal;

TEST(DietaPodrozy, TheFactorFollowsTheDurationAtHomeAndAbroadLessTheMeals) {
  struct Przypadek {
    CzasTrwania czas;
    bool krajowa;
    Posilki posilki;
    const char* czynnik;
  };
  const Przypadek przypadki[] = {
      {{0, 7, 59}, true, {}, "0"},
      {{0, 8, 0}, true, {}, "0.5"},
      {{0, 12, 0}, true, {}, "0.5"},
      {{0, 12, 1}, true, {}, "1"},
      {{1, 0, 0}, true, {}, "1"},
      {{1, 0, 1}, true, {}, "1.5"},
      {{1, 8, 0}, true, {}, "1.5"},
      {{1, 8, 1}, true, {}, "2"},
      {{0, 0, 0}, false, {}, "0"},
      {{0, 3, 0}, false, {}, "0.33333333"},
      {{0, 8, 0}, false, {}, "0.33333333"},
      {{0, 8, 1}, false, {}, "0.5"},
      {{0, 12, 0}, false, {}, "0.5"},
      {{0, 12, 1}, false, {}, "1"},
      {{2, 5, 0}, false, {}, "2.33333333"},
      {{1, 10, 0}, false, {}, "1.5"},
      {{1, 0, 0}, false, {1, 1, 0}, "0.55"},
      {{0, 10, 0}, true, {1, 1, 0}, "0"},
      {{2, 0, 0}, true, {2, 1, 1}, "0.75"},
      {{1, 0, 0}, false, {0, 0, 1}, "0.7"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::to_string(c.czas.dni) + " d " + std::to_string(c.czas.godziny) + " h " +
                 std::to_string(c.czas.minuty) + " min " + (c.krajowa ? "w kraju" : "za granicą"));
    EXPECT_EQ(DietaPodrozy::czynnik(c.czas, c.krajowa, c.posilki), Decimal::parse(c.czynnik));
  }
  // As the window shows the factor in percent: two decimals.
  EXPECT_EQ((DietaPodrozy::czynnik({2, 5, 0}, false, {}) * Decimal(100)).rounded(2),
            Decimal::parse("233.33"));
}

TEST(DietaPodrozy, TheAmountIsKeptRoundedToTheGroszAsShown) {
  EXPECT_EQ(DietaPodrozy::kwota(Decimal::parse("1.5"), Decimal(50)), Decimal::parse("75.00"));
  EXPECT_EQ(DietaPodrozy::kwota(Decimal::parse("2.33333333"), Decimal(49)), Decimal::parse("114.33"));
  EXPECT_EQ(DietaPodrozy::kwota(Decimal::parse("0.33333333"), Decimal(45)), Decimal::parse("15.00"));
}

TEST(DietaPodrozy, PolandIsTheEmptyCountryOrPolskaTrimmed) {
  EXPECT_TRUE(DietaPodrozy::krajowa(""));
  EXPECT_TRUE(DietaPodrozy::krajowa("  Polska "));
  EXPECT_FALSE(DietaPodrozy::krajowa("POLSKA"));
  EXPECT_FALSE(DietaPodrozy::krajowa("Niemcy"));
}

TEST(RoznicaCzasu, WholeDaysHoursAndMinutesBetweenTwoMoments) {
  const Date d1 = Date::fromYmd(2024, 3, 1);
  const Date d3 = Date::fromYmd(2024, 3, 3);
  EXPECT_EQ(platform::RoznicaCzasu(d1, "08:00", d3, "13:00"), (CzasTrwania{2, 5, 0}));
  EXPECT_EQ(platform::RoznicaCzasu(d1, "23:30", d1 + 1, "0:15"), (CzasTrwania{0, 0, 45}));
  EXPECT_EQ(platform::RoznicaCzasu(d1, "08:00", d1, "08:00"), (CzasTrwania{}));
  EXPECT_EQ(platform::RoznicaCzasu(d3, "08:00", d1, "09:00"), (CzasTrwania{})) << "an end before the start";
  EXPECT_EQ(platform::RoznicaCzasu(Date(), "08:00", d1, "09:00"), (CzasTrwania{}));
  EXPECT_EQ(platform::RoznicaCzasu(d1, "25:00", d1, "1:00"), (CzasTrwania{0, 1, 0})) << "no such time: 0:00";
  EXPECT_EQ(platform::RoznicaCzasuSlownie({2, 5, 0}), "2 dni 5 godzin 0 minut");
  EXPECT_EQ(platform::RoznicaCzasuSlownie({1, 1, 1}), "1 dzień 1 godzina 1 minuta");
  EXPECT_EQ(platform::RoznicaCzasuSlownie({0, 22, 3}), "0 dni 22 godziny 3 minuty");
}

TEST(PodrozSluzbowa, MealsTakeTheNounFormOfTheirCount) {
  struct Przypadek {
    int sniadania, obiady, kolacje;
    const char* tekst;
  };
  for (const auto& c :
       {Przypadek{1, 0, 0, "1 śniadanie"}, Przypadek{5, 2, 0, "5 śniadań, 2 obiady"},
        Przypadek{0, 0, 3, "3 kolacje"}, Przypadek{0, 0, 0, ""}, Przypadek{0, 12, 0, "12 obiadów"},
        Przypadek{0, 22, 0, "22 obiady"}, Przypadek{0, 21, 0, "21 obiadów"},
        Przypadek{2, 1, 5, "2 śniadania, 1 obiad, 5 kolacji"}}) {
    PodrozSluzbowa p;
    p.nSniadania = c.sniadania;
    p.nObiady = c.obiady;
    p.nKolacje = c.kolacje;
    EXPECT_EQ(p.cPosilki(), c.tekst);
  }
}

}  // namespace
}  // namespace ksiegi::testy
