// The ORD-ZU attachment of a correction on the IFT-1/IFT-1R form, every version: the copy of the payer's
// and recipient's identification from page 1 into the ORD-ZU page (PRZEPISZDEKTARVnnORDZU), and the fill
// of the ORD-ZU page from FormData (WYPELNIJDEKTARVnnORDZU). The copy keeps the fields page 1 does not
// hold (the recipient's NIP and PESEL, the REGON of a payer that is not a natural person where page 1
// has none, the justification), which the fill from the payroll or the user may have written.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "dektar/current/WersjaDektaru.h"

namespace dektar {

class OrdZuDektaru {
 public:
  static void przepisz(const WersjaDektaru& w);
  static void wypelnij(const WersjaDektaru& w);
  // "Nowak Kowalska Anna" split at its last blank into surname and first name, each trimmed; nothing
  // when there is no blank, or the last one begins or ends the text.
  static std::optional<std::pair<std::string, std::string>> podzielNazwe(const std::string& nazwa);
};

}  // namespace dektar
