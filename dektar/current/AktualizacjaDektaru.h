// The fill of the IFT-1/IFT-1R form of version 17 or 18 from what the company keeps (Dektarv17Aktualizacja,
// Dektarv18Aktualizacja): the chosen employee's stored form loaded, then the payer (the company or an
// owner), the recipient from the employee record, the income rows from the year's payouts of the
// payroll, the signer and contact; the sums, FormData, and the form saved.
#pragma once

#include "dektar/current/WersjaDektaru.h"
#include "platform/payroll/Pracownik.h"

namespace dektar {

struct UstawieniaAktualizacji {
  long long rekordPracownika = 0;
  long long rekordWspolnika = 0;  // the owner who pays, when the company does not
  bool platnikiemFirma = true;
  bool uwzgledniajGrudzien = true;    // December's payouts also of one employed at the year's end
  bool wszyscy = false;               // every employee record of the same person
  int wyplataWNastepnymMiesiacu = 1;  // 1 by the payroll's rules, 2 in the month of entry
  bool wszystkieDzialalnosci = false;
};

class AktualizacjaDektaru {
 public:
  static void aktualizuj(const WersjaDektaru& w, const UstawieniaAktualizacji& u);
  // The income rows alone (the step of the fill): every row cleared, then row 1 of each section that
  // the counted payouts of the person's records reach.
  static void wierszePrzychodow(const WersjaDektaru& w, const UstawieniaAktualizacji& u,
                                const platform::Pracownik& p, bool zatrudnionyNaKoniecRoku);
};

}  // namespace dektar
