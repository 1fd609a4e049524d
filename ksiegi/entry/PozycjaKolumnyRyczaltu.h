// One row of the lump-sum rate field: a label and the part of the document's revenue taxed at one rate
// of the year, bound to the column K_7 to K_16 that the stored rate code (KSIEGA) gives.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ksiegi/entry/PozycjaKolumny.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

// A stored rate code that names no rate (a code with a fraction): the row cannot be built. The field
// that loads a document says which document holds it (komunikat).
class BladStawkiRyczaltu : public std::runtime_error {
 public:
  explicit BladStawkiRyczaltu(const platform::Decimal& kod);
  const platform::Decimal& kod() const { return kod_; }
  // "Dokument FA/7/2024 ma zapisaną nieprawidłową stawkę ryczałtu (kod 2,5). ..."
  std::string komunikat(std::string_view numerDokumentu) const;

 private:
  platform::Decimal kod_;
};

// Codes 1 to 4 are rate slots 1 to 4, codes 6 to 10 slots 5 to 9, code 5 and codes above 10 slot 10;
// slot s writes K_(6+s). Code 0 (or below) is the placeholder: a label alone, no column, never changed.
class PozycjaKolumnyRyczaltu : public PozycjaKolumny {
 public:
  // BladStawkiRyczaltu for a code with a fraction.
  PozycjaKolumnyRyczaltu(platform::Control& parent, platform::Point position, const platform::Decimal& ksiega,
                         std::string opis, bool drukuj = true, std::optional<platform::Size> size = {});
  std::string className() const override { return "PozycjaKolumnyRyczaltu"; }

  // The column of a stored code (none for the placeholder); BladStawkiRyczaltu for a code with a fraction.
  static const platform::Column* kolumna(const platform::Decimal& ksiega);

  void Enable();
  void Disable();
  PozycjaKolumnyRyczaltu& Oblicz();
  void WypelnijPola();
  bool SaZmiany() const;
  void ZapiszZmiany();
  int Ksiega() const { return nKsiega_; }

 private:
  int nKsiega_;
};

}  // namespace ksiegi
