// The name and the rows of a goods item of a warehouse.
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

// Looks goods items up in TOWAR by warehouse and index, both passed through Fill at widths 3 and
// 30: one method gives the trimmed name, or an empty text when the query fails, the other gives
// references to the matching rows.
std::string FunkcjeMagazynu::nazwaTowaru(const std::string& magazyn, const std::string& indeks) {
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}",
                        {platform::Fill(magazyn, 3), platform::Fill(indeks, 30)}))
    return "";
  return platform::AllTrim(platform::FieldC(kolumny::TOWAR::NAZWA));
}

std::vector<OdnosnikDokumentu> FunkcjeMagazynu::wyszukajTowar(const std::string& magazyn,
                                                              const std::string& indeks) {
  std::vector<OdnosnikDokumentu> pozycje;
  platform::KontekstZbioru obszar;
  if (!obszar.zapytanie("FROM TOWAR WHERE MAGAZYN={1} AND INDEX={2}",
                        {platform::Fill(magazyn, 3), platform::Fill(indeks, 30)}))
    return pozycje;
  while (obszar.nastepny()) {
    OdnosnikDokumentu p{"TOWAR", platform::XqlRecNo()};
    // A record already in the list is skipped, so a reference appears once, in the order first
    // met.
    if (std::find(pozycje.begin(), pozycje.end(), p) == pozycje.end()) pozycje.push_back(std::move(p));
  }
  return pozycje;
}

}  // namespace podstawy
