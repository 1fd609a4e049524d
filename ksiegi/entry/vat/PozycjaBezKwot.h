// A line of the VAT-rate amounts field that holds no amounts (the missing-country line, the euro-rate
// line): a caption, and fixed answers for everything about amounts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ksiegi/entry/vat/PozycjaPolaStawek.h"

namespace ksiegi {

// It answers the rate code 0 and zero amounts, takes no amounts, adds nothing to the totals, ignores the
// register number and is never coloured or marked.
class PozycjaBezKwot : public PozycjaPolaStawek {
 public:
  void lighten(std::string_view, const std::string&) override {}
  void darken(std::string_view) override {}
  void Oblicz(int = 0, bool = false) override {}
  void Sumuj() override {}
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

 protected:
  // Created with its caption at the left.
  PozycjaBezKwot(platform::Control& parent, platform::Point position, std::string opis,
                 std::optional<platform::Size> size);

 private:
  std::string cOpis_;
};

}  // namespace ksiegi
