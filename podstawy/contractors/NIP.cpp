// The NIP rules the books, the e-invoices and the import share.
#include "podstawy/contractors/NIP.h"

#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

namespace {
constexpr size_t kDlugoscKlucza = 17;
}

std::string NIP::normalizuj(std::string_view nip, bool bezPrefiksu) {
  std::string wynik = BezZnakow(nip, "- ");
  if (bezPrefiksu && wynik.starts_with("PL")) wynik.erase(0, 2);
  return wynik;
}

bool NIP::tenSam(std::string_view pierwszy, std::string_view drugi) {
  return normalizuj(pierwszy, true) == normalizuj(drugi, true);
}

bool NIP::crc(std::string_view nip) {
  static constexpr int kWagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  const auto znaki = ZnakiUtf8(nip);
  if (znaki.size() != 10) return false;
  int suma = 0;
  for (size_t i = 0; i < 9; ++i) {
    // A letter typed for a digit ("O" for "0") makes no number, whatever the sum.
    const int cyfra = WartoscCyfry(znaki[i]);
    if (cyfra < 0) return false;
    suma += kWagi[i] * cyfra;
  }
  return WartoscCyfry(znaki[9]) == suma % 11;
}

std::string NIP::klucz(std::string_view nip) {
  // Counted in characters, so that the key of a number typed with a Polish letter stays 17 wide; a
  // longer text is cut, as a key column would cut it.
  auto znaki = ZnakiUtf8(normalizuj(nip));
  znaki.resize(kDlugoscKlucza, " ");
  std::string wynik;
  for (const auto& znak : znaki) wynik += znak;
  return wynik;
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("NIP")
        .classMethod("normalizuj",
                     [](std::string_view nip, std::optional<bool> bezPrefiksu) {
                       return NIP::normalizuj(nip, bezPrefiksu.value_or(false));
                     })
        .classMethod("tenSam", &NIP::tenSam)
        .classMethod("crc", &NIP::crc)
        .classMethod("klucz", &NIP::klucz)};
}  // namespace

}  // namespace podstawy
