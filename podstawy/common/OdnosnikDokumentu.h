// A reference to one row found by a document search: the stock-document finders answer it and the
// list windows show it, so it sits below both.
#pragma once

#include <string>

#include "platform/expr/Conversion.h"

namespace podstawy {

// A row of a table found by a search: the table's name and the row's record number.
struct OdnosnikDokumentu {
  std::string tabela;
  long long rekord = 0;
  bool operator==(const OdnosnikDokumentu&) const = default;
};

}  // namespace podstawy

// By name a reference is the pair {table, record number}.
template <>
struct platform::Conversion<podstawy::OdnosnikDokumentu> : platform::ConversionBase {
  static std::string typeName() { return "tablica (tabela, rekord)"; }
  static podstawy::OdnosnikDokumentu from(const Value& v);
  static Value to(const podstawy::OdnosnikDokumentu& o);
};
