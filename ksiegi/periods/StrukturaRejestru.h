// The window of the sales structure of the VAT register: one month (or quarter) at a time, switched
// with a strip of month buttons, recomputed from the register or for a typed gross amount, printed.
#pragma once

#include <array>
#include <string>

#include "ksiegi/periods/StrukturaRejestruObliczenia.h"
#include "platform/core/Decimal.h"
#include "platform/ui/OknoModalne.h"

namespace platform {
class Button;
class POLELICZBY;
class Przegladarka;
class RAMKA;
}  // namespace platform

namespace ksiegi {

class StrukturaRejestru : public platform::OknoModalne {
 public:
  // Builds the window; show() shows it and computes once from the register.
  StrukturaRejestru();
  std::string className() const override { return "StrukturaRejestru"; }
  void show() override;

  // Computes all twelve months (the register's sales, or the gross amount when it is not 0) and shows
  // the month on display again.
  StrukturaRejestru& obliczenia(const platform::Decimal& kwotaBrutto = {});
  // Shows a month (the first month of a quarter settled quarterly): title, table and totals.
  StrukturaRejestru& wybierz(int miesiac = 1);
  // Asks for a gross amount and computes its structure; "Anuluj" changes nothing.
  StrukturaRejestru& wedlugbrutto();

  const StrukturaRejestruObliczenia& struktura() const { return obliczenia_; }
  int Miesiac() const { return miesiac_; }
  platform::Przegladarka& Przegladarka() const { return *przegladarka_; }
  // The month buttons by month (nullptr for the second and third month of a quarter settled
  // quarterly), then "OK", "Drukuj", "Struktura według kwoty brutto", "Struktura według rejestrów VAT".
  const std::array<platform::Button*, 16>& Przycisk() const { return przycisk_; }
  const platform::RAMKA& Ramka() const { return *ramka_; }
  // "Razem brutto", "Razem netto", "Razem VAT".
  const std::array<platform::POLELICZBY*, 3>& Pole() const { return pole_; }

 private:
  StrukturaRejestruObliczenia obliczenia_;
  int miesiac_ = 1;
  std::array<platform::Button*, 16> przycisk_{};
  std::array<platform::POLELICZBY*, 3> pole_{};
  platform::RAMKA* ramka_ = nullptr;
  platform::Przegladarka* przegladarka_ = nullptr;
  bool obliczono_ = false;
};

}  // namespace ksiegi
