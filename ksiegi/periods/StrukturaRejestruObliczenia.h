// The sales structure of the VAT register, computed for every month of the accounting year: the
// purchases on accounts that take part in the structure summed per VAT-rate slot and each slot's share
// of the month's gross purchases; the month's structured sales (or one gross amount typed by the user)
// split in those shares, with the net and VAT of each part.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace ksiegi {

class StrukturaRejestruObliczenia {
 public:
  static constexpr int kWiersze = 7;   // rows of a month table (see the labels)
  static constexpr int kKolumny = 12;  // column 1 the label, 2 unused, 3 to 12 the rate slots
  static constexpr int kStawki = 10;

  StrukturaRejestruObliczenia();

  // Builds the year's VAT register (EwidencjaVat, by name) and computes all twelve months: with no
  // amount, or 0, the month's sales in the structure are split; with an amount, that gross amount is,
  // in every month by its own shares. The caller's work area is selected again afterwards.
  void oblicz(const platform::Decimal& kwotaBrutto = {});

  // The twelve month tables as the window and the printout show them: Tabela()[m - 1] the 7 rows of
  // month m, each of 12 cells (labels in column 1; shares in percent; the VAT cells of the 0 % and
  // exempt columns an empty text).
  const platform::Array& Tabela() const { return tabela_; }
  // Per month: the structured sales' gross, net and VAT totals.
  const platform::Array& Wartosc() const { return wartosc_; }
  const platform::Value& komorka(int miesiac, int wiersz, int kolumna) const;

  // The rate code of a slot column (3 to 12), or nothing for the 0 % and exempt columns.
  static std::optional<int> kodStawki(int kolumna);
  // The heading of a slot column: the rate's description on the first day of the accounting month,
  // "0%" and "Zwolnione".
  static std::string naglowek(int kolumna);
  // "Struktura rejestru na miesiąc marzec", or "... na drugi kwartał" where that quarter is settled
  // quarterly.
  static std::string tytul(int miesiac);

 private:
  using Wiersz = std::array<platform::Decimal, kStawki>;
  using Miesiac = std::array<Wiersz, kWiersze>;

  void zsumujRejestr(std::array<Miesiac, 12>& kwoty);
  void podziel(std::array<Miesiac, 12>& kwoty, const platform::Decimal& kwotaBrutto) const;
  void wypelnijTabele(const std::array<Miesiac, 12>& kwoty);

  platform::Array tabela_;
  platform::Array wartosc_;
};

}  // namespace ksiegi
