// The lump-sum settlement periods of a year.
#include "ksiegi/lists/lump-sum/OkresyRyczaltu.h"

#include "platform/core/Words.h"

namespace ksiegi {

// Builds the year's periods and finds them by month. The constructor fills two parallel lists,
// month spans and names, and the lookups search the spans. With just quarter II settled quarterly
// there are 10 periods: three months, the quarter, then six months.
OkresyRyczaltu::OkresyRyczaltu(const std::array<bool, 4>& kwartalnie) {
  static const std::array<const char*, 4> kKwartaly{"Kwartał I", "Kwartał II", "Kwartał III", "Kwartał IV"};
  for (int q = 1; q <= 4; ++q) {
    const int pierwszy = 3 * q - 2;
    if (kwartalnie[static_cast<size_t>(q - 1)]) {
      miesiace_.emplace_back(pierwszy, pierwszy + 2);
      nazwy_.emplace_back(kKwartaly[static_cast<size_t>(q - 1)]);
    } else {
      for (int m = pierwszy; m <= 3 * q; ++m) {
        miesiace_.emplace_back(m, m);
        nazwy_.push_back(platform::MiesiacE(m));
      }
    }
  }
  nazwy_.emplace_back("Razem");
}

int OkresyRyczaltu::okresKsiegowy(int miesiac) const {
  for (size_t i = 0; i < miesiace_.size(); ++i) {
    if (miesiac >= miesiace_[i].first && miesiac <= miesiace_[i].second) return static_cast<int>(i) + 1;
  }
  return ilosc();
}

int OkresyRyczaltu::maxUwzglednianyOkres(int miesiac) const {
  if (miesiac < 1) return 1;
  // Works as an exclusive loop bound: a month below 1 gives 1, so a loop starting at 1 covers no
  // period.
  return miesiac > 12 ? ilosc() + 1 : okresKsiegowy(miesiac) + 1;
}

bool OkresyRyczaltu::kwartalny(int i) const {
  const auto [pierwszy, ostatni] = miesiace(i);
  return pierwszy != ostatni;
}

}  // namespace ksiegi
