// The restore run of the application: after init the subclass has told it the condition, a refusal
// (cBlad), where to restore and the archive's description; the run checks the archive whole (its names,
// version, company and every byte) before anything changes, asks before it puts back a copy older than
// the data's last change, and restores it so that the company is never left half restored
// (PrzywracanieKopii.h).
#pragma once

#include <string>

#include "serwer/PrzebiegKopii.h"

namespace serwer {

class AppBackDown : public PrzebiegKopii {
 public:
  virtual void przygotowanieDoPrzywroceniaKopiiBezpieczenstwa() {}

  // "" when the copy was put back, else the Polish message (also shown; "" too when the user said no).
  std::string wykonaj(const std::string& plik) override;
};

// Whether the version a copy was made by is later than this one's ("2026.1.3.4844" part by part).
bool NowszaWersja(const std::string& wersjaKopii, const std::string& nasza);

}  // namespace serwer
