// One row of the tax-book column field: a label and, for a book column, an amount bound to the document
// row's column "K_" + code; rows without a column (the partner row, notices) carry only the label.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/entry/PozycjaKolumny.h"

namespace ksiegi {

// A row of code 0 has no amount: it reads 0, writes nothing, never counts as changed, and Enable,
// Disable and isEnabled answer false. Loading prefers the book value of the code where the row does not
// hold the split itself (a register work-table row with NR, or a document without any book amount).
class PozycjaKolumnyPKPiR : public PozycjaKolumny {
 public:
  // opis: default "Kolumna " and the code.
  PozycjaKolumnyPKPiR(platform::Control& parent, platform::Point position, int ksiega,
                      std::optional<std::string> opis = {}, bool drukuj = true,
                      std::optional<platform::Size> size = {});
  std::string className() const override { return "PozycjaKolumnyPKPiR"; }

  bool Enable();
  bool Disable();
  PozycjaKolumnyPKPiR& Oblicz();
  void WypelnijPola();
  bool SaZmiany() const;
  void ZapiszZmiany();
  int Ksiega() const { return nKsiega; }

  int nKsiega;  // the stored KSIEGA code; 0 a row without amount
};

}  // namespace ksiegi
