// What a transaction type (TYP_FAKT of a stock-document header or of an accounting-document row) means
// for VAT. The stock functions answer it by name and the VAT rates need it too, below them.
#pragma once

#include "platform/core/Decimal.h"

namespace podstawy::typ_transakcji {

// The selected work area's TYP_FAKT; 0 when no area is selected or its table has no such column.
platform::Decimal zWiersza();

bool podatnikiemJestNabywca(const platform::Decimal& typ);  // 2, 9
bool pozaTerytoriumKraju(const platform::Decimal& typ);     // 4, 6
bool importUslug(const platform::Decimal& typ);             // 7, 19
// The one-stop-shop types 21, 22, 23, whose document amounts are kept in the document currency.
bool wartosciWWalucieObcej(const platform::Decimal& typ);

}  // namespace podstawy::typ_transakcji
