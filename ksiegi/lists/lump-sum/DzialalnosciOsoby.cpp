// The folder walk over the person's businesses and the switch to one of them.
#include "ksiegi/lists/lump-sum/DzialalnosciOsoby.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/data/DaneFirmy.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/services/Biuro.h"

namespace fs = std::filesystem;

namespace ksiegi {

namespace {

// Lists the company folders a person's other businesses may be in, and makes one of them current
// for a while. Candidate folders are gathered, the open company and repeats are dropped, and the
// host is briefly switched to each one left to see whether it has a company table. The switch
// writes the host's folders in its constructor, so the company record is loaded after it, and its
// HostScope member ends with it.
bool tenSamKatalog(const std::string& a, const std::string& b) {
  std::error_code blad;
  const bool rowne = fs::equivalent(a, b, blad);
  // The file system can't compare a folder that doesn't exist; the normalised paths are compared
  // then.
  return blad ? platform::NormalizeFolder(a) == platform::NormalizeFolder(b) : rowne;
}

bool katalogFirmy(const std::string& katalog, int rok) {
  std::error_code blad;
  // Checked first, so the host isn't switched for a folder lacking the year.
  if (!fs::is_directory(fs::path(katalog) / std::to_string(rok), blad)) return false;
  DzialalnosciOsoby::Przelaczenie tam(katalog);
  return platform::TableExists("FIRMA");
}

}  // namespace

DzialalnosciOsoby::Przelaczenie::Przelaczenie(const std::string& katalog) {
  auto& h = platform::host();
  h.KatalogKorzenia = platform::NormalizeFolder(katalog);
  h.KatalogDanych = h.KatalogKorzenia + std::to_string(h.RokKsiegowy) + "/";
}

void DzialalnosciOsoby::Przelaczenie::wybierzFirme() { platform::WczytajDaneFirmy(); }

std::vector<std::string> DzialalnosciOsoby::katalogi() {
  const auto& h = platform::host();
  std::vector<std::string> kandydaci;
  if (!h.KatalogProgramu.empty()) kandydaci.push_back(platform::NormalizeFolder(h.KatalogProgramu + "Dane"));
  const std::string biuro = platform::biuro().KatalogBiura;
  if (!biuro.empty()) {
    std::vector<std::string> klienci;
    std::error_code blad;
    // With the error code an unreadable office folder gives no entries instead of an exception.
    for (const auto& wpis : fs::directory_iterator(biuro, blad)) {
      if (wpis.is_directory(blad)) klienci.push_back(platform::NormalizeFolder(wpis.path().string()));
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(klienci.begin(), klienci.end());
    kandydaci.insert(kandydaci.end(), klienci.begin(), klienci.end());
  }
  std::vector<std::string> wynik;
  for (const std::string& k : kandydaci) {
    if (tenSamKatalog(k, h.KatalogKorzenia)) continue;
    if (std::any_of(wynik.begin(), wynik.end(), [&](const std::string& r) { return tenSamKatalog(r, k); }))
      continue;
    if (katalogFirmy(k, h.RokKsiegowy)) wynik.push_back(k);
  }
  return wynik;
}

}  // namespace ksiegi
