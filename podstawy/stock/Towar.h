// The goods of the suite's catalogue (TOWAR) as the stock functions see them: a goods item found by
// EAN code, index or name; its stock and prices handed to the online catalogue; the quantity and unit
// its name states and its price per kilogram, metre or litre.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace podstawy {

// Class functions only; nothing is reported, a goods item or a quantity not found is NIL.
class Towar {
 public:
  // {MAGAZYN, INDEX} of the first row found by EAN code, then index, then name.
  static platform::Value znajdz(std::optional<std::string> ean = std::nullopt,
                                std::optional<std::string> indeks = std::nullopt,
                                std::optional<std::string> nazwa = std::nullopt);
  // The current TOWAR row's stock or prices to KartotekaTowarowInternetowychZmien, when the company
  // (KTISST, KTISCN) and the row (SYNC_STAN, SYNC_CENA, SYNC_CENA2) ask for it; prices go gross.
  static void synchronizujStan();
  static void synchronizujCene();
  static void synchronizujCene2();
  // {quantity, unit upper-cased} of the leftmost word of the name that starts with a quantity: "4x85g"
  // {340, "G"}, "0,5 kg" {0.5, "KG"}.
  static platform::Value znajdzJednostekMiary(const std::string& nazwa);
  // {price per main unit, "kg" | "m" | "l"}; left-out arguments: the current row's CENA, JM, NAZWA.
  // NIL when no quantity (or a quantity of 0) can be found.
  static platform::Value cenaZaJednostkeGlowna(std::optional<platform::Decimal> cena = std::nullopt,
                                               std::optional<std::string> jm = std::nullopt,
                                               std::optional<std::string> nazwa = std::nullopt);
};

}  // namespace podstawy
