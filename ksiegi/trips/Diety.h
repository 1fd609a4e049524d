// Per-diem rates: which daily allowance, in which currency, applies to a trip to a country on a day.
// The rates are the company table DIETY, which starts from the published rates this library carries
// (its DATA rows) and is kept outside the program afterwards. Registered by name ("Diety").
#pragma once

#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

struct StawkaDiety {
  std::string waluta;       // empty: no rate applies
  platform::Decimal dieta;  // per day, in waluta
  platform::Decimal limit;  // the lodging limit, in waluta
  bool operator==(const StawkaDiety&) const = default;
};

class Diety {
 public:
  // The rate of the country's row with the latest date strictly before the day (rows dated 2000-01-01
  // or earlier never apply; of equal dates the first read wins). A country without such a row, or
  // whose row has no currency, takes the rate of "**"; "**" itself falls back no further. Country
  // empty or not given: "PL"; day not given: today.
  static StawkaDiety pobierz(std::optional<std::string> kraj = {}, std::optional<platform::Date> dzien = {});
  // An empty DIETY is filled with the published rates; false when it could not be read or written.
  static bool uzupelnij();
};

}  // namespace ksiegi
