// The correction-note editor: one NOTY row, the invoice it corrects, its three contractors and the two
// texts. Its number is the year's highest plus 1, checked free again in the save's transaction under
// the numbering's own section held to the commit, so no number goes to two notes; number 0 is
// refused. The print question comes after the commit, never while the row is held.
#pragma once

#include <string>

#include "platform/core/Date.h"
#include "platform/ui/OknoEdycji.h"

namespace ksiegi {

class EdycjaNotyKorygujacej : public platform::OknoEdycji {
 public:
  // The form's fields by their slots.
  enum PoleNoty : int {
    Numer = 1,
    Data = 2,
    Sprzedawca = 3,
    Korekta = 4,
    Faktura = 5,
    DataFaktury = 6,
    DataDostawy = 7,
    TrescKorygowana = 8,
    TrescPrawidlowa = 9,
    MiesiacIRok = 10,
    Odbiorca = 11,
    Nabywca = 12
  };

  // nWorkArea: the list's NOTY area (0: the editor opens NOTY itself); nRecNo 0 for a new note.
  EdycjaNotyKorygujacej(std::string cTitle, int nWorkArea, long long nRecNo,
                        platform::PROSTAPRZEGLADARKA* oBrowser = nullptr);
  ~EdycjaNotyKorygujacej() override;
  std::string className() const override { return "EdycjaNotyKorygujacej"; }

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;

  // Fields 3 to 12 from the current row of the selected area (the number and the date stay).
  bool wstawDane();
  // The next number into field 1; false when NOTY could not be read.
  bool kolejnyWolny();
  void utworzNaPodstawieDokumentuMagazynowego(const std::string& kontrahent, bool korekta,
                                              const std::string& faktura, const platform::Date& dataFaktury,
                                              const platform::Date& dataDostawy);

 protected:
  void poZapisie() override;

 private:
  long long zapisany_ = 0;  // the row the last save wrote
};

}  // namespace ksiegi
