// The read-only item list of an internal proof: rows {name, quantity, unit, unit price}, with the value
// of each item and, while the proof has a foreign currency, its value in złoty. Shown on the list's tab
// and in the preview; it reads DW and DWT, never writes them.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/ui/Przegladarka.h"

namespace ksiegi {

class PasywnaPrzegladarkaDowodowWewnetrznych : public platform::Przegladarka {
 public:
  enum Kolumna : int { Lp = 1, Nazwa = 2, Ilosc = 3, Jm = 4, Cena = 5, Wartosc = 6, WartoscPln = 7 };

  PasywnaPrzegladarkaDowodowWewnetrznych(platform::Control& parent, platform::Point position,
                                         std::optional<platform::Size> size = {});
  std::string className() const override { return "PasywnaPrzegladarkaDowodowWewnetrznych"; }

  // The currency, rate and items of the proof (accounting year, month, number); the month and number
  // default to the selected area's row. A header not found keeps the currency and rate.
  void aktualizuj(std::optional<int> miesiac = {}, std::optional<int> numer = {}, bool pustyWiersz = false);
  static platform::Array odczytajTabele(std::optional<int> miesiac = {}, std::optional<int> numer = {},
                                        bool pustyWiersz = false);
  static platform::Value pustyWiersz();

  // The currency shows or hides the złoty column; "" or blanks for the home currency.
  const std::string& waluta(const std::string& w);
  const std::string& waluta() const { return cWaluta_; }
  platform::Decimal kurs(const platform::Decimal& k) { return nKurs_ = k; }
  platform::Decimal kurs() const { return nKurs_; }

  // An element of a row, and whether the row counts (its name is not blank).
  static std::string nazwa(const platform::Value& wiersz);
  static platform::Decimal ilosc(const platform::Value& wiersz);
  static std::string jm(const platform::Value& wiersz);
  static platform::Decimal cena(const platform::Value& wiersz);
  static bool pusty(const platform::Value& wiersz);
  // The item's value in the proof's currency, to the grosz, and in złoty at the rate.
  static platform::Decimal wartosc(const platform::Value& wiersz);
  platform::Decimal wartoscPln(const platform::Value& wiersz) const;

 private:
  std::string cWaluta_;
  platform::Decimal nKurs_;
};

}  // namespace ksiegi
