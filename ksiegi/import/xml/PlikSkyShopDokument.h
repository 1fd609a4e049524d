// The shorter document record of the shop platform's export: a sale with its buyer and one line per
// VAT rate (net, VAT and gross of the rate, never rounded here).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

struct PlikSkyShopDokumentStawka {
  platform::Decimal nNetto;
  platform::Decimal nVAT;
  platform::Decimal nBrutto;
  platform::Decimal nStawka = 23;  // in percent; 0 also for totals that fit no rate
};

struct PlikSkyShopDokument {
  std::string cNumerDok;
  platform::Date dData;
  platform::Date dDataOtrz;  // the date of sale
  std::string cNazwaSkr;
  std::string cNazwaPel;
  std::string cAdres;
  std::string cMiasto;
  std::string cKod;
  std::string cKraj;
  std::string cNIP;
  std::string cOpis;
  std::vector<PlikSkyShopDokumentStawka> aStawki;

  platform::Decimal brutto() const {
    platform::Decimal suma;
    for (const PlikSkyShopDokumentStawka& s : aStawki) suma += s.nBrutto;
    return suma;
  }
};

}  // namespace ksiegi
