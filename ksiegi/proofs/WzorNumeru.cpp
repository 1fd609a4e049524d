// The pattern of a numbering and the positional walk over a number text.
#include "ksiegi/proofs/WzorNumeru.h"

#include <cctype>

#include "platform/core/Text.h"

namespace ksiegi {

std::string WzorNumeru::format(int sposobNumeracji) {
  return sposobNumeracji == 1 ? "nnnnn/MM/RRRR" : "nnnnn/RRRR";
}

int WzorNumeru::wyodrebnij(const std::string& tekstDany, char czesc, const std::string& wzorDany) {
  const std::string tekst = platform::AllTrim(tekstDany);
  const std::string wzor = platform::AllTrim(wzorDany);
  size_t pozycja = 0;  // in the pattern
  std::string zebrane;
  for (const char znak : tekst) {
    if (pozycja >= wzor.size()) break;
    if (znak == '/') {
      while (pozycja < wzor.size() && wzor[pozycja] != '/') ++pozycja;
    } else if (std::toupper(static_cast<unsigned char>(wzor[pozycja])) == czesc) {
      zebrane += znak;
    }
    ++pozycja;
  }
  size_t i = 0;
  while (i < zebrane.size() && zebrane[i] == ' ') ++i;
  long long wartosc = 0;
  bool ujemna = false;
  if (i < zebrane.size() && (zebrane[i] == '-' || zebrane[i] == '+')) ujemna = zebrane[i++] == '-';
  for (; i < zebrane.size() && std::isdigit(static_cast<unsigned char>(zebrane[i])) && wartosc < 100000000;
       ++i) {
    wartosc = wartosc * 10 + (zebrane[i] - '0');
  }
  int wynik = static_cast<int>(ujemna ? -wartosc : wartosc);
  if (czesc == 'R' && wynik >= 0 && wynik < 100) wynik += 2000;
  return wynik;
}

}  // namespace ksiegi
