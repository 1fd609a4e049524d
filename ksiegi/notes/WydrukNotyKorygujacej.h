// The printout of a stored correction note (a NOTY row) as a PDF form: the number and date, the issuer,
// the note's recipient, the seller and the buyer with their names, the invoice it concerns, the text
// corrected and the correct text.
#pragma once

#include <string>

#include "platform/core/Date.h"

namespace ksiegi {

class WydrukNotyKorygujacej {
 public:
  // The note of row nRecNo of work area nWorkArea (a NOTY area), read at once; the caller's area stays
  // selected.
  WydrukNotyKorygujacej(int nWorkArea, long long nRecNo);
  // Through the user's printer set-up (or into the company's "Wydruki"); false when it could not be made,
  // the user told why. plikPdf given: written there instead.
  bool drukuj(const std::string& plikPdf = {}) const;

  bool wczytana = false;
  std::string tytul;  // "Nota korygująca nr 12/2024"
  platform::Date data;
  std::string odbiorca;  // short names, each with the contractor's full name
  std::string sprzedawca;
  std::string nabywca;
  bool korekta = false;
  std::string faktura;
  platform::Date dataFaktury;
  std::string dataDostawy;  // a date, or the month and year only
  std::string trescKorygowana;
  std::string trescPrawidlowa;
};

}  // namespace ksiegi
