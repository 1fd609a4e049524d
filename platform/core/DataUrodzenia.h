// The birth date a PESEL number encodes, and the functions library's POBIERZDATEURODZENIA that prefers a
// stored date: shared by the identifier checks of the books and the payroll's tax forms.
#pragma once

#include <string_view>

#include "platform/core/Date.h"

namespace platform {

// From the first six characters: year, month with its century offset (+80 the 1800s, +0 the 1900s, +20
// the 2000s, +40 the 2100s, +60 the 2200s) and day; each pair read as the books read a number text
// (leading digits, 0 when none). The empty date for a blank text, fewer than six characters or no such day.
Date DataUrodzeniaZPesel(std::string_view pesel);

// The stored birth date when there is one, else the one the PESEL number gives.
Date PobierzDateUrodzenia(const Date& zapisana, std::string_view pesel);

}  // namespace platform
