// The period a VAT register view shows: a month of the accounting year or the quarter holding it, with
// its name as the view's title ends and its first and last day.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace ksiegi {

struct OkresRejestru {
  // The month, or with kwartalnie the quarter holding it.
  OkresRejestru(int miesiac, bool kwartalnie);
  // With naKwartal the quarter, but only one settled quarterly, and then from its first month.
  static OkresRejestru rozliczeniowy(int miesiac, bool naKwartal);
  // Kept in a view's criteria: the month first, then the quarter (when it is one); the switches of both.
  void zapisz(std::vector<platform::Value>& filtr, std::vector<bool>& zaznacznik) const;

  int miesiac;
  int kwartal;
  bool kwartalnie;
  std::string nazwa;  // "II kwartał", "marzec"
  platform::Date od;
  platform::Date doDnia;
};

}  // namespace ksiegi
