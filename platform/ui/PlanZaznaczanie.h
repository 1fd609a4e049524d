// Row marking for list windows, mixed into a class derived from Plan (as the journal is): the marks
// live in the Plan's browser; actions run once with each marked row current, in the browser's order.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Block.h"

namespace platform {

class Plan;
class PrzyciskZIkona;

// The blocks of a marked-rows button: the question (asked once; false stops), before (once), the
// action (once per marked row, the row current) and after (once).
struct DlaZaznaczonych {
  std::function<bool()> pytanie;
  Block przed;
  Block akcja;
  Block po;
};

class PlanZaznaczanie {
 public:
  virtual ~PlanZaznaczanie() = default;

  bool zaznaczony() const;  // the current row is marked
  bool przynajmniejJedenZaznaczony() const;
  long long iloscZaznaczonych() const;
  // Runs the block once with each marked row current; writes: the block changes rows, so the
  // browser reloads afterwards.
  void dlaKazdegoZaznaczonegoRekordu(const Block& block, bool writes);
  // A button of the Plan's frame: with rows marked, the question, then before, the action per marked
  // row and after; with none marked, the action once for the current row without the question.
  PrzyciskZIkona& dodajDlaZaznaczonych(std::string caption, int icon, int helpTopic, DlaZaznaczonych blocks);
  void Zaznacz();           // marks the current row
  void ZmienZaznaczenie();  // marks or unmarks the current row

 private:
  Plan& plan() const;
};

}  // namespace platform
