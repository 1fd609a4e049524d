// The ORD-ZU attachment of a correction on the IFT-1/IFT-1R form of version 17 or 18: the copy of the
// payer's and recipient's identification from page 1 into the ORD-ZU page (PRZEPISZDEKTARV18ORDZU), and
// the fill of the ORD-ZU page from FormData (WYPELNIJDEKTARV18ORDZU; ORD-ZU field n is element 194 + n).
// The copy keeps the fields page 1 does not hold (the recipient's NIP and PESEL, the REGON of a payer
// that is not a natural person), which the fill from the payroll may have written.
#pragma once

#include "dektar/current/WersjaDektaru.h"

namespace dektar {

class OrdZuDektaru {
 public:
  static void przepisz(const WersjaDektaru& w);
  static void wypelnij(const WersjaDektaru& w);
};

}  // namespace dektar
