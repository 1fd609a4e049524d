// The "Lp" of a list of register rows (the VAT and simplified registers, the sales record): a row's place
// in the list's order among the rows its condition passes. A row reached by a step from a numbered
// neighbour takes the number next to its; any other (a page's first) is asked of the engine, one count
// that also forgets the numbers kept, so that opening, paging and jumping to the end never walk the rows,
// a page costs one count and a page read again after a change is numbered as the rows are now.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/PlanNumeracja.h"

namespace ksiegi {

class NumeracjaRejestru : public platform::PlanNumeracja {
 public:
  // The rows filtered by that condition (the SQL form, its literals bound; the area's own filter, in
  // whichever form its backend takes): numbered anew among them.
  void ponumeruj(std::string warunekSql);
  // The rows re-sorted or reloaded under the same condition: numbered anew.
  void przenumeruj() { Numeracja.clear(); }
  // Every row numbered at once, by one walk: for a printout of rows without a condition.
  void ponumerujWszystkie() { UstawNumeracje(); }
  // The condition the rows were last filtered by, in SQL (nothing before any).
  const std::optional<std::string>& warunekSql() const { return warunek_; }
  // The current row's number in the selected area; 0 at its end, nothing before the rows are numbered.
  std::optional<long long> numerWiersza();
  // The "Lp" cell: nothing at the end, "..." before the rows are numbered, the number 8 wide, "" for 0.
  platform::Value lp();

 private:
  std::optional<std::string> warunek_;
};

}  // namespace ksiegi
