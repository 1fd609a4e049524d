// The individual tax micro-account of a taxpayer (income tax and VAT are paid to it), built from the NIP.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace podstawy {

// A record keeps a typed micro-account in MIKRO_R beside its NIP; an empty column means the number built
// from the NIP. Left-out arguments are read from the current row.
class MikroRachunek {
 public:
  static std::string generuj(std::string_view nip);
  static std::string pobierz(std::optional<std::string> zapisany = {}, std::optional<std::string> nip = {});
  static std::string doZapisu(std::optional<std::string> wpisany = {}, std::optional<std::string> nip = {});
};

}  // namespace podstawy
