// One row of the tax-book column field: a label and, for a book column, an amount bound to the document
// row's column "K_" + code; rows without a column (the partner row, notices) carry only the label.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/ui/XbpStaticScalable.h"

namespace platform {
class Column;
class POLELICZBY;
}  // namespace platform

namespace ksiegi {

// A row of code 0 has no amount: it reads 0, writes nothing, never counts as changed, and Enable,
// Disable and isEnabled answer false. Loading prefers the book value of the code where the row does not
// hold the split itself (a register work-table row with NR, or a document without any book amount).
class PozycjaKolumnyPKPiR : public platform::XbpStaticScalable {
 public:
  // opis: default "Kolumna " and the code.
  PozycjaKolumnyPKPiR(platform::Control& parent, platform::Point position, int ksiega,
                      std::optional<std::string> opis = {}, bool drukuj = true,
                      std::optional<platform::Size> size = {});
  std::string className() const override { return "PozycjaKolumnyPKPiR"; }

  bool Enable();
  bool Disable();
  PozycjaKolumnyPKPiR& Oblicz();
  bool isEnabled() const;
  void WypelnijPola();
  bool SaZmiany() const;
  void ZapiszZmiany();
  bool Wypelnione() const;
  const std::string& Opis() const { return cOpis_; }
  bool Drukuj() const { return lDrukuj_; }
  int Ksiega() const { return nKsiega; }
  platform::Value PobierzDana() const override;  // the amount; 0 without one
  void UstawDana(const platform::Value& kwota) override;
  void SetInputFocus(std::function<void()> naFokus);
  void SetInputFocus();

  int nKsiega;                    // the stored KSIEGA code; 0 a row without amount
  std::function<void()> bOblicz;  // the owning field's summation
  platform::POLELICZBY* oWartosc = nullptr;

 private:
  std::string cOpis_;
  bool lDrukuj_;
  const platform::Column* cField_;  // the code's column, none without one
};

}  // namespace ksiegi
