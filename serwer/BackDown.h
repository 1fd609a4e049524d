// The console's restore: the run held in administrative mode into the root data folder, followed by
// the data's structure brought up to date. Created by its class name with the archive's file.
#pragma once

#include "serwer/AppBackDown.h"

namespace serwer {

class BackDown : public AppBackDown {
 public:
  std::string className() const override { return "BackDown"; }
  void init() override;
  void destroy() override;
  void przygotowanieDoPrzywroceniaKopiiBezpieczenstwa() override;
  void poZakonczeniu() override;
};

// The restored data brought up to date: every table of the console's dictionary made or widened as the
// data layer does on first use.
void UaktualnijBazeDanych();

}  // namespace serwer
