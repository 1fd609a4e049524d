// The VAT-rate drop-down: its items in display order and the translation between codes and positions.
#include <gtest/gtest.h>

#include "platform/ui/DrawingArea.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/PoleZwijane.h"
#include "podstawy/rates/StawkiVAT.h"

namespace podstawy {
namespace {

using platform::Date;

Date d(int y, int m, int day) { return Date::fromYmd(y, m, day); }
ArgumentyStawek dnia(const Date& data) { return ArgumentyStawek::dnia(data); }

// Positions count from 1, while codes name a rate's slot and not its percentage: code 7 is the
// "8%" item at position 2, and code 3 is the "5%" item at position 3.
TEST(StawkiVAT, DropDownPositions) {
  platform::OknoModalne okno({400, 300}, "Test");
  auto& pole = okno.drawingArea().add<platform::PoleZwijane>(platform::Point{10, 10});
  StawkiVAT::wypelnijPole(pole, d(2020, 1, 1));
  EXPECT_EQ(pole.items(),
            (std::vector<std::string>{"23%", "8%", "5%", "4%", "0%", "Zwolnione", "Nie podlega"}));
  auto& techniczne = okno.drawingArea().add<platform::PoleZwijane>(platform::Point{10, 40});
  // With these arguments the seventh item reads "Odwrotne obciążenie" instead of "Nie podlega",
  // and an eighth item is added.
  StawkiVAT::wypelnijPole(techniczne, d(2020, 1, 1), true, 9, "", true);
  EXPECT_EQ(techniczne.items(), (std::vector<std::string>{"23%", "8%", "5%", "4%", "0%", "Zwolnione",
                                                          "Odwrotne obciążenie", "0% techniczne"}));
  const auto dzien = dnia(d(2020, 1, 1));
  EXPECT_EQ(StawkiVAT::wPoluZwijanym(7, dzien), 2);
  EXPECT_EQ(StawkiVAT::wPoluZwijanym(-2, dzien), 7);
  // The two directions do not mirror each other here: code 99 selects the first item, although
  // position 8 is read back as 99.
  EXPECT_EQ(StawkiVAT::wPoluZwijanym(99, dzien), 1);
  // Position 0, like a position past the end, gives 22, the code of the first item.
  EXPECT_EQ(StawkiVAT::zPolaZwijanego(0, dzien), 22);
  EXPECT_EQ(StawkiVAT::zPolaZwijanego(3, dzien), 3);
  EXPECT_EQ(StawkiVAT::zPolaZwijanego(6, dzien), -1);
  EXPECT_EQ(StawkiVAT::zPolaZwijanego(7, dzien), -2);
  EXPECT_EQ(StawkiVAT::zPolaZwijanego(8, dzien), 99);
  EXPECT_EQ(StawkiVAT::zPolaZwijanego(9, dzien), 22) << "past the list nothing is read";
}

}  // namespace
}  // namespace podstawy
