// What a reader of received invoices gives for one document: the pairs of IMPORT field names and
// values, in the order the staging writer puts them in.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace dorv {

// A name may come twice (amounts of one field are summed when staged); a NIL value is skipped.
class PolaImportu {
 public:
  void dodaj(std::string nazwa, platform::Value wartosc) {
    pola_.emplace_back(std::move(nazwa), std::move(wartosc));
  }
  platform::Value wartosc(std::string_view nazwa) const;  // of the first pair of the name; NIL when none
  // The first pair of the name takes the value and the others go; a new pair when there is none.
  void ustaw(std::string_view nazwa, const platform::Value& wartosc);
  platform::Decimal suma(std::string_view nazwa) const;  // of every pair of the name holding a number
  void dodajKwote(std::string_view nazwa, const platform::Decimal& kwota);  // added to the first pair's
  const std::vector<std::pair<std::string, platform::Value>>& pola() const { return pola_; }

 private:
  std::vector<std::pair<std::string, platform::Value>> pola_;
};

}  // namespace dorv
