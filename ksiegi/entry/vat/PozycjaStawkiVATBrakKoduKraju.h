// The line of the VAT-rate amounts field that stands in for the country's rates of an OSS or IOSS
// document whose contractor's country has none: one line of text, no inputs, no amounts.
#pragma once

#include <string>

#include "ksiegi/entry/vat/PozycjaBezKwot.h"

namespace ksiegi {

// Every answer is fixed: it adds nothing to the totals, never counts as changed, never writes, and
// counts as filled; it answers the rate code 0, so amounts given by code never reach it.
class PozycjaStawkiVATBrakKoduKraju : public PozycjaBezKwot {
 public:
  static constexpr int kKod = -98;

  PozycjaStawkiVATBrakKoduKraju(platform::Control& parent, platform::Point position,
                                std::string opis = "Brak kodu kraju lub nierozpoznany kraj",
                                std::optional<platform::Size> size = {});
  std::string className() const override { return "PozycjaStawkiVATBrakKoduKraju"; }

  void Enable() override {}
  void Disable() override {}
  bool isEnabled() const override { return Control::isEnabled(); }
  void WypelnijPola() override {}
  bool SaZmiany() const override { return false; }
  void ZapiszZmiany() override {}
  bool Wypelnione() const override { return true; }
  void SetInputFocus(std::function<void()>) override {}
  void SetInputFocus() override {}
  void ustawSkrotKlawiszowyPozycji(int) override {}
  platform::Value PobierzDana() const override;
  void UstawDana(const platform::Value&) override {}
};

}  // namespace ksiegi
