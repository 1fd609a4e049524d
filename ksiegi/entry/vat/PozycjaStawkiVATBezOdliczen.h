// The line of the VAT-rate amounts field for a purchase whose VAT may not be deducted (code -99): the
// gross amount (BEZODL) and the VAT included in it (VAT_BEZODL), held as given; "!" when the VAT
// exceeds the amount.
#pragma once

#include <string>

#include "ksiegi/entry/vat/PozycjaPolaStawek.h"

namespace platform {
class Napis;
class POLELICZBY;
}  // namespace platform

namespace ksiegi {

// Net and gross are the one amount; the owner counts it in its net total but not its VAT (SumujVAT
// false), and the VAT column is offered to no JPK test (FieldVat none). Registers 0 and 1 disable it.
class PozycjaStawkiVATBezOdliczen : public PozycjaPolaStawek {
 public:
  static constexpr int kKod = -99;

  PozycjaStawkiVATBezOdliczen(platform::Control& parent, platform::Point position,
                              std::optional<platform::Size> size = {});
  std::string className() const override { return "PozycjaStawkiVATBezOdliczen"; }

  void Enable() override;
  void Disable() override;
  bool isEnabled() const override;
  void lighten(std::string_view, const std::string&) override {}
  void darken(std::string_view) override {}
  void Oblicz(int pole = 0, bool enter = false) override;
  void Sumuj() override {}
  void WypelnijPola() override;
  bool SaZmiany() const override;
  void ZapiszZmiany() override;
  bool Wypelnione() const override;
  std::string Opis() const override { return "Bez odliczeń"; }
  platform::Decimal Netto() const override;
  void Netto(const platform::Value& kwota) override;
  platform::Decimal Vat() const override;
  void Vat(const platform::Value& kwota) override;
  platform::Decimal Brutto() const override { return Netto(); }
  void Brutto(const platform::Value& kwota) override { Netto(kwota); }
  bool Ostrzezenie() const override;
  void Ostrzezenie(const platform::Value& pokaz) override;
  void RodzajRejestru(const platform::Value& rejestr) override;
  using PozycjaPolaStawek::RodzajRejestru;
  const platform::Column* FieldNetto() const override;  // BEZODL
  const platform::Column* FieldVat() const override { return nullptr; }
  int StawkaVAT() const override { return kKod; }
  bool SumujVAT() const override { return false; }
  void SetInputFocus(std::function<void()> naFokus) override;
  void SetInputFocus() override;
  void ustawSkrotKlawiszowyPozycji(int kod) override;
  platform::Value PobierzDana() const override;
  void UstawDana(const platform::Value& x) override;

  platform::POLELICZBY* oNetto = nullptr;  // the amount
  platform::POLELICZBY* oVAT = nullptr;    // the VAT included in it

 private:
  platform::POLELICZBY& dodajWejscie(int x, int pomoc);
  platform::Napis* oWarning_ = nullptr;
  platform::Napis* oWTymVATNapis_ = nullptr;
};

}  // namespace ksiegi
