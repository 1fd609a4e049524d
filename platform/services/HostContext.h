// The hosting program's public variables, which every deliverable reads: the accounting period, the
// folders, the company and its settings, the user's options. One object, so that tests set it up and
// put it back (HostScope).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace platform {

class Firma;
class UstawieniaFirmy;
class Opcje;

struct HostContext {
  int RokKsiegowy = 0;
  int MiesiacKsiegowy = 0;
  std::string KatalogProgramu;  // folders end with a path separator
  std::string KatalogKorzenia;  // the company's root data folder; a year's tables in "<root><year>/"
  std::string KatalogDanych;    // the year folder of RokKsiegowy
  std::string KatalogRdzenia;
  int MagazynIMPP = 2;      // decimal places of prices
  int IloscIMPP = 4;        // decimal places of stock quantities
  int MarzaIMPP = 2;        // decimal places of margins and markups
  bool CenyBrutto = false;  // the goods catalogue's prices are gross
  // The warehouse the stock module works in now: its code, name and kind.
  std::string cDomyslnyMagazyn;
  std::string cDomyslnyMagazynNazwa;
  int nDomyslnyMagazynTyp = 0;
  // The stock module's current print settings of invoices (MagDrukUstawieniaBiezace) read here: how the
  // not-subject rate is printed when the buyer accounts for the VAT (2: "OO") and on a supply outside
  // the country (1: nothing).
  struct UstawieniaDrukuMagazynu {
    int nFakturaPodatnikiemNabywcaDrukujStawkeNP = 0;
    int nFakturaPozaTerytoriumKrajuDrukujStawkeNP = 0;
    bool lFakturaDrukujBankDlaWszystkichKontWNaglowku = false;
    Value DrukowanaFakturaOryginalKopia;  // 1 "Oryginał/Kopia", 2 "Oryginał", 3 "Kopia", 4 none  // bank and
                                          // SWIFT of every account, not the first only
  } MagDrukUstawieniaBiezace;
  bool Ryczalt = false;
  std::shared_ptr<Firma> oFirma;
  std::shared_ptr<UstawieniaFirmy> oUstawieniaFirmy;
  std::shared_ptr<Opcje> opcje;  // the user's options (Opcje.h)
  // Quarters whose VAT is settled quarterly (the host's Vat_KW; element 0 the first quarter).
  std::array<bool, 4> Vat_KW{};
  bool BiuroNaLokalnejKopiiDanych = false;  // an accounting office working on a local copy of the data
  bool wersjaSieciowa = false;              // the network edition (SIEC:wersjaSieciowa)
  // Quarters the lump sum settles as one period (element 0 the first quarter).
  std::array<bool, 4> Ryczalt_KW{};
  // VAT registers are kept although the company is not a VAT payer.
  bool RejestryNVat = false;
  // How the tax book's running numbers start in a period: 0 from 1 in every month (or quarter), 1
  // continuing through the year, 2 from the month's start number in NumeracjaMiesiaca (element 0
  // January; 0 none: the month continues the one before). Kept with the company's year (FIRMA).
  int TypNumeracji = 0;
  std::array<int, 12> NumeracjaMiesiaca{};
  // Short names of the reserved contractors of the catalogue, or "" when the company has none.
  std::string cKontrahentIncydentalny;  // the one-off contractor
  std::string cKontrahentAnonimowy;
  std::string cKontrahentBrak;  // the placeholder a document without a contractor carries
};

HostContext& host();

// Saves the whole context and puts it back when it ends (tests, and walks over several years).
class HostScope {
 public:
  HostScope() : saved_(host()) {}
  ~HostScope() { host() = saved_; }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  HostContext saved_;
};

}  // namespace platform
