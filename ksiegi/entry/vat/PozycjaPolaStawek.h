// The one list of members every line of the VAT-rate amounts field answers, so that the field drives
// all its lines alike without asking their class: the rate lines, the line without deduction and the
// separate lines.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/ui/XbpStaticScalable.h"

namespace platform {
class Column;
}  // namespace platform

namespace ksiegi {

// Amounts are assigned from code without any computation and without refreshing the "!" marker; only
// Oblicz (the user leaving an input or pressing Enter) computes. Assigning a value that is not a number
// changes nothing. PobierzDana gives {net, VAT, gross}; UstawDana takes such an array (or a net amount).
class PozycjaPolaStawek : public platform::XbpStaticScalable {
 public:
  using XbpStaticScalable::XbpStaticScalable;

  std::array<platform::Decimal, 3> aWprowadzoneKwoty{};  // {net, VAT, gross} at the owner's last summation
  std::function<void()> bOblicz;                         // the owner's summation, after every Oblicz
  std::function<platform::Date()> bData;                 // the document date

  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual bool isEnabled() const = 0;
  // Highlights or dims one input ("Netto", "Vat" or "Brutto"); a line without it ignores the call.
  virtual void lighten(std::string_view pole, const std::string& helpLink) = 0;
  virtual void darken(std::string_view pole) = 0;
  // pole: the input left (0 net, 1 VAT, 2 gross); enter: Enter was pressed in it.
  virtual void Oblicz(int pole = 0, bool enter = false) = 0;
  virtual void Sumuj() = 0;
  // A column's value the line holds of its own (the euro rate's line); none for the others.
  virtual std::optional<platform::Value> pobierz(const platform::Column& kolumna) const {
    return std::nullopt;
  }
  // Loading, change test and writing on the current row of the document table.
  virtual void WypelnijPola() = 0;
  virtual bool SaZmiany() const = 0;
  virtual void ZapiszZmiany() = 0;
  virtual bool Wypelnione() const = 0;

  virtual std::string Opis() const = 0;
  virtual platform::Decimal Netto() const = 0;
  virtual void Netto(const platform::Value& kwota) = 0;
  virtual platform::Decimal Vat() const = 0;
  virtual void Vat(const platform::Value& kwota) = 0;
  virtual platform::Decimal Brutto() const = 0;
  virtual void Brutto(const platform::Value& kwota) = 0;
  virtual bool Ostrzezenie() const = 0;
  virtual void Ostrzezenie(const platform::Value& pokaz) = 0;
  int RodzajRejestru() const { return rejestr_; }
  virtual void RodzajRejestru(const platform::Value& rejestr) = 0;
  virtual const platform::Column* FieldNetto() const = 0;  // nullptr without a net column
  virtual const platform::Column* FieldVat() const = 0;    // nullptr without a VAT column
  virtual int StawkaVAT() const = 0;
  virtual bool SumujVAT() const = 0;  // the owner adds the line's VAT into its VAT total
  // A callback the inputs run when they get the focus; without one the focus goes to the first input.
  virtual void SetInputFocus(std::function<void()> naFokus) = 0;
  virtual void SetInputFocus() = 0;
  virtual void ustawSkrotKlawiszowyPozycji(int kod) = 0;

 protected:
  int rejestr_ = 0;
};

}  // namespace ksiegi
