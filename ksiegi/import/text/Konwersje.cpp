// Amounts and numbers of import files: read from the start of the text, never guessed from its middle.
#include "ksiegi/import/text/Konwersje.h"

#include <cctype>
#include <string>

namespace ksiegi::tekst {

platform::Decimal Valex(std::string_view tekst) {
  std::string liczba;
  size_t i = 0;
  while (i < tekst.size() && (tekst[i] == ' ' || tekst[i] == '\t')) ++i;
  if (i < tekst.size() && (tekst[i] == '-' || tekst[i] == '+')) liczba += tekst[i++];
  bool cyfry = false;
  bool przecinek = false;
  for (; i < tekst.size(); ++i) {
    const char c = tekst[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      liczba += c;
      cyfry = true;
    } else if ((c == '.' || c == ',') && !przecinek) {
      liczba += '.';
      przecinek = true;
    } else if (c == ' ' && cyfry && !przecinek) {
      continue;  // a thousands' space
    } else {
      break;
    }
  }
  if (!cyfry) return {};
  if (liczba.back() == '.') liczba.pop_back();
  return platform::Decimal::tryParse(liczba).value_or(platform::Decimal());
}

int Liczba(std::string_view tekst) {
  size_t i = 0;
  while (i < tekst.size() && (tekst[i] == ' ' || tekst[i] == '\t')) ++i;
  bool minus = false;
  if (i < tekst.size() && (tekst[i] == '-' || tekst[i] == '+')) minus = tekst[i++] == '-';
  long long n = 0;
  for (; i < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[i])); ++i) {
    n = n * 10 + (tekst[i] - '0');
    if (n > 1'000'000'000) return 0;  // no register, column or account is that long
  }
  return static_cast<int>(minus ? -n : n);
}

}  // namespace ksiegi::tekst
