// The contractors kept for a purpose: a short name per purpose, fitting the catalogue's 20 characters.
#include "ksiegi/lists/vat-registers/KontrahentCelu.h"

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"

namespace ksiegi {

namespace {

// Maps a purpose to the short name of its contractor through a fixed table and, on request, adds
// the missing KLIENT row before giving the name back.
struct Cel {
  std::string_view cel;
  const char* skrot;
};
constexpr Cel kCele[] = {{KontrahentCelu::kNieodliczonyVat, "Nieodliczony VAT"}};

}  // namespace

std::string KontrahentCelu::pobierz(std::string_view cel, bool utworz) {
  namespace K = kolumny::KLIENT;
  for (const Cel& c : kCele) {
    if (c.cel != cel) continue;
    // Only the short name is compared, so a row already there is kept as it stands, whatever its
    // full name.
    if (utworz && !platform::XqlExists("FROM KLIENT WHERE NAZWA_SKR={1}", {std::string(c.skrot)})) {
      platform::KontekstZbioru klient;
      if (klient.otworz("KLIENT") && platform::RecAppend(true)) {
        platform::FieldPut(K::NAZWA_SKR, std::string(c.skrot));
        platform::FieldPut(K::NAZWA_PEL, std::string(c.cel));
        platform::RecUnlock();
      }
    }
    // The name comes back even when no row could be added.
    return c.skrot;
  }
  return {};
}

}  // namespace ksiegi
