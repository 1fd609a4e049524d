// The VAT register builder as the other deliverables reach it by name: the VAT period of the current
// document row for one side ("Z" or "O" purchase, "S" or "D" sales; empty the row's own period), and
// the build of the register.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/expr/Port.h"

namespace ksiegi::ports::EwidencjaVat {

inline constexpr std::string_view klasa = "EwidencjaVat";

// The VAT year of the side; when the row has none it is derived from the row's dates, the year argument
// (default RokKsiegowy) taking part.
inline const platform::ClassMethodPort<int(std::optional<int> rok, std::optional<std::string> strona)> rokVat{
    klasa, "rokVat"};
// The VAT month (1 to 12) of the side.
inline const platform::ClassMethodPort<int(std::optional<std::string> strona)> miesiacVAT{klasa,
                                                                                          "miesiacVAT"};

// The first day of the VAT month of the current document row: "S" the output side (MIES_VAT_D,
// ROK_VAT_D), "Z" the input side (MIES_VAT_O, ROK_VAT_O), otherwise MIES_VAT and ROK_VAT; a row without
// its VAT month has it derived from its dates and MIES_KS.
inline const platform::ClassMethodPort<platform::Date(std::optional<std::string> strona)> dataZaliczeniaDoVat{
    klasa, "dataZaliczeniaDoVat"};

// Builds the VAT register into the work table EWIDVAT and answers its work area, selected, in order 3
// on its first row (0 or less: none). Arguments: the first and last day (default the accounting year),
// whether to walk the unposted documents too (default the user's option), the data folder, the register
// kind ("" all registers), the deduction proportion in percent, and whether to take documents whatever
// the company's VAT status.
inline const platform::ClassMethodPort<int(
    std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
    std::optional<bool> niezaksiegowane, std::optional<std::string> katalog, std::optional<std::string> typ,
    std::optional<platform::Decimal> wspSpVAT, std::optional<bool> niezaleznieCzyCzynni)>
    otworz{klasa, "otworz"};

}  // namespace ksiegi::ports::EwidencjaVat
