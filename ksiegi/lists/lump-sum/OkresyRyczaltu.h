// The lump-sum settlement periods of a year: a quarter settled quarterly is one period, any other
// quarter three monthly periods; each period named ("Kwartał II", "Kwiecień"), the total row "Razem"
// after the last.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace ksiegi {

class OkresyRyczaltu {
 public:
  explicit OkresyRyczaltu(const std::array<bool, 4>& kwartalnie);

  int ilosc() const { return static_cast<int>(miesiace_.size()); }  // P
  // Position 1..P of the period holding the month; P for a month outside 1..12.
  int okresKsiegowy(int miesiac) const;
  // 1 plus the number of periods up to the one holding the month (P + 1 beyond December).
  int maxUwzglednianyOkres(int miesiac) const;
  // The first and last month of period i (1..P).
  std::pair<int, int> miesiace(int i) const { return miesiace_.at(static_cast<size_t>(i - 1)); }
  bool kwartalny(int i) const;
  // P + 1 names, the last "Razem".
  const std::vector<std::string>& nazwy() const { return nazwy_; }

 private:
  std::vector<std::pair<int, int>> miesiace_;
  std::vector<std::string> nazwy_;
};

}  // namespace ksiegi
