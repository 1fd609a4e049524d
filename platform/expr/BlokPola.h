// The column blocks of list windows: the value of a named field, or of an expression written as text
// ("Kontrahent():nazwa(FIELD->NAZWA_SKR)"), on the row the browsed work area stands on.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {

// The block compiles the text once, when it first runs (the browser has its work area selected then),
// and afterwards only evaluates it. A text that is no field and no valid expression gives the neutral
// value of the type letter on every row ("C" and "M" the empty text, "N" 0, "D" the empty date, "L"
// false, anything else NIL); a row on which the evaluation fails gives it for that row. Either is
// reported once per block, so a list never stops drawing, nor floods the log, because of one column.
class BlokPola {
 public:
  BlokPola(std::string_view text, std::string_view typ = {});
  Value operator()() const;
  // The field's name when the text is that field alone ("KWOTA", "FIELD->KWOTA"), "" for an expression:
  // a list totals such a column with one query of the engine.
  const std::string& pole() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform
