// Reading the current row of the selected work area the way the functions of Podstawy need it: columns
// that not every table has are tested first, numbers come as whole numbers where the row keeps codes.
// A column is a handle of the dictionary (kolumny::DZIENNIK::KWOTA), or a name made at run time.
#pragma once

#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"

namespace podstawy::wiersz {

template <class K>
bool ma(const K& kolumna) {
  return platform::IsFieldVar(kolumna);
}
template <class K>
int liczba(const K& kolumna) {
  return static_cast<int>(platform::FieldN(kolumna).toLongLong());
}
template <class K>
platform::Decimal kwota(const K& kolumna) {
  return platform::FieldN(kolumna);
}
template <class K>
platform::Date data(const K& kolumna) {
  return platform::FieldD(kolumna);
}
template <class K>
bool logiczna(const K& kolumna) {
  return platform::FieldL(kolumna);
}
// Texts trimmed at both ends: a text of blanks is empty.
template <class K>
std::string tekst(const K& kolumna) {
  return platform::AllTrim(platform::FieldC(kolumna));
}
// A column the table may lack: 0 when it has none.
template <class K>
int liczbaJesliJest(const K& kolumna) {
  return ma(kolumna) ? liczba(kolumna) : 0;
}

}  // namespace podstawy::wiersz
