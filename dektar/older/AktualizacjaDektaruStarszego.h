// The fill of the IFT-1/IFT-1R form of versions 13 to 16 from what the company keeps (DEKTARVnnAKTUALIZACJA):
// the chosen employee's stored form loaded, then the payer (the company or an owner), the period and the
// recipient from the employee record, the ORD-ZU page's identification when it is attached, the ten
// income rows of page 2 from the year's payouts of the person's employee records, the signer and the two
// dates; FormData, and the form saved. One implementation over the version table: the versions differ in
// page-1 field numbers, the ORD-ZU page (2012 in 13), how far back a month looks (one month in 13) and the
// income kinds of row 10 (" |D|Z", in 16 " DZ"; 16 writes row 10 into sub-row 1 and clears the others).
#pragma once

#include "dektar/current/AktualizacjaDektaru.h"
#include "dektar/current/WersjaDektaru.h"

namespace dektar {

class AktualizacjaDektaruStarszego {
 public:
  static void aktualizuj(const WersjaDektaru& w, const UstawieniaAktualizacji& u);
  // The income row (1 to 10) of an employee record's income kind.
  static int wiersz(const WersjaDektaru& w, const std::string& rodzaj);
};

}  // namespace dektar
