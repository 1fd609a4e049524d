// Tax-book columns: the stored column code of a row, the column number each book layout shows for it,
// and its position in the entry form's drop-down.
#include <array>
#include <span>
#include <utility>

#include "podstawy/common/Host.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace podstawy {

namespace {

using Para = std::pair<int, int>;  // stored code, layout column

constexpr std::array<Para, 11> kPary1{
    {{0, 0}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}, {16, 16}}};
// This layout has no column for code 12, so later codes move down by one: 13 shows as 12 and 16 as
// 15.
constexpr std::array<Para, 10> kPary2{
    {{0, 0}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {13, 12}, {14, 13}, {15, 14}, {16, 15}}};
constexpr std::array<Para, 11> kPary3{
    {{0, 0}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {13, 12}, {14, 13}, {15, 14}, {16, 15}, {17, 16}}};
// Codes 7 to 11 move up by two and codes 13 to 17 by one. The same number thus means different
// things by layout: column 16 is code 16 in layout 1, 17 in layout 3 and 15 here, so never compare
// a code with a column.
constexpr std::array<Para, 11> kPary4{
    {{0, 0}, {7, 9}, {8, 10}, {9, 11}, {10, 12}, {11, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18}}};

// The index is the drop-down position less one, so the order must match the form's list. Codes 9
// and 15 have a layout column but cannot be picked.
constexpr std::array<int, 9> kPozycje1{0, 7, 8, 10, 11, 12, 13, 14, 16};
constexpr std::array<int, 8> kPozycje2{0, 7, 8, 10, 11, 13, 14, 16};
constexpr std::array<int, 9> kPozycje34{0, 7, 8, 10, 11, 13, 14, 16, 17};

// A layout other than 1 to 4 has no table: every lookup finds nothing.
std::span<const Para> pary(int uklad) {
  switch (uklad) {
    case 1:
      return kPary1;
    case 2:
      return kPary2;
    case 3:
      return kPary3;
    case 4:
      return kPary4;
    default:
      return {};
  }
}

std::span<const int> pozycje(int uklad) {
  switch (uklad) {
    case 1:
      return kPozycje1;
    case 2:
      return kPozycje2;
    case 3:
    case 4:
      return kPozycje34;
    default:
      return {};
  }
}

// All four conversions take their layout from here; converting there and back needs the same drugi
// and rok both times.
int uklad(const platform::Value& drugi, const platform::Value& rok) {
  return firma().PobierzRodzajPKPiR(drugi, rok);
}

}  // namespace

int FunkcjeKsiegowe::kolumnaKsiazki(int kod, const platform::Value& drugi, const platform::Value& rok) {
  for (const auto& [k, kolumna] : pary(uklad(drugi, rok))) {
    if (k == kod) return kolumna;
  }
  // Code 0 and a code without a column look alike to the caller: code 12 in layout 2 also gives 0.
  return 0;
}

int FunkcjeKsiegowe::kolumnaKsiazkiDoBd(int kolumna, const platform::Value& drugi,
                                        const platform::Value& rok) {
  for (const auto& [kod, k] : pary(uklad(drugi, rok))) {
    // Column 12 leads to code 12 in layout 1, 13 in layouts 2 and 3, and 10 in layout 4.
    if (k == kolumna) return kod;
  }
  return 0;
}

int FunkcjeKsiegowe::kolumnaKsiazkiBd2Pole(int kod, const platform::Value& drugi,
                                           const platform::Value& rok) {
  const auto lista = pozycje(uklad(drugi, rok));
  for (size_t i = 0; i < lista.size(); ++i) {
    // Positions count from 1: code 13 is item 7 in layout 1 but item 6 in layout 2.
    if (lista[i] == kod) return static_cast<int>(i) + 1;
  }
  return 1;  // the item of code 0, "not in the book"
}

int FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(int pozycja, const platform::Value& drugi,
                                           const platform::Value& rok) {
  const auto lista = pozycje(uklad(drugi, rok));
  // A position outside the list gives code 0, just as the first item does. Layout 2 accepts 1 to
  // 8, and 8 gives code 16.
  if (pozycja < 1 || static_cast<size_t>(pozycja) > lista.size()) return 0;
  return lista[static_cast<size_t>(pozycja) - 1];
}

}  // namespace podstawy
