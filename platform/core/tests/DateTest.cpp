// Dates: the empty date, month-end arithmetic, the Polish holiday calendar of 2024-2026, due dates and
// the date texts.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "platform/core/Clock.h"
#include "platform/core/Date.h"

namespace platform {
namespace {

Date Ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }

TEST(Date, EmptyDateDiffersFromEveryRealDate) {
  Date empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_NE(empty, Ymd(1, 1, 1));
  EXPECT_LT(empty, Ymd(1, 1, 1));
  EXPECT_EQ(empty.toDtos(), "        ");
  EXPECT_EQ(empty.toIso(), "");
  EXPECT_EQ(empty.year(), 0);
  EXPECT_EQ(empty.dayOfWeek(), 0);
  EXPECT_EQ(empty + 5, empty);
  EXPECT_EQ(empty.addMonths(1), empty);
  EXPECT_EQ(Ymd(2024, 1, 1) - empty, 0);
  EXPECT_EQ(Date::fromDtos(""), empty);
  EXPECT_EQ(Date::fromDtos("        "), empty);
  EXPECT_EQ(Date::fromDtos("20230229"), empty);
  EXPECT_EQ(Date::fromDtos("2024013"), empty);
  EXPECT_EQ(PierwszyDzienMiesiaca(empty), empty);
  EXPECT_EQ(DzienRoboczy(empty), empty);
}

TEST(Date, ImpossibleDaysThrowOrAnswer) {
  EXPECT_THROW(Ymd(2023, 2, 29), std::invalid_argument);
  EXPECT_THROW(Ymd(2024, 13, 1), std::invalid_argument);
  EXPECT_THROW(Ymd(0, 12, 31), std::invalid_argument);
  EXPECT_THROW(Ymd(10000, 1, 1), std::invalid_argument);
  EXPECT_FALSE(Date::tryFromYmd(2024, 4, 31).has_value());
  EXPECT_TRUE(Date::tryFromYmd(2024, 2, 29).has_value());
  EXPECT_THROW(Ymd(9999, 12, 31) + 1, std::invalid_argument);
  EXPECT_THROW(Ymd(1, 1, 1) - 1, std::invalid_argument);
  EXPECT_THROW(OstatniDzienMiesiaca(2024, 13), std::invalid_argument);
}

TEST(Date, CalendarFacts) {
  for (int year : {1, 1600, 1900, 1970, 2000, 2024, 2100, 9999}) {
    for (int month = 1; month <= 12; ++month) {
      Date d = Ymd(year, month, 1);
      EXPECT_EQ(d.year(), year);
      EXPECT_EQ(d.month(), month);
      EXPECT_EQ(d.day(), 1);
      EXPECT_EQ(Date::fromDtos(d.toDtos()), d);
    }
  }
  EXPECT_EQ(Ymd(1, 1, 1).dayOfWeek(), 1);
  EXPECT_EQ(Ymd(2024, 1, 1).dayOfWeek(), 1);
  EXPECT_EQ(Ymd(2025, 12, 28).dayOfWeek(), 7);
  EXPECT_EQ(Ymd(2026, 2, 14).dayOfWeek(), 6);
  EXPECT_EQ(Ymd(2024, 12, 31).dayOfYear(), 366);
  EXPECT_EQ(Ymd(2025, 12, 31).dayOfYear(), 365);
  EXPECT_EQ(Ymd(2025, 3, 1) - Ymd(2024, 3, 1), 365);
  EXPECT_EQ(Ymd(2024, 3, 1) - Ymd(2024, 2, 28), 2);
  EXPECT_EQ(Ymd(2024, 2, 28) + 1, Ymd(2024, 2, 29));
  EXPECT_EQ(Ymd(2024, 3, 5).toDtos(), "20240305");
  EXPECT_EQ(Ymd(2024, 3, 5).toIso(), "2024-03-05");
  EXPECT_EQ(Ymd(5, 3, 5).toIso(), "0005-03-05");
}

struct MonthCase {
  Date from;
  int months;
  Date expected;
};

TEST(Date, AddMonthsClampsToMonthEnd) {
  const MonthCase cases[] = {
      {Ymd(2024, 1, 31), 1, Ymd(2024, 2, 29)},  {Ymd(2025, 1, 31), 1, Ymd(2025, 2, 28)},
      {Ymd(2024, 3, 31), -1, Ymd(2024, 2, 29)}, {Ymd(2024, 11, 30), 3, Ymd(2025, 2, 28)},
      {Ymd(2024, 12, 31), 2, Ymd(2025, 2, 28)}, {Ymd(2024, 1, 15), -13, Ymd(2022, 12, 15)},
      {Ymd(2024, 2, 29), 12, Ymd(2025, 2, 28)}, {Ymd(2024, 5, 31), 1, Ymd(2024, 6, 30)},
      {Ymd(2024, 12, 1), 1, Ymd(2025, 1, 1)},   {Ymd(2025, 1, 1), -1, Ymd(2024, 12, 1)},
      {Ymd(2024, 8, 31), 0, Ymd(2024, 8, 31)},  {Ymd(2000, 2, 29), -1200, Ymd(1900, 2, 28)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.from.addMonths(c.months), c.expected) << c.from << " + " << c.months;
  EXPECT_THROW(Ymd(9999, 12, 1).addMonths(1), std::invalid_argument);
  EXPECT_THROW(Ymd(1, 1, 1).addMonths(-1), std::invalid_argument);
}

TEST(Date, PeriodBoundaries) {
  struct Case {
    int year, month;
    Date firstOfMonth, lastOfMonth, firstOfQuarter, lastOfQuarter;
  };
  const Case cases[] = {
      {2024, 2, Ymd(2024, 2, 1), Ymd(2024, 2, 29), Ymd(2024, 1, 1), Ymd(2024, 3, 31)},
      {2023, 2, Ymd(2023, 2, 1), Ymd(2023, 2, 28), Ymd(2023, 1, 1), Ymd(2023, 3, 31)},
      {1900, 2, Ymd(1900, 2, 1), Ymd(1900, 2, 28), Ymd(1900, 1, 1), Ymd(1900, 3, 31)},
      {2000, 2, Ymd(2000, 2, 1), Ymd(2000, 2, 29), Ymd(2000, 1, 1), Ymd(2000, 3, 31)},
      {2024, 4, Ymd(2024, 4, 1), Ymd(2024, 4, 30), Ymd(2024, 4, 1), Ymd(2024, 6, 30)},
      {2024, 6, Ymd(2024, 6, 1), Ymd(2024, 6, 30), Ymd(2024, 4, 1), Ymd(2024, 6, 30)},
      {2024, 9, Ymd(2024, 9, 1), Ymd(2024, 9, 30), Ymd(2024, 7, 1), Ymd(2024, 9, 30)},
      {2024, 10, Ymd(2024, 10, 1), Ymd(2024, 10, 31), Ymd(2024, 10, 1), Ymd(2024, 12, 31)},
      {2024, 12, Ymd(2024, 12, 1), Ymd(2024, 12, 31), Ymd(2024, 10, 1), Ymd(2024, 12, 31)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    EXPECT_EQ(PierwszyDzienMiesiaca(c.year, c.month), c.firstOfMonth);
    EXPECT_EQ(OstatniDzienMiesiaca(c.year, c.month), c.lastOfMonth);
    EXPECT_EQ(PierwszyDzienMiesiaca(c.lastOfMonth), c.firstOfMonth);
    EXPECT_EQ(OstatniDzienMiesiaca(c.firstOfMonth + 3), c.lastOfMonth);
    EXPECT_EQ(PierwszyDzienKwartalu(c.year, c.month), c.firstOfQuarter);
    EXPECT_EQ(OstatniDzienKwartalu(c.year, c.month), c.lastOfQuarter);
  }
  EXPECT_EQ(PierwszyDzienRoku(2024), Ymd(2024, 1, 1));
  EXPECT_EQ(OstatniDzienRoku(2024), Ymd(2024, 12, 31));
  EXPECT_EQ(GotowaData(2024, 7, 4), Ymd(2024, 7, 4));
}

// Every public holiday of 2024-2026; every other day of those years is not one.
TEST(Date, PolishPublicHolidays2024To2026) {
  const std::set<Date> holidays = {
      Ymd(2024, 1, 1),   Ymd(2024, 1, 6),   Ymd(2024, 3, 31),  Ymd(2024, 4, 1),   Ymd(2024, 5, 1),
      Ymd(2024, 5, 3),   Ymd(2024, 5, 19),  Ymd(2024, 5, 30),  Ymd(2024, 8, 15),  Ymd(2024, 11, 1),
      Ymd(2024, 11, 11), Ymd(2024, 12, 25), Ymd(2024, 12, 26),  //
      Ymd(2025, 1, 1),   Ymd(2025, 1, 6),   Ymd(2025, 4, 20),  Ymd(2025, 4, 21),  Ymd(2025, 5, 1),
      Ymd(2025, 5, 3),   Ymd(2025, 6, 8),   Ymd(2025, 6, 19),  Ymd(2025, 8, 15),  Ymd(2025, 11, 1),
      Ymd(2025, 11, 11), Ymd(2025, 12, 24), Ymd(2025, 12, 25), Ymd(2025, 12, 26),  //
      Ymd(2026, 1, 1),   Ymd(2026, 1, 6),   Ymd(2026, 4, 5),   Ymd(2026, 4, 6),   Ymd(2026, 5, 1),
      Ymd(2026, 5, 3),   Ymd(2026, 5, 24),  Ymd(2026, 6, 4),   Ymd(2026, 8, 15),  Ymd(2026, 11, 1),
      Ymd(2026, 11, 11), Ymd(2026, 12, 24), Ymd(2026, 12, 25), Ymd(2026, 12, 26),
  };
  int found = 0;
  for (Date d = Ymd(2024, 1, 1); d <= Ymd(2026, 12, 31); d = d + 1) {
    const bool expected = holidays.count(d) > 0;
    EXPECT_EQ(SwietoPanstwowe(d), expected) << d;
    found += expected;
  }
  EXPECT_EQ(found, 13 + 14 + 14);
  EXPECT_FALSE(SwietoPanstwowe(Ymd(2010, 1, 6)));  // Epiphany became a day off again in 2011
  EXPECT_TRUE(SwietoPanstwowe(Ymd(2011, 1, 6)));
  EXPECT_TRUE(SwietoPanstwowe(Ymd(2038, 4, 25)));  // the latest possible Easter
  EXPECT_FALSE(SwietoPanstwowe(Date()));
}

struct WorkingDayCase {
  Date date;
  Date expected;
  const char* why;
};

TEST(Date, WorkingDaySkipsWeekendsAndHolidays) {
  const WorkingDayCase cases[] = {
      {Ymd(2024, 12, 24), Ymd(2024, 12, 24), "Christmas Eve worked in 2024"},
      {Ymd(2025, 12, 24), Ymd(2025, 12, 29), "Christmas Eve off from 2025, then Christmas and a weekend"},
      {Ymd(2024, 12, 25), Ymd(2024, 12, 27), "Christmas of 2024"},
      {Ymd(2025, 4, 19), Ymd(2025, 4, 22), "Saturday before Easter"},
      {Ymd(2026, 5, 1), Ymd(2026, 5, 4), "May weekend of 2026"},
      {Ymd(2025, 5, 1), Ymd(2025, 5, 2), "Friday between holidays"},
      {Ymd(2025, 11, 1), Ymd(2025, 11, 3), "All Saints' on a Saturday"},
      {Ymd(2025, 11, 8), Ymd(2025, 11, 10), "weekend before Independence Day"},
      {Ymd(2025, 11, 11), Ymd(2025, 11, 12), "Independence Day"},
      {Ymd(2025, 6, 19), Ymd(2025, 6, 20), "Corpus Christi"},
      {Ymd(2026, 1, 6), Ymd(2026, 1, 7), "Epiphany"},
      {Ymd(2025, 12, 31), Ymd(2025, 12, 31), "an ordinary Wednesday"},
      {Ymd(2026, 12, 24), Ymd(2026, 12, 28), "Christmas 2026 runs into a weekend"},
  };
  for (const auto& c : cases) EXPECT_EQ(DzienRoboczy(c.date), c.expected) << c.why;
}

TEST(Date, TaxDueDayOfTheNextMonth) {
  const struct {
    int year, month, day;
    Date expected;
  } cases[] = {
      {2025, 11, 25, Ymd(2025, 12, 29)},  // Christmas Eve, Christmas and a weekend
      {2024, 11, 24, Ymd(2024, 12, 24)},  // Christmas Eve was a working day in 2024
      {2024, 11, 25, Ymd(2024, 12, 27)},
      {2025, 12, 20, Ymd(2026, 1, 20)},  // December's due date falls in the next year
      {2024, 3, 20, Ymd(2024, 4, 22)},   // a Saturday
      {2025, 3, 20, Ymd(2025, 4, 22)},   // Easter Monday after a weekend
      {2025, 1, 31, Ymd(2025, 2, 28)},   // the day clamped to February's end
      {2024, 1, 31, Ymd(2024, 2, 29)},
      {2026, 4, 3, Ymd(2026, 5, 4)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NTydzienNastepnegoMiesiaca(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month;
}

TEST(Date, FormatsWithPatternLetters) {
  const Date d = Ymd(2026, 2, 1);
  EXPECT_EQ(FormatujDate(d, "RRRR-MM-DD"), "2026-02-01");
  EXPECT_EQ(FormatujDate(d, "DD.MM.RRRR"), "01.02.2026");
  EXPECT_EQ(FormatujDate(d, "RR/MM"), "26/02");
  EXPECT_EQ(FormatujDate(d, "RRRRMMDD"), "20260201");
  EXPECT_EQ(FormatujDate(d, "dzień DD"), "dzień 01");
  EXPECT_EQ(FormatujDate(Ymd(2009, 12, 31), "RR"), "09");
  EXPECT_EQ(FormatujDate(Date(), "RRRR-MM-DD"), "");
}

TEST(Date, ParsesBookTexts) {
  const struct {
    const char* text;
    Date expected;
  } cases[] = {
      {"05.03.2024", Ymd(2024, 3, 5)},
      {"2024-03-05", Ymd(2024, 3, 5)},
      {"20240305", Ymd(2024, 3, 5)},
      {"5.3.2024", Ymd(2024, 3, 5)},
      {" 29.02.2024 ", Ymd(2024, 2, 29)},
      {"29.02.2023", Date()},
      {"2024-3-5", Date()},
      {"05.03.24", Date()},
      {"2024/03/05", Date()},
      {"abc", Date()},
      {"", Date()},
      {"        ", Date()},
      {"5..2024", Date()},
      {"123.03.2024", Date()},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsujDate(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Date, TodayFollowsTheReplaceableClock) {
  // 2024-12-31 23:30 UTC is already New Year's Day in Warsaw
  Clock::set([] {
    return std::chrono::sys_days{std::chrono::year{2024} / 12 / 31} + std::chrono::hours{23} +
           std::chrono::minutes{30};
  });
  EXPECT_EQ(Date::today(), Ymd(2025, 1, 1));
  Clock::reset();
  EXPECT_GE(Date::today(), Ymd(2025, 1, 1));
}

}  // namespace
}  // namespace platform
