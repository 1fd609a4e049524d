// Whole rows of the contractor catalogue KLIENT: reading a row's address block, finding a contractor by
// its numbers or name, the VAT group, and copying its related parties into a stock document.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "podstawy/contractors/Kontrahent.h"

namespace podstawy {

// The work of Kontrahent::odczytaj, znajdz, czySprawdzacCzyCzynnyPodatnikVAT, grupaVAT and
// wstawPodmiotyDoDokumentuMagazynowego; see Kontrahent.h. Every function restores the caller's work area.
class KatalogKontrahentow {
 public:
  static Kontrahent::Adres odczytaj();
  static std::string znajdz(std::string_view nip, std::string_view nazwaPelna, std::string_view email,
                            std::string_view iln);
  static bool czySprawdzacCzyCzynnyPodatnikVAT(std::string_view skrot);
  static std::string grupaVAT(const std::string& skrot, bool wyczysc);
  struct Dokument {
    platform::Value rok, symbol, miesiac, numer;
  };
  // A refused write throws platform::DataError; nothing is then added.
  static void wstawPodmioty(const std::string& skrot, const Dokument& dokument);
};

}  // namespace podstawy
