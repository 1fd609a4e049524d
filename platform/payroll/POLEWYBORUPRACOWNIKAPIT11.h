// The payroll's employee chooser of the tax forms: a drop-down list of the accounting year's employee
// records, "Surname First name", by surname and first name. lWszyscy, set before create, lists every
// record of the year's PRACOW; otherwise only those employed at some time during the year.
#pragma once

#include <vector>

#include "platform/ui/PoleZwijane.h"

namespace platform {

class POLEWYBORUPRACOWNIKAPIT11 : public PoleZwijane {
 public:
  POLEWYBORUPRACOWNIKAPIT11(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "POLEWYBORUPRACOWNIKAPIT11"; }

  bool lWszyscy = false;
  long long RecNo() const;  // the chosen PRACOW record number; 0 when none is chosen
  int numItems() const { return static_cast<int>(items().size()); }
  void AddItem(std::string text);  // an entry that names no record
  // A record number chooses its entry; a number that names none leaves the choice as it is.
  void UstawDana(const Value& rekord) override;

 protected:
  void onCreate() override;
  std::vector<long long> rekordy_;  // per entry
};

}  // namespace platform
