// The company the import benchmarks stage into: a VAT payer keeping the tax book, March 2024, on either
// backend; `kontrahentIKonto` adds the contractor NOWAK and the sales account 201 the staged rows name,
// `drugaFirma` a second company of the same backend, opened and removed with it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"

namespace ksiegi::pomiary {

class FirmaImportu {
 public:
  explicit FirmaImportu(bool sql)
      : firma_(sql ? platform::testing::Backend::Sql : platform::testing::Backend::YearFolders) {
    auto& h = platform::host();
    std::filesystem::create_directories(h.KatalogDanych);
    h.RokKsiegowy = 2024;
    h.MiesiacKsiegowy = 3;
    h.oFirma = std::make_shared<platform::Firma>();
    h.oFirma->wVat = true;
    h.oFirma->wVatWogole = true;
    h.oFirma->pkpir = true;
    h.opcje = std::make_shared<platform::Opcje>();
    h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  }

  std::string drugaFirma() { return firma_.otherCompany(); }

  static void kontrahentIKonto() {
    platform::testing::DopiszWiersz(
        "KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "NOWAK"}, {kolumny::KLIENT::NIP, "7010005518"}});
    platform::testing::DopiszWiersz(
        "KONTA",
        {{kolumny::KONTA::KONTO, 201}, {kolumny::KONTA::NAZWA, "Sprzedaż"}, {kolumny::KONTA::REJESTR, 1}},
        2024);
  }

 private:
  platform::testing::TestCompany firma_;
};

}  // namespace ksiegi::pomiary
