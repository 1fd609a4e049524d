// The line of the VAT-rate amounts field that holds the euro rate of an OSS or IOSS document not in
// euro (column KURS_EUR), so that its records can state the amounts in euro. It holds no amounts.
#pragma once

#include <functional>
#include <string>

#include "ksiegi/entry/vat/PozycjaBezKwot.h"

namespace platform {
class POLEKURSU;
}  // namespace platform

namespace ksiegi {

// It answers the rate code 0 and zero amounts, adds nothing to the totals, ignores the register number
// (the rate stays enabled when the ordinary lines are switched off) and is never coloured. The rate is
// looked up by the rate field from the European Central Bank's tables for the last day of the
// settlement period; the line keeps what it is given or typed.
class PozycjaStawkiVATKurs : public PozycjaBezKwot {
 public:
  static constexpr int kKod = -97;
  static constexpr const char* kZrodlo = "EBC";

  // waluta and data: the document's currency and date, as the editor gives them (none without one).
  PozycjaStawkiVATKurs(platform::Control& parent, platform::Point position, std::string opis = "Kurs",
                       std::function<std::string()> waluta = {}, std::function<platform::Date()> data = {},
                       std::optional<platform::Size> size = {});
  std::string className() const override { return "PozycjaStawkiVATKurs"; }

  platform::Decimal Kurs() const;
  void Kurs(const platform::Value& kurs);
  std::function<std::string()> bWaluta;  // the currency the rate is of; bData the day it is for

  void Enable() override;
  void Disable() override;
  bool isEnabled() const override;
  std::optional<platform::Value> pobierz(const platform::Column& kolumna) const override;  // KURS_EUR
  void WypelnijPola() override;
  bool SaZmiany() const override;
  void ZapiszZmiany() override;
  bool Wypelnione() const override { return !Kurs().isZero(); }
  void SetInputFocus(std::function<void()> naFokus) override;
  void SetInputFocus() override;
  void ustawSkrotKlawiszowyPozycji(int kod) override;
  platform::Value PobierzDana() const override { return platform::Value(Kurs()); }
  void UstawDana(const platform::Value& x) override { Kurs(x); }

  platform::POLEKURSU* oKurs = nullptr;
  bool ostatniDzienOkresu = true;  // the rate of the last day of the settlement period
};

}  // namespace ksiegi
