// Rows of the payroll's tables for tests: employee records, payouts and owners, each appended to the
// current company's table of a year and answered by its record number.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/testing/TestCompany.h"

namespace platform::testing {

// An employee record of the current year: surname, first name and the further columns given.
long long DopiszPracownika(std::string_view nazwisko, std::string_view imie, const Pola& dalsze = {},
                           int rok = 0);
// A payout of payroll month miesiac of year rok (the current one when 0) to employee record id.
long long DopiszWyplate(long long id, int miesiac, const Date& wyplacono, std::string_view rodzaj,
                        const Decimal& stawka, const Decimal& kwota, const Decimal& zaliczka, int rok = 0);

// WSPOLNIK until the platform's dictionary carries it.
void DodajTabeleWspolnikow();

}  // namespace platform::testing
