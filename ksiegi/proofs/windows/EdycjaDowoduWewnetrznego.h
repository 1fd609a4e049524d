// The internal-proof editor: one DW row and its DWT items, in the accounting year or, for a clone, in
// another year's tables. Its number is checked free again and the proof written with all its items in
// the edit window's one transaction, under the proof numbering's section held to the commit, so no
// number goes to two proofs and no proof is left without its items; number 0 is refused. The total is
// in złoty: each item to the grosz in its currency, then converted. After the commit it offers the
// posting (in the accounting year) and the printout.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/OknoEdycji.h"

namespace ksiegi {

class PasywnaPrzegladarkaDowodowWewnetrznych;

class EdycjaDowoduWewnetrznego : public platform::OknoEdycji {
 public:
  // The form's fields by their slots.
  enum PoleDowodu : int { Numer = 1, Data = 2, Uwagi = 3, Razem = 4, Waluta = 5, Kurs = 6 };

  // nWorkArea: a DW area (the list's, or another year's for a clone); nRecNo 0 for a new proof.
  // lPodglad: read-only, the stored total shown as it is.
  EdycjaDowoduWewnetrznego(std::string cTitle, int nWorkArea, long long nRecNo,
                           platform::PROSTAPRZEGLADARKA* oBrowser = nullptr, bool lPodglad = false);
  ~EdycjaDowoduWewnetrznego() override;
  std::string className() const override { return "EdycjaDowoduWewnetrznego"; }

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  void destroy() override;

  // The proof's year (a clone into another year); the number becomes that year's next free one.
  EdycjaDowoduWewnetrznego& ustawRok(int rok);
  EdycjaDowoduWewnetrznego& kolejnyWolny();
  // The form from the selected area's current DW row; miesiac given: the number's month instead of
  // the row's (the items still the row's own).
  bool WstawDane(std::optional<int> miesiac = {});
  bool ObliczRazem();
  EdycjaDowoduWewnetrznego& zmianaWaluty(bool pobierzKurs = false);
  void zmianaKursu();
  // What the window holds, saved or not, through the printer set-up; plikPdf given: written there.
  bool drukuj(const std::string& plikPdf = {});

  PasywnaPrzegladarkaDowodowWewnetrznych& przegladarka() const { return *oPrzegladarka_; }
  int rok() const { return nRok; }
  bool podglad() const { return lPodglad; }
  std::function<void()> bNaKoniec;  // runs once when the window ends

 protected:
  void poZapisie() override;

 private:
  int nRok;
  bool lPodglad;
  PasywnaPrzegladarkaDowodowWewnetrznych* oPrzegladarka_ = nullptr;
  long long zapisany_ = 0;  // the row the last save wrote
};

}  // namespace ksiegi
