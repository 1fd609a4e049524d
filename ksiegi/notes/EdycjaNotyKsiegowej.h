// The accounting-note editor: one NKS row and its NKST items. The number is checked free again and
// the note written with all its items in the edit window's one transaction, under the note numbering's
// section held to the commit, so no number goes to two notes and no note is left without its items.
// Item amounts are held to the grosz; the total is their sum. A foreign note keeps its stored rate
// until the user changes its date or currency.
#pragma once

#include <string>

#include "platform/ui/OknoEdycji.h"

namespace ksiegi {

class PrzegladarkaNotKsiegowych;

class EdycjaNotyKsiegowej : public platform::OknoEdycji {
 public:
  // The form's fields by their slots.
  enum PoleNoty : int {
    Numer = 1,
    Data = 2,
    Uwagi = 3,
    Razem = 4,
    Waluta = 5,
    Kurs = 6,
    Typ = 7,
    Kontrahent = 8,
    Konto = 9,
    TerminPlatnosci = 10
  };
  enum TypNoty : int { Uznaniowa = 1, Obciazeniowa = 2 };

  // nWorkArea: the list's NKS area; nRecNo 0 for a new note (a clone too).
  EdycjaNotyKsiegowej(std::string cTitle, int nWorkArea, long long nRecNo,
                      platform::PROSTAPRZEGLADARKA* oBrowser = nullptr);
  ~EdycjaNotyKsiegowej() override;
  std::string className() const override { return "EdycjaNotyKsiegowej"; }

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override { return true; }
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;

  // Every field and the items from the selected area's current NKS row.
  bool wstawDane();
  void kolejnyWolny();
  bool ObliczRazem();
  EdycjaNotyKsiegowej& zmianaTypu();
  // With pobierz, the rate of the day before the note's date is fetched.
  EdycjaNotyKsiegowej& zmianaWaluty(bool pobierz = false);

  PrzegladarkaNotKsiegowych& przegladarka() const { return *oPrzegladarka_; }

 private:
  PrzegladarkaNotKsiegowych* oPrzegladarka_ = nullptr;
};

}  // namespace ksiegi
