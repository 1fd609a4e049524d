// The line of the VAT-rate amounts field that stands in for the country's rates of an OSS or IOSS
// document whose contractor's country has none: one line of text, no inputs, no amounts.
#pragma once

#include <string>

#include "ksiegi/entry/vat/PozycjaPolaStawek.h"

namespace ksiegi {

// Every answer is fixed: it adds nothing to the totals, never counts as changed, never writes, and
// counts as filled; it answers the rate code 0, so amounts given by code never reach it.
class PozycjaStawkiVATBrakKoduKraju : public PozycjaPolaStawek {
 public:
  static constexpr int kKod = -98;

  PozycjaStawkiVATBrakKoduKraju(platform::Control& parent, platform::Point position,
                                std::string opis = "Brak kodu kraju lub nierozpoznany kraj",
                                std::optional<platform::Size> size = {});
  std::string className() const override { return "PozycjaStawkiVATBrakKoduKraju"; }

  void Enable() override {}
  void Disable() override {}
  bool isEnabled() const override { return Control::isEnabled(); }
  void lighten(std::string_view, const std::string&) override {}
  void darken(std::string_view) override {}
  void Oblicz(int = 0, bool = false) override {}
  void Sumuj() override {}
  void WypelnijPola() override {}
  bool SaZmiany() const override { return false; }
  void ZapiszZmiany() override {}
  bool Wypelnione() const override { return true; }
  std::string Opis() const override { return cOpis_; }
  platform::Decimal Netto() const override { return {}; }
  void Netto(const platform::Value&) override {}
  platform::Decimal Vat() const override { return {}; }
  void Vat(const platform::Value&) override {}
  platform::Decimal Brutto() const override { return {}; }
  void Brutto(const platform::Value&) override {}
  bool Ostrzezenie() const override { return false; }
  void Ostrzezenie(const platform::Value&) override {}
  void RodzajRejestru(const platform::Value&) override {}
  using PozycjaPolaStawek::RodzajRejestru;
  const platform::Column* FieldNetto() const override { return nullptr; }
  const platform::Column* FieldVat() const override { return nullptr; }
  int StawkaVAT() const override { return 0; }
  bool SumujVAT() const override { return false; }
  void SetInputFocus(std::function<void()>) override {}
  void SetInputFocus() override {}
  void ustawSkrotKlawiszowyPozycji(int) override {}
  platform::Value PobierzDana() const override;
  void UstawDana(const platform::Value&) override {}

 private:
  std::string cOpis_;
};

}  // namespace ksiegi
