// One line of the VAT-rate amounts field: net, VAT and gross inputs for one VAT-rate code, which
// computes the VAT from the net amount at the rate of the document date, or net and VAT back from the
// gross, marks a VAT that is not the rate's with "!", and loads and writes its two document columns.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ksiegi/entry/vat/PozycjaPolaStawek.h"

namespace platform {
class Napis;
class POLELICZBY;
}  // namespace platform

namespace ksiegi {

// Rounding: the VAT of a net amount and the net of a gross amount are rounded to two places (half away
// from zero), and net + VAT always equals the gross typed. The warning compares exactly, no tolerance.
// A code without a rate on the document date computes with 0; an empty date with today's rates. A
// column the document table lacks is neither read nor written. No message is shown.
class PozycjaStawkiVAT : public PozycjaPolaStawek {
 public:
  struct Ustawienia {
    int nVAT = 0;                      // the VAT-rate code of the line
    platform::Date dData;              // only for the default caption
    std::optional<std::string> cOpis;  // default "Stawka " and the rate's label on dData
    bool lFieldNetto = true;
    bool lFieldVat = true;
    const platform::Column* cFieldNetto = nullptr;  // default the code's own (NETTO07 for 7)
    const platform::Column* cFieldVat = nullptr;    // default the code's own (VAT07 for 7)
    std::optional<platform::Decimal> nWartoscVAT;   // a fixed rate as a fraction (0.19), whatever the date
  };

  PozycjaStawkiVAT(platform::Control& parent, platform::Point position, const Ustawienia& ustawienia,
                   std::optional<platform::Size> size = {});
  std::string className() const override { return "PozycjaStawkiVAT"; }

  void Enable() override;
  void Disable() override;
  bool isEnabled() const override;
  void lighten(std::string_view pole, const std::string& helpLink) override;
  void darken(std::string_view pole) override;
  void Oblicz(int pole = 0, bool enter = false) override;
  void Sumuj() override;
  void WypelnijPola() override;
  bool SaZmiany() const override;
  void ZapiszZmiany() override;
  bool Wypelnione() const override;
  std::string Opis() const override { return cOpis_; }
  platform::Decimal Netto() const override;
  void Netto(const platform::Value& kwota) override;
  platform::Decimal Vat() const override;
  void Vat(const platform::Value& kwota) override;
  platform::Decimal Brutto() const override;
  void Brutto(const platform::Value& kwota) override;
  bool Ostrzezenie() const override;
  void Ostrzezenie(const platform::Value& pokaz) override;
  void RodzajRejestru(const platform::Value& rejestr) override;
  using PozycjaPolaStawek::RodzajRejestru;
  const platform::Column* FieldNetto() const override { return oNetto ? cFieldNetto_ : nullptr; }
  const platform::Column* FieldVat() const override { return oVAT ? cFieldVat_ : nullptr; }
  int StawkaVAT() const override { return nVAT_; }
  bool SumujVAT() const override { return true; }
  void SetInputFocus(std::function<void()> naFokus) override;
  void SetInputFocus() override;
  void ustawSkrotKlawiszowyPozycji(int kod) override;
  platform::Value PobierzDana() const override;
  void UstawDana(const platform::Value& x) override;
  bool MaPoleVAT() const { return oVAT != nullptr; }
  // The rate the line computes with now, as a fraction.
  platform::Decimal stawka() const;
  // The net and VAT columns of a rate slot's code (22, 12, 7, 3, 81 to 84); none for any other code.
  static std::pair<const platform::Column*, const platform::Column*> kolumnyKodu(int kod);

  platform::POLELICZBY* oNetto = nullptr;
  platform::POLELICZBY* oVAT = nullptr;
  platform::POLELICZBY* oBrutto = nullptr;

 private:
  platform::POLELICZBY* wejscie(std::string_view pole) const;
  platform::POLELICZBY& dodajWejscie(int x, int pole, int pomoc);

  int nVAT_;
  std::string cOpis_;
  const platform::Column* cFieldNetto_;
  const platform::Column* cFieldVat_;
  std::optional<platform::Decimal> nWartoscVAT_;
  platform::Napis* oWarning_ = nullptr;
};

}  // namespace ksiegi
