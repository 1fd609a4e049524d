// The column blocks of list windows that show documents with their settlement state: the settlement
// columns evaluate the settlement functions on the browsed row; any other name is an ordinary field
// block (BlokPola).
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Value.h"

namespace podstawy {

// The block of a column, by its exact name (case and length included): "OPOZNIENIE", "OPOZNIENIE_S",
// "BRUTTO", "VAT", "WARTOSC_Z", "DO_ZAPLATY", "ZWLOKA", "CZAS_DO_Z", "ZWLOKA_S", "CZAS_DO_Z_S",
// "ROZLICZONY"; the "_S" forms are empty on the table's last record. The type letter goes to BlokPola.
// A row without a due date shows neither delay nor days left.
std::function<platform::Value()> BLOKPOLAR(std::string_view kolumna, std::string_view typ = {});

}  // namespace podstawy
