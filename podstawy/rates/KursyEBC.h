// The European Central Bank's daily reference rates against the euro, read from its SDMX generic-data
// answers; for amounts that must be shown in euro (the one-stop-shop registers).
#pragma once

#include "podstawy/rates/Kursy.h"

namespace podstawy {

// A rate is the number of units of the currency one euro is worth. A day without a reference rate takes
// the first following day's, at most seven days on and never past today. Rates found are kept for the
// process, shared by every instance; they are never stored in KURS.
class KursyEBC : public Kursy {
 public:
  KursyEBC();
  std::string className() const override { return "KursyEBC"; }
  RodzajZrodla rodzaj() const override { return RodzajZrodla::EBC; }
  OdpowiedzZrodla Pobierz(std::string_view waluta, const platform::Date& dzien,
                          platform::OknoOczekiwania* okno) override;
  static void wyczyscPamiec();  // forgets the rates found (tests)

 protected:
  std::optional<std::string> Url(const std::string& waluta, const platform::Date& dzien,
                                 const std::string& klucz) override;
};

}  // namespace podstawy
