// Calendar dates of the books, with an empty date that differs from every real one.
#pragma once

#include <compare>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A day of the Gregorian calendar from 0001-01-01 to 9999-12-31, or the empty date.
// Policies: arithmetic on the empty date gives the empty date; the empty date sorts before every real
// date; constructing an impossible day (2023-02-29) throws std::invalid_argument, tryFromYmd answers.
class Date {
 public:
  constexpr Date() = default;  // empty
  static Date fromYmd(int year, int month, int day);
  static std::optional<Date> tryFromYmd(int year, int month, int day);
  // "YYYYMMDD"; eight blanks or "" give the empty date; anything else invalid gives the empty date.
  static Date fromDtos(std::string_view text);
  static Date today();  // the host clock (see Clock.h), so tests can fix it

  bool isEmpty() const { return days_ == 0; }
  int year() const;
  int month() const;
  int day() const;
  void ymd(int& year, int& month, int& day) const;  // the three at once; 0s for the empty date
  int dayOfWeek() const;                            // 1 Monday .. 7 Sunday; 0 for the empty date
  int dayOfYear() const;

  std::string toDtos() const;  // "YYYYMMDD", eight blanks for the empty date
  std::string toIso() const;   // "YYYY-MM-DD", "" for the empty date

  Date operator+(int days) const;
  Date operator-(int days) const;
  int operator-(const Date& other) const;  // days between; 0 when either is empty
  Date addMonths(int months) const;        // the day clamped to the month's last day (31.01 + 1 = 28/29.02)

  bool operator==(const Date&) const = default;
  std::strong_ordering operator<=>(const Date&) const = default;

 private:
  explicit Date(int days) : days_(days) {}
  int days_ = 0;  // days since 0000-12-31; 0 is the empty date
};

Date GotowaData(int year, int month, int day);
Date PierwszyDzienMiesiaca(int year, int month);
Date OstatniDzienMiesiaca(int year, int month);
Date PierwszyDzienMiesiaca(const Date& date);
Date OstatniDzienMiesiaca(const Date& date);
Date PierwszyDzienKwartalu(int year, int month);  // of the quarter holding the month
Date OstatniDzienKwartalu(int year, int month);
Date PierwszyDzienRoku(int year);
Date OstatniDzienRoku(int year);

// A Polish public holiday (Easter Sunday and Monday, Corpus Christi and Pentecost included; 24 December
// from 2025 on).
bool SwietoPanstwowe(const Date& date);
// The date itself when it is a working day, otherwise the next working day (Saturdays, Sundays and
// public holidays skipped).
Date DzienRoboczy(const Date& date);
// The day-th day of the month that follows the period (year, month), moved to a working day when
// needed: the tax-due-date rule. A day past the month's end is its last day; a month outside 1..12 throws.
Date NTydzienNastepnegoMiesiaca(int year, int month, int day);

// Formats with the pattern letters RRRR (year), RR, MM, DD; anything else is copied:
// FormatujDate(d, "RRRR-MM-DD"), FormatujDate(d, "DD.MM.RRRR"). The empty date gives "".
std::string FormatujDate(const Date& date, std::string_view pattern);
// Reads "DD.MM.RRRR", "RRRR-MM-DD" or "RRRRMMDD"; the empty date when the text is not a date.
Date ParsujDate(std::string_view text);

std::ostream& operator<<(std::ostream& out, const Date& date);  // "YYYY-MM-DD", for logs and tests

}  // namespace platform
