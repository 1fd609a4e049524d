// The contribution account of a payer of social-insurance contributions, built from the payer's NIP.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace podstawy {

// A record keeps a typed contribution account in NRS beside its NIP; an empty column means the number
// built from the NIP. Left-out arguments are read from the current row.
class NRS {
 public:
  static std::string generuj(std::string_view nip);
  static std::string pobierz(std::optional<std::string> zapisany = {}, std::optional<std::string> nip = {});
  static std::string doZapisu(std::optional<std::string> wpisany = {}, std::optional<std::string> nip = {});
};

}  // namespace podstawy
