// The form values and the stored form of the IFT-1/IFT-1R form of version 17 or 18. The stored form of an
// employee is the text of column DEKTAR of the employee's PRACOW row: the form's flag, a comma, and the
// form's e-declaration XML. A form is read into an emptied form (pages, ORD-ZU page and FormData): nothing
// of the employee shown before survives an empty text, a missing element or a text that cannot be read.
// A text that cannot be read is reported, and the employee's stored text is not replaced unless the user
// agrees. A save the row lock refuses or that fails is reported and answered false.
#pragma once

#include "dektar/current/WersjaDektaru.h"

namespace dektar {

class ZapisanyDektar {
 public:
  // DEKTARV18TOFORMDATA / DEKTARV18FROMFORMDATA: every page field to FormData, and back.
  static void doFormData(const WersjaDektaru& w);
  static void zFormData(const WersjaDektaru& w);
  // Dektarv18Zapisz: the open form into the row of DektarPracownik. True when it is saved (or there is
  // nothing to save: a preview, no employee, a refused replacement of an unreadable text).
  static bool zapisz(const WersjaDektaru& w);
  // Dektarv18PrzeczytajZRecordu: the stored form of DektarPracownik into the emptied map and pages.
  static void przeczytajZRekordu(const WersjaDektaru& w);
  // Dektarv18Czytaj: that employee current, the stored form read, FormData, the visibility rule, the
  // ORD-ZU page of a correction and the sums.
  static void czytaj(const WersjaDektaru& w, long long rekord);
  // Dektarv18Przeczytaj: the frame's re-read: the open form saved first (unless zapisz is false), then
  // the other employee's form; a save that fails leaves the open form as it is. In a preview it only
  // fills the preview again.
  static void przeczytaj(const WersjaDektaru& w, long long rekord, bool zapisz = true);
};

}  // namespace dektar
