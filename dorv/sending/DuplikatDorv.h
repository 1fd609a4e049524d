// An invoice the system refused as a duplicate (status 440) names the invoice it already holds, with
// that invoice's number and session. When the held invoice is the very file sent (the same hash: a
// sending whose first answer was lost), the document is registered under the original; any other is a
// different invoice of the same number, which the user is told about.
#pragma once

#include <optional>
#include <string>

namespace dorv {

class Dorv2Api;

class DuplikatDorv {
 public:
  static constexpr long kKod = 440;

  struct Oryginal {
    std::string sesja;
    std::string referencja;
    std::string numer;
    long kod = 0;
    std::string opis;
  };
  // The original named in the status description, sought in its session's list; nothing when the
  // description names none, the list cannot be read, or its hash is not the one given (each told in
  // Polish, naming the invoice by its label).
  static std::optional<Oryginal> oryginal(Dorv2Api& api, const std::string& opis, const std::string& hash,
                                          const std::string& etykieta);
};

}  // namespace dorv
