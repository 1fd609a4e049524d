// The printout of a stored accounting note (an NKS row and its NKST items) as a PDF file: the kind and
// number, date, contractor, due date and account, the items, the stored total and the total in words
// in the note's currency, with a foreign note's rate and table.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class WydrukNotyKsiegowej {
 public:
  // The note of row nRecNo of work area nWorkArea (an NKS area), read at once; the caller's area stays
  // selected.
  WydrukNotyKsiegowej(int nWorkArea, long long nRecNo);
  // Through the user's printer set-up (or into the company's "Wydruki"); false when it could not be made,
  // the user told why. plikPdf given: written there instead.
  bool drukuj(const std::string& plikPdf = {}) const;

  struct Pozycja {
    std::string nazwa;
    std::string opis;
    platform::Decimal kwota;
  };
  bool wczytana = false;
  std::string tytul;  // "Nota uznaniowa nr 12/03/2024"
  platform::Date data;
  platform::Date termin;
  std::string kontrahent;
  std::string konto;
  std::string uwagi;
  std::string waluta;  // "" for the home currency
  platform::Decimal kurs;
  std::string tabela;
  platform::Date dataTabeli;
  platform::Decimal razem;
  std::vector<Pozycja> pozycje;
};

}  // namespace ksiegi
