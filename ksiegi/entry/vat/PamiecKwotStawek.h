// The amounts of the VAT-rate field's lines across rebuilds of its list (another date, currency,
// country, transaction type, or the transition rates hidden): each rate code's amounts go to the new
// line of that code, and the amounts of a code the new list lacks are kept until it returns, so that
// no rebuild loses what the user entered; the euro rate travels the same way.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace ksiegi {

class PozycjaPolaStawek;

// Lines are named by their list code (the row's code, -97 for the euro rate, -98 the missing country),
// not by StawkaVAT, which two separate lines answer with 0. Empty amounts (all zero) are not kept: a
// line the user cleared forgets its code's amounts.
class PamiecKwotStawek {
 public:
  using Linie = std::vector<std::pair<int, PozycjaPolaStawek*>>;

  // Before a rebuild: the amounts of the lines that are going.
  void zapamietaj(const Linie& stare);
  // After it: each new line gets what is kept under its code. The answer names, for the user, the kept
  // amounts that no new line takes ("" when there are none); they stay kept for a later rebuild.
  std::string oddaj(const Linie& nowe);
  void wyczysc() { kwoty_.clear(); }  // another document
  bool pusta() const { return kwoty_.empty(); }

 private:
  struct Kwoty {
    platform::Value dane;  // the line's PobierzDana
    std::string opis;      // its caption, for the user
  };
  std::map<int, Kwoty> kwoty_;
};

}  // namespace ksiegi
