// The printout of an internal proof as a PDF form: the issuer, the number and date, a foreign proof's
// rate and table, the items with their values (and their value in złoty for a foreign proof), the
// total in złoty and the total in words. One form for the entry editor's proofs, the preview, the
// edit window and the list: made on a stored DW row, or filled by the window that shows a proof.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace ksiegi {

class WydrukDowoduWewnetrznego : public platform::Object {
 public:
  struct Pozycja {
    std::string nazwa;
    platform::Decimal ilosc;
    std::string jm;
    platform::Decimal cena;
  };

  // An empty form, which its caller fills.
  explicit WydrukDowoduWewnetrznego(std::string cTitle = {});
  // The proof of row nRecNo of work area nWorkArea (a DW area), read at once; the caller's area stays
  // selected.
  WydrukDowoduWewnetrznego(std::string cTitle, int nWorkArea, long long nRecNo);
  std::string className() const override { return "WydrukDowoduWewnetrznego"; }
  // Through the user's printer set-up (or into the company's "Wydruki"); false when it could not be made,
  // the user told why. plikPdf given: written there instead.
  bool drukuj(const std::string& plikPdf = {}) const;
  void destroy() { pozycje.clear(); }

  // The number text of {year, month, number} without prefix ("7/03/2024"), as the title shows it.
  void ustawNumer(int rok, int miesiac, int numer);
  std::string numer;  // "7/03/2024"; "" for a proof without a number
  platform::Date data;
  std::string uwagi;
  std::string waluta;  // "" for the home currency
  platform::Decimal kurs;
  std::string tabela;
  platform::Date dataTabeli;
  platform::Decimal razem;  // in złoty, as stored
  std::vector<Pozycja> pozycje;

 private:
  std::string tytul_;
};

}  // namespace ksiegi
