// Calendar arithmetic on a day count, the Polish working-day calendar and the date texts of the books.
#include "platform/core/Date.h"

#include <ctime>
#include <ostream>
#include <stdexcept>

#include "platform/core/Clock.h"

namespace platform {

namespace {

// Keeps a date as a count of days in which 1 is 0001-01-01 and an empty date stands apart, so
// adding and subtracting are plain integer work. Year, month and day are worked out from the count
// when needed, through a pair of conversions by way of 1970-based days. Factories check the
// calendar first: fromYmd throws on a bad date, while tryFromYmd and the text readers report it
// without throwing. The holiday, working-day and formatting functions are built on these.
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table directly, so callers must have checked that it is 1 to 12.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (the well-known era-based formula).
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last, where it shifts no other month.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March is month 0 here, and (153 * month + 2) / 5 gives the days before it: 0 for March, 31 for
  // April, 61 for May. The -3 wraps as unsigned, and the sum wraps back to the right value.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Ymd {
  int y, m, d;
};

Ymd CivilFromDays(long long z) {
  z += 719468;
  // Division truncates toward zero, so a negative count is moved down first to land in the right
  // era of 146097 days.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // Undoes the March-based year: January and February get the next year's number.
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr long long kDayZero = DaysFromCivil(0, 12, 31);  // our count starts the day before 0001-01-01
constexpr int kLastDay = static_cast<int>(DaysFromCivil(kMaxYear, 12, 31) - kDayZero);

Ymd ToYmd(int days) { return CivilFromDays(days + kDayZero); }

bool ValidYmd(int y, int m, int d) {
  // The order matters: the month is checked before DaysInMonth uses it as an index.
  return y >= kMinYear && y <= kMaxYear && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

int Digits(std::string_view text, size_t from, size_t count) {  // -1 when not all digits
  if (from + count > text.size()) return -1;
  int v = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

std::string Pad(int value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s;
}

Date EasterSunday(int year) {  // the anonymous Gregorian computus
  int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
  int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
  int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
  int m = (a + 11 * h + 22 * l) / 451;
  // For 2024, h is 4, l is 5 and m is 0, so the sum is 123: 123 / 31 = 3 and 123 % 31 + 1 = 31,
  // which is 31 March.
  int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
  return Date::fromYmd(year, month, day);
}

}  // namespace

Date Date::fromYmd(int year, int month, int day) {
  auto date = tryFromYmd(year, month, day);
  if (!date) {
    throw std::invalid_argument("Niepoprawna data: " + std::to_string(year) + "-" + std::to_string(month) +
                                "-" + std::to_string(day));
  }
  return *date;
}

std::optional<Date> Date::tryFromYmd(int year, int month, int day) {
  if (!ValidYmd(year, month, day)) return std::nullopt;
  return Date(static_cast<int>(DaysFromCivil(year, month, day) - kDayZero));
}

// Anything but eight digits forming a real day gives the empty date, the eight blanks of toDtos
// included, so the two are a matching pair.
Date Date::fromDtos(std::string_view text) {
  if (text.size() != 8) return Date();
  int y = Digits(text, 0, 4), m = Digits(text, 4, 2), d = Digits(text, 6, 2);
  if (y < 0 || m < 0 || d < 0) return Date();
  return tryFromYmd(y, m, d).value_or(Date());
}

Date Date::today() {
  std::time_t t = std::chrono::system_clock::to_time_t(Clock::now());
  std::tm local{};
  // Today is the day in the machine's local time zone, not in UTC, so near midnight the two can
  // differ.
  localtime_r(&t, &local);
  return fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int Date::year() const { return isEmpty() ? 0 : ToYmd(days_).y; }
int Date::month() const { return isEmpty() ? 0 : ToYmd(days_).m; }
int Date::day() const { return isEmpty() ? 0 : ToYmd(days_).d; }
// One conversion for all three parts, where calling year, month and day separately would do it
// three times.
void Date::ymd(int& year, int& month, int& day) const {
  const Ymd v = isEmpty() ? Ymd{0, 0, 0} : ToYmd(days_);
  year = v.y;
  month = v.m;
  day = v.d;
}

int Date::dayOfWeek() const {
  if (isEmpty()) return 0;
  // day 1 (0001-01-01) was a Monday
  return (days_ - 1) % 7 + 1;
}

int Date::dayOfYear() const {
  if (isEmpty()) return 0;
  return days_ - PierwszyDzienRoku(year()).days_ + 1;
}

std::string Date::toDtos() const {
  if (isEmpty()) return std::string(8, ' ');
  Ymd ymd = ToYmd(days_);
  return Pad(ymd.y, 4) + Pad(ymd.m, 2) + Pad(ymd.d, 2);
}

std::string Date::toIso() const {
  if (isEmpty()) return "";
  Ymd ymd = ToYmd(days_);
  return Pad(ymd.y, 4) + "-" + Pad(ymd.m, 2) + "-" + Pad(ymd.d, 2);
}

Date Date::operator+(int days) const {
  if (isEmpty()) return Date();
  // Added as long long, so a large number of days reaches the range check and does not overflow
  // int before it.
  long long result = static_cast<long long>(days_) + days;
  if (result < 1 || result > kLastDay) throw std::invalid_argument("Data poza zakresem kalendarza");
  return Date(static_cast<int>(result));
}

Date Date::operator-(int days) const { return *this + (-days); }

int Date::operator-(const Date& other) const {
  // An empty date on either side gives 0, the same as two equal dates, so callers who care have to
  // test isEmpty first.
  if (isEmpty() || other.isEmpty()) return 0;
  return days_ - other.days_;
}

Date Date::addMonths(int months) const {
  if (isEmpty()) return Date();
  Ymd ymd = ToYmd(days_);
  // Months are counted in one run from year 0. For 2024-01-31 plus one month the index is 24289,
  // giving year 2024 and month 2, and the day is then cut from 31 to 29.
  long long index = static_cast<long long>(ymd.y) * 12 + (ymd.m - 1) + months;
  int y = static_cast<int>(index / 12), m = static_cast<int>(index % 12) + 1;
  if (index < 0 || y < kMinYear || y > kMaxYear) throw std::invalid_argument("Data poza zakresem kalendarza");
  int d = ymd.d > DaysInMonth(y, m) ? DaysInMonth(y, m) : ymd.d;
  return fromYmd(y, m, d);
}

Date GotowaData(int year, int month, int day) { return Date::fromYmd(year, month, day); }

Date PierwszyDzienMiesiaca(int year, int month) { return Date::fromYmd(year, month, 1); }

Date OstatniDzienMiesiaca(int year, int month) {
  // Checked first because DaysInMonth would read outside its table for such a month.
  if (month < 1 || month > 12) return Date::fromYmd(year, month, 1);  // throws the usual message
  return Date::fromYmd(year, month, DaysInMonth(year, month));
}

Date PierwszyDzienMiesiaca(const Date& date) {
  return date.isEmpty() ? Date() : PierwszyDzienMiesiaca(date.year(), date.month());
}

Date OstatniDzienMiesiaca(const Date& date) {
  return date.isEmpty() ? Date() : OstatniDzienMiesiaca(date.year(), date.month());
}

Date PierwszyDzienKwartalu(int year, int month) {
  if (month < 1 || month > 12) return Date::fromYmd(year, month, 1);
  // Integer division finds the quarter: for May, (5 - 1) / 3 * 3 + 1 = 4, so April.
  return Date::fromYmd(year, (month - 1) / 3 * 3 + 1, 1);
}

Date OstatniDzienKwartalu(int year, int month) {
  if (month < 1 || month > 12) return Date::fromYmd(year, month, 1);
  return OstatniDzienMiesiaca(year, (month - 1) / 3 * 3 + 3);
}

Date PierwszyDzienRoku(int year) { return Date::fromYmd(year, 1, 1); }
Date OstatniDzienRoku(int year) { return Date::fromYmd(year, 12, 31); }

bool SwietoPanstwowe(const Date& date) {
  if (date.isEmpty()) return false;
  const int y = date.year(), m = date.month(), d = date.day();
  // Month and day make one number, so 1 November is 1101.
  switch (m * 100 + d) {
    case 101:   // Nowy Rok
    case 501:   // Święto Pracy
    case 503:   // Święto Konstytucji 3 Maja
    case 815:   // Wniebowzięcie NMP
    case 1101:  // Wszystkich Świętych
    case 1111:  // Święto Niepodległości
    case 1225:
    case 1226:
      return true;
    case 106:  // Trzech Króli, a day off again since 2011
      return y >= 2011;
    case 1224:  // Wigilia, a day off since 2025
      return y >= 2025;
    default:
      break;
  }
  // Easter falls between 22 March and 25 April, so Corpus Christi, 60 days on, is no later than 24
  // June; other months skip the computation.
  if (m < 3 || m > 6) return false;
  const Date easter = EasterSunday(y);
  const int offset = date - easter;
  return offset == 0 || offset == 1 || offset == 49 ||
         offset == 60;  // Easter, its Monday, Pentecost, Corpus Christi
}

// Moves forward until neither a weekend nor a holiday is met. Saturday 2024-11-09 passes Sunday
// and the holiday on Monday the 11th and ends on Tuesday the 12th. A working day is returned as it
// is.
Date DzienRoboczy(const Date& date) {
  Date d = date;
  while (!d.isEmpty() && (d.dayOfWeek() >= 6 || SwietoPanstwowe(d))) d = d + 1;
  return d;
}

Date NTydzienNastepnegoMiesiaca(int year, int month, int day) {
  Date next = PierwszyDzienMiesiaca(year, month).addMonths(1);
  int last = OstatniDzienMiesiaca(next).day();
  // The day is held within the next month: for January 2024 and day 31 it becomes 29, giving
  // 2024-02-29. The working-day step can still leave that month, as 30 June 2024 is a Sunday and
  // moves to 1 July.
  int n = day < 1 ? 1 : (day > last ? last : day);
  return DzienRoboczy(next + (n - 1));
}

std::string FormatujDate(const Date& date, std::string_view pattern) {
  if (date.isEmpty()) return "";
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    std::string_view rest = pattern.substr(i);
    // The four-letter year is tried before the two-letter one, which would otherwise match twice
    // and write 2424 for 2024.
    if (rest.starts_with("RRRR")) {
      out += Pad(date.year(), 4);
      i += 4;
    } else if (rest.starts_with("RR")) {
      out += Pad(date.year() % 100, 2);
      i += 2;
    } else if (rest.starts_with("MM")) {
      out += Pad(date.month(), 2);
      i += 2;
    } else if (rest.starts_with("DD")) {
      out += Pad(date.day(), 2);
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

Date ParsujDate(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // A typed 1.2.2024 also has eight characters, but its dots fail the digit test and it goes on to
  // the dotted form.
  if (text.size() == 8 && Digits(text, 0, 8) >= 0) return Date::fromDtos(text);
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    int y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (y < 0 || m < 0 || d < 0) return Date();
    return Date::tryFromYmd(y, m, d).value_or(Date());
  }
  // "DD.MM.RRRR", a typed "1.2.2024" included
  size_t dot1 = text.find('.');
  size_t dot2 = dot1 == std::string_view::npos ? dot1 : text.find('.', dot1 + 1);
  // The year needs exactly four characters, so 1.2.24 gives the empty date and no century is
  // guessed.
  if (dot2 == std::string_view::npos || text.size() - dot2 - 1 != 4) return Date();
  if (dot1 < 1 || dot1 > 2 || dot2 - dot1 - 1 < 1 || dot2 - dot1 - 1 > 2) return Date();
  int d = Digits(text, 0, dot1), m = Digits(text, dot1 + 1, dot2 - dot1 - 1), y = Digits(text, dot2 + 1, 4);
  if (y < 0 || m < 0 || d < 0) return Date();
  return Date::tryFromYmd(y, m, d).value_or(Date());
}

std::ostream& operator<<(std::ostream& out, const Date& date) {
  return out << (date.isEmpty() ? std::string("(pusta data)") : date.toIso());
}

}  // namespace platform
