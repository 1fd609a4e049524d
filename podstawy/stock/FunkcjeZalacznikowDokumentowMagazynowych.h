// The owner under which the suite files the attachments of a stock document.
#pragma once

#include <optional>
#include <string>

namespace podstawy {

// Class functions only; omitted arguments come from the current OBROTYD row.
class FunkcjeZalacznikowDokumentowMagazynowych {
 public:
  static std::string obiekt();  // "Dokument magazynowy"
  // The printed number with "\" and "/" as "-", then "-" and the identity: "PZ 15-03-2024-ABCDEFGHIJ".
  static std::string identyfikator(std::optional<int> rok = std::nullopt,
                                   std::optional<std::string> symbol = std::nullopt,
                                   std::optional<int> miesiac = std::nullopt,
                                   std::optional<long long> numer = std::nullopt,
                                   std::optional<std::string> faktura = std::nullopt,
                                   std::optional<std::string> uid = std::nullopt);
};

}  // namespace podstawy
