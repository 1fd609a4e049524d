// The posting of an owner's or partner's monthly contributions: up to three documents (social insurance,
// the Labour Fund, from 2022 health insurance) filled into the entry editor through its setters, shown
// for the bookkeeper to save or, hidden, saved unposted into WPISY.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace platform {
class Control;
}

namespace ksiegi {

class KsiegowanieZUS : public platform::Object {
 public:
  struct Wspolnik {
    long long rekord = 0;  // the row of WSPOLNIK
    std::string nazwa;     // "NAZWISKO IMIE"
  };

  std::string className() const override { return "KsiegowanieZUS"; }

  // Lists the partners and, at the button, offers posting with and without internal proofs; without a
  // button opens the choice window at once. A failure box when WSPOLNIK holds nobody with a share.
  void init(platform::Control* przycisk = nullptr);
  // The modal choice of month (and partner, when there are several); OK posts.
  void Ksieguj(bool dowodyWewnetrzne);
  // Every kind of the month of the accounting year for the partner; a failure box when none was made.
  KsiegowanieZUS& KsiegujZUSWspolnika(int miesiac, long long rekord, bool dowodyWewnetrzne);

  // One kind (1 social insurance, 2 the Labour Fund, 3 health insurance): nothing when the partner has
  // no data for the accounting year or the document could not be prepared (told unless hidden; hidden,
  // the failure is logged), true when a document was prepared (hidden: saved), false when the sum is
  // 0.00, the kind is unknown or a hidden save was refused.
  static std::optional<bool> KsiegujZUS(int miesiac, long long rekord, std::optional<int> rodzaj = {},
                                        std::optional<bool> dowodyWewnetrzne = {},
                                        std::optional<bool> ukryty = {}, std::optional<int> obszar = {});
  // One document of the kind, named and dated by the period given; answers as KsiegujZUS.
  static std::optional<bool> proceduraKsiegowania(int rodzaj, bool dowodyWewnetrzne, bool ukryty,
                                                  const std::string& pesel, const platform::Date& data,
                                                  std::optional<int> obszar, int rok, int miesiac,
                                                  const platform::Decimal& spoleczne,
                                                  const platform::Decimal& funduszPracy,
                                                  const platform::Decimal& zdrowotne);

  std::vector<Wspolnik> aWspolnik;

  static constexpr const char* kKontrahent = "Księgowanie ZUS";
};

}  // namespace ksiegi
