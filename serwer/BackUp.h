// The console's backup: the run held in administrative mode, of the root data folder, the temporary
// folder's files deleted first. Created by its class name with the archive's file.
#pragma once

#include "serwer/AppBackUp.h"

namespace serwer {

class BackUp : public AppBackUp {
 public:
  std::string className() const override { return "BackUp"; }
  void init() override;
  void destroy() override;
  void przedRozpoczeciem() override;
  void poZakonczeniu() override {}
};

}  // namespace serwer
