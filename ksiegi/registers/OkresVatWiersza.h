// The VAT period of the selected area's current row: its VAT year, month and date for the sales or
// purchase side. Each column is read at most once, when a rule first needs it, so a walk asking both
// sides of a row reads it once; valid while that row stays current in that area.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Date.h"

namespace ksiegi {

class OkresVatWiersza {
 public:
  enum class Strona { Ogolna, Sprzedaz, Zakup };
  // "S"/"D" sales, "Z"/"O" purchases, anything else (or none) the general pair.
  static Strona strona(const std::optional<std::string>& s);

  // data: the row's DATA when the caller has read it already.
  explicit OkresVatWiersza(std::optional<platform::Date> data = {});

  // The stored year of the side (else the general one), or one worked out from the dates, the VAT
  // month and the booking month; rok is the year being booked (the booking year when none).
  int rokVat(std::optional<int> rok, Strona strona) const;
  int miesiacVAT(Strona strona) const;
  platform::Date dataVAT(Strona strona) const;

 private:
  enum Pole : uint8_t { kRokVat, kMiesVat, kRokVatD, kMiesVatD, kRokVatO, kMiesVatO, kMiesKs, kLiczb };
  enum Data : uint8_t { kData, kDataDost, kDataOtrz, kDat };
  int liczba(Pole pole) const;
  platform::Date data(Data pole) const;

  mutable std::array<int, kLiczb> liczby_{};
  mutable std::array<platform::Date, kDat> daty_{};
  mutable unsigned wczytane_ = 0;  // a bit per field read: the numbers, then the dates
};

}  // namespace ksiegi
