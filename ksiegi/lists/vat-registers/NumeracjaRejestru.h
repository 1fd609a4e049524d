// The "Lp" of a register view's rows: a row's place in the list's order among the rows its condition
// passes, asked of the engine (one count) when the row is first shown and kept until the rows are
// filtered, sorted or built anew, so that opening, paging and jumping to the end never walk the rows.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/PlanNumeracja.h"

namespace ksiegi {

class NumeracjaRejestru : public platform::PlanNumeracja {
 public:
  // The rows filtered by that condition (the SQL form, its literals bound): numbered anew among them.
  void ponumeruj(std::string warunekSql);
  // The rows re-sorted or reloaded under the same condition: numbered anew.
  void przenumeruj() { Numeracja.clear(); }
  // Every row numbered at once, by one walk: for a printout, which walks them anyway.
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
