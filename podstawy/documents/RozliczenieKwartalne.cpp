// Quarters of a month.
#include "podstawy/documents/RozliczenieKwartalne.h"

#include "platform/expr/ClassRegistry.h"

namespace podstawy {

// Turns a month number into its quarter by testing upper bounds in rising order, then into a
// Polish ordinal word, and registers both methods under their names.
int RozliczenieKwartalne::Kwartal(const platform::Decimal& miesiac) {
  if (miesiac <= 3) return 1;
  if (miesiac <= 6) return 2;
  if (miesiac <= 9) return 3;
  return 4;
}

std::string RozliczenieKwartalne::KwartalSlownie(const platform::Decimal& miesiac) {
  static constexpr const char* kSlowa[] = {"pierwszy", "drugi", "trzeci", "czwarty"};
  // Kwartal stays within 1 to 4, which keeps the index inside the array: month 5 gives 2, index 1,
  // "drugi".
  return kSlowa[Kwartal(miesiac) - 1];
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("RozliczenieKwartalne")
        .classMethod("Kwartal", &RozliczenieKwartalne::Kwartal)
        .classMethod("KwartalSlownie", &RozliczenieKwartalne::KwartalSlownie)};

}  // namespace

}  // namespace podstawy
