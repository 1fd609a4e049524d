// The transaction types (TYP_FAKT) the readers of other programs' exports give a staged row.
#pragma once

namespace ksiegi::transakcje {

inline constexpr int kKrajowa = 0;
inline constexpr int kWewnatrzwspolnotowa = 1;
inline constexpr int kEksportTowarow = 3;
inline constexpr int kPozaTerytoriumKraju = 4;
inline constexpr int kPozaTerytoriumKrajuArt100 = 6;
inline constexpr int kPodzielonaPlatnosc = 20;
inline constexpr int kSprzedazNaOdleglosc = 21;

}  // namespace ksiegi::transakcje
