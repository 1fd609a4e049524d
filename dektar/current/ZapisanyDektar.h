// The form values and the stored form of the IFT-1/IFT-1R form, every version. The stored form of an
// employee is the text of column DEKTAR of the employee's PRACOW row: in versions 17 and 18 the form's
// flag, a comma, and the form's e-declaration XML; in versions 13 to 16 the form's FormData (the value
// serialisation in 13, the frame's stored form data in 14 to 16; each reads what the others stored,
// sized to its own length). A form is read into an emptied form (pages, ORD-ZU page and FormData):
// nothing of the employee shown before survives an empty text, a missing element or a text that cannot
// be read. A text that cannot be read (another form's, a damaged one) is reported, and the employee's
// stored text is not replaced unless the user agrees. A save is written once and read back once; a save
// the row lock refuses, that fails or that reads back different is reported and answered false.
#pragma once

#include "dektar/current/WersjaDektaru.h"

namespace dektar {

class ZapisanyDektar {
 public:
  // Every page field to FormData, and back (versions 17 and 18: DEKTARV18TOFORMDATA, ...FROMFORMDATA).
  static void doFormData(const WersjaDektaru& w);
  static void zFormData(const WersjaDektaru& w);
  // DEKTARVnnZAPISZ: the open form into the row of DektarPracownik. True when it is saved (or there is
  // nothing to save: a preview, no employee, a refused replacement of an unreadable text).
  static bool zapisz(const WersjaDektaru& w);
  // DEKTARVnnPRZECZYTAJZRECORDU: the stored form of DektarPracownik into the emptied pages and
  // FormData, sized to the version's length.
  static void przeczytajZRekordu(const WersjaDektaru& w);
  // DEKTARVnnCZYTAJ: that employee current, the stored form read, FormData and the pages (in 13 to 16
  // page 1 without its last four fields), the visibility rule, the ORD-ZU page of a correction and, in
  // 17 and 18, the sums.
  static void czytaj(const WersjaDektaru& w, long long rekord);
  // DEKTARVnnPRZECZYTAJ: the frame's re-read: the open form saved first (unless zapisz is false), then
  // the other employee's form; a save that fails leaves the open form as it is. In a preview it only
  // fills the preview again.
  static void przeczytaj(const WersjaDektaru& w, long long rekord, bool zapisz = true);
};

}  // namespace dektar
