// The employee list of the update dialog of versions 13 to 15: the accounting year's PRACOW by surname
// and first name, each record that has not left before the year (its end of employment empty, or in the
// year or later; the hiring date is not looked at), "Surname First name", with the open form's employee
// chosen (else the first entry).
#pragma once

#include "platform/payroll/POLEWYBORUPRACOWNIKAPIT11.h"

namespace dektar {

class ListaPracownikowDektaru : public platform::POLEWYBORUPRACOWNIKAPIT11 {
 public:
  using POLEWYBORUPRACOWNIKAPIT11::POLEWYBORUPRACOWNIKAPIT11;

 protected:
  void onCreate() override;
};

}  // namespace dektar
