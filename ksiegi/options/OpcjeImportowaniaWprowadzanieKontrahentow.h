// The import option page of contractors: whether contractors missing from the catalogue are added
// without asking, whether a contractor found by name must match by NIP too, and whether the country
// code PL is left out.
#pragma once

#include <string>

#include "ksiegi/options/StronaOpcjiWpisu.h"

namespace platform {
class POLEZAZNACZENIA;
class PoleZwijane;
}  // namespace platform

namespace ksiegi {

class OpcjeImportowaniaWprowadzanieKontrahentow : public StronaOpcjiWpisu {
 public:
  using StronaOpcjiWpisu::StronaOpcjiWpisu;
  std::string className() const override { return "OpcjeImportowaniaWprowadzanieKontrahentow"; }

  static int Count() { return 3; }
  void tworzPola(int& nY) override;
  void wczytaj() override;
  bool zapisz() override;

  platform::PoleZwijane* oDodawajKontrahentow = nullptr;
  platform::POLEZAZNACZENIA* oSprawdzajZawszeNIPKontrahenta = nullptr;
  platform::POLEZAZNACZENIA* oUnikajKodPL = nullptr;
};

}  // namespace ksiegi
