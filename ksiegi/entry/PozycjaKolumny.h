// What a row of the tax-book column field and a row of the lump-sum rate field share: a label, the
// print flag, the document row's column the row stands for and the amount input bound to it.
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

// A row without an input reads 0, takes nothing and is never enabled or focused.
class PozycjaKolumny : public platform::XbpStaticScalable {
 public:
  const std::string& Opis() const { return cOpis_; }
  bool Drukuj() const { return lDrukuj_; }
  const platform::Column* Field() const { return cField_; }  // none for a row without a column
  bool isEnabled() const;
  bool Wypelnione() const;
  platform::Value PobierzDana() const override;  // the amount; 0 without an input
  void UstawDana(const platform::Value& kwota) override;
  void SetInputFocus(std::function<void()> naFokus);
  void SetInputFocus();

  std::function<void()> bOblicz;  // the owning field's summation
  platform::POLELICZBY* oWartosc = nullptr;

 protected:
  // Created with its label at the left; the amount input is added by dodajWartosc.
  PozycjaKolumny(platform::Control& parent, platform::Point position, std::string opis, bool drukuj,
                 const platform::Column* kolumna, std::optional<platform::Size> size);
  // Leaving the input or pressing Enter in it runs the owning field's summation.
  void dodajWartosc();

 private:
  std::string cOpis_;
  bool lDrukuj_;
  const platform::Column* cField_;
};

}  // namespace ksiegi
