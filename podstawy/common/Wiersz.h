// Reading the current row of the selected work area the way the functions of Podstawy need it: columns
// that not every table has are tested first, numbers come as whole numbers where the row keeps codes.
#pragma once

#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"

namespace podstawy::wiersz {

inline bool ma(std::string_view kolumna) { return platform::IsFieldVar(kolumna); }
inline int liczba(std::string_view kolumna) {
  return static_cast<int>(platform::FieldN(kolumna).toLongLong());
}
inline platform::Decimal kwota(std::string_view kolumna) { return platform::FieldN(kolumna); }
inline platform::Date data(std::string_view kolumna) { return platform::FieldD(kolumna); }
inline bool logiczna(std::string_view kolumna) { return platform::FieldL(kolumna); }
// Texts trimmed at both ends: a text of blanks is empty.
inline std::string tekst(std::string_view kolumna) { return platform::AllTrim(platform::FieldC(kolumna)); }
// A column the table may lack: 0 when it has none.
inline int liczbaJesliJest(std::string_view kolumna) { return ma(kolumna) ? liczba(kolumna) : 0; }

}  // namespace podstawy::wiersz
