// The change handlers of the IFT-1/IFT-1R form, every version, run by the frame after the user changed a
// field: the frame's common handling first, then the page's texts into FormData, the page redrawn and,
// in versions 17 and 18, the sums recomputed; page 1 also attaches or takes away the ORD-ZU page when the
// purpose of filing changes, applies the visibility rule when the payer kind changes and copies the
// identification into the ORD-ZU page. Nothing happens while the form is a read-only preview.
#pragma once

#include "dektar/current/WersjaDektaru.h"
#include "platform/core/Value.h"

namespace platform {
class GRUPAZAKLADEK;
}

namespace dektar {

class ZmianyDektaru {
 public:
  // ZMIANADEKTARSnVnn: a change of field b of page n.
  static void strona(const WersjaDektaru& w, int n, const platform::Value& a, int b,
                     platform::GRUPAZAKLADEK* Z, const platform::Value& Zz);
  // ZMIANADEKTARVnnORDZU: a change of field b of the ORD-ZU page.
  static void ordZu(const WersjaDektaru& w, const platform::Value& a, int b, platform::GRUPAZAKLADEK* Z,
                    const platform::Value& Zz);
  // Attaches the version's ORD-ZU page (true) or takes it away, binding its change block to ordZu.
  // True when the page is attached.
  static bool dolaczOrdZu(const WersjaDektaru& w, bool korekta);
  // The purpose of filing on page 1 is a correction.
  static bool korekta(const WersjaDektaru& w);
};

}  // namespace dektar
