// The stock module's invoice-type field as the writers need it: the value a document's FAKTURAT stores
// for a type's label.
#pragma once

#include <string>
#include <string_view>

namespace dorv {

class PoleTypuFaktury {
 public:
  // The stock module keeps the label itself, trimmed.
  static std::string pobierzWartosc(std::string_view etykieta);
};

}  // namespace dorv
