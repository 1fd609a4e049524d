// The plain compound field the entry form uses until the real VAT-amount and book-column fields are
// built: one amount field per column, read and written one to one, summed as net plus VAT.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ksiegi/entry/PoleZlozone.h"
#include "platform/ui/RAMKA.h"

namespace platform {
class Field;
}

namespace ksiegi {

class PoleKwotProste : public platform::RAMKA, public PoleZlozone {
 public:
  PoleKwotProste(platform::Control& rodzic, RodzajPolaZlozonego rodzaj, platform::Point polozenie,
                 platform::Size rozmiar);
  std::string className() const override { return "PoleKwotProste"; }
  platform::Control& kontrolka() override { return *this; }

  void WypelnijPola() override;
  bool SaZmiany() const override;
  void ZapiszZmiany(bool wszystkie) override;
  bool Wypelnione() const override;
  // The control's own one-value pair stays reachable beside the per-column pair.
  using platform::RAMKA::PobierzDana;
  using platform::RAMKA::UstawDana;
  platform::Value PobierzDana(const platform::Column& kolumna) const override;
  void UstawDana(const platform::Column& kolumna, const platform::Value& wartosc) override;
  void Sumuj() override;
  void WpiszKwoty(const std::vector<WierszKwot>& wiersze) override;
  void SetInputFocus() override;
  void Disable() override;
  bool isEnabled() const override;
  void WlaczeniePol(int rejestr) override;
  void zeruj() override { suma_ = platform::Decimal(); }
  platform::Decimal RazemBrutto() const override;
  platform::Decimal RazemVat() const override;
  platform::Decimal PobierzBrutto(std::optional<int> kod = {}) const override;
  platform::Decimal PobierzNetto(std::optional<int> kod = {}) const override;
  void ustawRazem(const platform::Decimal& kwota) override;
  bool CzyJestCoSumowac() const override { return rodzaj_ != RodzajPolaZlozonego::StawkiVAT; }
  platform::Decimal suma() const override { return suma_; }

  // The field of a column, nullptr when the field has none (tests type into it).
  platform::Field* pole(const platform::Column& kolumna) const override;

 private:
  struct Pozycja {
    const platform::Column* kolumna;
    int kod;      // the rate code (VAT amounts) or the book column (book columns)
    bool vat;     // the VAT of its rate, not its net
    bool liczba;  // an amount, not a text (PESEL)
    platform::Field* pole;
  };
  std::vector<Pozycja> pozycje_;
  RodzajPolaZlozonego rodzaj_;
  platform::Decimal suma_;
};

}  // namespace ksiegi
