// What a method reached by name takes and answers, as its C++ signature says it through the conversions
// (Conversion.h): the registry keeps it with the method, a port declares it, and the binder checks an
// expression's number of arguments against it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct Signature {
  std::string result;                   // "" for no result
  std::vector<std::string> parameters;  // the type names, "[...]" for one that may be left out
  size_t required = 0;                  // the leading arguments a call must give
  bool variadic = false;                // takes its arguments as they come (Args); nothing is checked

  // Throws ExpressionError naming what (e.g. "Kontrahent:nazwa") when count arguments do not fit.
  void checkCount(size_t count, const std::string& what) const;
  std::string text() const;  // "tekst([tekst], [wartość logiczna])", "wartość(...)"
  bool operator==(const Signature&) const = default;
};

}  // namespace platform
