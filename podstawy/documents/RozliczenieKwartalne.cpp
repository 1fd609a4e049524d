// Quarters of a month.
#include "podstawy/documents/RozliczenieKwartalne.h"

#include "platform/expr/ClassRegistry.h"

namespace podstawy {

int RozliczenieKwartalne::Kwartal(const platform::Decimal& miesiac) {
  if (miesiac <= 3) return 1;
  if (miesiac <= 6) return 2;
  if (miesiac <= 9) return 3;
  return 4;
}

std::string RozliczenieKwartalne::KwartalSlownie(const platform::Decimal& miesiac) {
  static constexpr const char* kSlowa[] = {"pierwszy", "drugi", "trzeci", "czwarty"};
  return kSlowa[Kwartal(miesiac) - 1];
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("RozliczenieKwartalne")
        .classMethod("Kwartal",
                     [](const platform::Args& a) -> platform::Value {
                       return RozliczenieKwartalne::Kwartal(a[0].toNumber());
                     })
        .classMethod("KwartalSlownie", [](const platform::Args& a) -> platform::Value {
          return RozliczenieKwartalne::KwartalSlownie(a[0].toNumber());
        })};

}  // namespace

}  // namespace podstawy
