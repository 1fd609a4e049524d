// The current row's fields as the document lists show them, and a column heading of several lines.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"

namespace ksiegi {

inline platform::Value pole(const platform::Column& k) { return platform::FieldGet(k); }
inline std::string tekst(const platform::Column& k) { return platform::AllTrim(platform::FieldC(k)); }
inline int liczba(const platform::Column& k) { return static_cast<int>(platform::FieldN(k).toLongLong()); }
inline std::string naglowek(std::initializer_list<const char*> linie) {
  std::string t;
  for (const char* l : linie) t += (t.empty() ? "" : "\r") + std::string(l);
  return t;
}

}  // namespace ksiegi
