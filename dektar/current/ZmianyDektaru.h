// The change handlers of the IFT-1/IFT-1R form of version 17 or 18, run by the frame after the user
// changed a field: the frame's common handling first, then the page's texts into FormData, the page
// redrawn and the sums recomputed; page 1 also attaches or takes away the ORD-ZU page when the purpose of
// filing changes, applies the visibility rule when the payer kind changes and copies the identification
// into the ORD-ZU page. Nothing happens while the form is a read-only preview.
#pragma once

#include "dektar/current/WersjaDektaru.h"
#include "platform/core/Value.h"

namespace platform {
class GRUPAZAKLADEK;
}

namespace dektar {

class ZmianyDektaru {
 public:
  // ZMIANADEKTARSnV18: a change of field b of page n (1 to 9).
  static void strona(const WersjaDektaru& w, int n, const platform::Value& a, int b, platform::GRUPAZAKLADEK* Z,
                     const platform::Value& Zz);
  // ZMIANADEKTARV18ORDZU: a change of field b of the ORD-ZU page.
  static void ordZu(const WersjaDektaru& w, const platform::Value& a, int b, platform::GRUPAZAKLADEK* Z,
                    const platform::Value& Zz);
  // Binds the ORD-ZU page's change block to ordZu.
  static void podepnijOrdZu(const WersjaDektaru& w);
};

}  // namespace dektar
