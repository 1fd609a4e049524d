// The printout of a stored internal proof (a DW row and its DWT items) as a PDF file: what the entry
// editor prints after it wrote a proof with its document. Never shown: made on the row, printed,
// destroyed.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace ksiegi {

class WydrukDowoduWewnetrznego : public platform::Object {
 public:
  // The proof of row nRecNo of work area nWorkArea (a DW area), read at once; the caller's area stays
  // selected.
  WydrukDowoduWewnetrznego(std::string cTitle, int nWorkArea, long long nRecNo);
  std::string className() const override { return "WydrukDowoduWewnetrznego"; }
  // Through the user's printer set-up (or into the company's "Wydruki"); false when it could not be made,
  // the user told why. plikPdf given: written there instead.
  bool drukuj(const std::string& plikPdf = {});
  void destroy() { pozycje_.clear(); }

  struct Pozycja {
    std::string nazwa;
    platform::Decimal ilosc;
    std::string jm;
    platform::Decimal cena;
  };
  std::string numer;  // the number text with the company's prefix
  platform::Date data;
  std::string uwagi;
  platform::Decimal razem;
  const std::vector<Pozycja>& pozycje() const { return pozycje_; }

 private:
  std::string tytul_;
  std::vector<Pozycja> pozycje_;
};

}  // namespace ksiegi
