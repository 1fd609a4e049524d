// The invoice hash: SHA-256 of the exact bytes sent, in standard Base64 with padding.
#include "dorv/schemas/FA_VAT.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dorv/client/Dorv.h"
#include "dorv/sending/WysylkaDorv.h"
#include "dorv/sending/ZapisPlikuWysylki.h"
#include "platform/core/Hash.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace dorv {

namespace fs = std::filesystem;

std::string FA_VAT::obliczHash(std::string_view xml) {
  if (xml.empty()) return {};
  return platform::AllTrim(platform::Base64(platform::Sha256(xml)));
}

std::string FA_VAT::obliczHashFaktury(std::optional<int> rok, std::optional<std::string> symbol,
                                      std::optional<int> miesiac, std::optional<long long> numer,
                                      std::optional<std::string> numerSystemu, std::optional<bool> zapisz) {
  using namespace kolumny::OBROTYD;
  if (!rok) rok = static_cast<int>(platform::FieldN(ROK).toLongLong());
  if (!symbol) symbol = platform::FieldC(SYMBOL);
  if (!miesiac) miesiac = static_cast<int>(platform::FieldN(MIESIAC).toLongLong());
  if (!numer) numer = platform::FieldN(NUMER).toLongLong();
  if (!numerSystemu) numerSystemu = platform::FieldC(DORV_REF);
  bool zapiszPlik = zapisz.value_or(false);
  // Files of an invoice lie in its own year's folder, whichever year is open.
  const std::string katalog = platform::host().KatalogKorzenia + std::to_string(*rok) + "/";
  const std::string kept = plikNumeru(katalog, *numerSystemu);
  std::string xml;
  std::error_code blad;
  if (!platform::AllTrim(*numerSystemu).empty() && fs::is_regular_file(kept, blad)) {
    std::ifstream in(kept, std::ios::binary);
    std::ostringstream tekst;
    tekst << in.rdbuf();
    xml = tekst.str();
    zapiszPlik = false;  // the invoice as the system holds it is never rebuilt nor written again
  } else {
    const std::unique_ptr<FA_VAT> faktura = WysylkaDorv::stworz(*rok, *symbol, *miesiac, *numer);
    if (!faktura) return {};
    xml = faktura->zapisz().value_or("");
  }
  std::string wynik = obliczHash(xml);
  if (zapiszPlik) {
    // Whole or not at all: a file under the hash is sent again as it stands.
    zapiszPlikWysylki(Dorv::plikHash(wynik, katalog), xml);
  }
  return wynik;
}

}  // namespace dorv
