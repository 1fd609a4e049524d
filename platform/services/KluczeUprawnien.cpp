// The permission keys' texts.
#include "platform/services/KluczeUprawnien.h"

#include "platform/core/Text.h"

namespace platform::uprawnienia {

std::string Dopelnij(std::string tekst, size_t znaki) {
  const size_t dlugosc = Utf8Length(tekst);
  if (dlugosc < znaki) tekst.append(znaki - dlugosc, ' ');
  return tekst;
}

std::string KluczOkna(std::string_view okno) {
  return Dopelnij(std::string(kPrefiksOkna) + AllTrim(okno) + "\"", kSzerokoscKlucza);
}

std::string KluczWywolania(std::string_view okno, std::string_view etykieta) {
  return Dopelnij(std::string(kPrefiksWywolania) + AllTrim(okno) + "\" \"" + AllTrim(etykieta) + "\"",
                  kSzerokoscKlucza);
}

}  // namespace platform::uprawnienia
