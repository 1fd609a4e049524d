// The field map of a tax form: the form's numbered positions, and the sub-fields of its positions with
// several fields (a name in three parts, the rows of the income sections), each tied to one field of
// one page. Everything that handles a form value by its meaning reads and writes it through the map.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/core/Value.h"

namespace platform {

class FORMULARZ;
class PoleFormularza;

// A position or sub-field without a tie reads as NIL (T as "") and takes no value.
class FORMMAPA {
 public:
  void Polacz(int pozycja, FORMULARZ& strona, int pole);
  void PolaczSub(int pozycja, int sub, FORMULARZ& strona, int pole);

  void P(int pozycja, const Value& wartosc);
  void PSub(int pozycja, int sub, const Value& wartosc);
  Value W(int pozycja) const;  // the value in the field's kind: a number, a date or a text
  Value WSub(int pozycja, int sub) const;
  std::string T(int pozycja) const;  // the field's text
  std::string TSub(int pozycja, int sub) const;
  PoleFormularza* WezCPole(int pozycja, int sub = 0) const;  // nullptr when not tied

  bool powiazana(int pozycja, int sub = 0) const { return WezCPole(pozycja, sub) != nullptr; }
  int liczbaPowiazan() const { return static_cast<int>(pola_.size()); }

 private:
  std::map<std::pair<int, int>, PoleFormularza*> pola_;  // (position, sub-field or 0) -> field
};

}  // namespace platform
