// The work on one stock document towards the national e-invoice system; here its first step, the
// invoice of a document built and checked against its structure.
#pragma once

#include <memory>
#include <string>

#include "dorv/schemas/FA_VAT.h"

namespace dorv {

class WysylkaDorv {
 public:
  // The schema object of the document's invoice, of the structure valid today, built and checked (a
  // failed check is shown and the object given all the same); an offline invoice whose kept file exists
  // is given unbuilt, to be sent unchanged. Nothing, with a message shown, when no invoice can be made.
  static std::unique_ptr<FA_VAT> stworz(int rok, const std::string& symbol, int miesiac, long long numer);
};

}  // namespace dorv
