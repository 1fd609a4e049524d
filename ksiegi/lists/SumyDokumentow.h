// The footer totals of a list of documents (the journal, the documents being entered): gross, net and
// VAT of the rows a condition selects, as the rows show them, by one aggregate query of the engine; the
// rows kept in their own currency (OSS, IOSS), which the rows convert one by one, are read after it,
// and only when there are any.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/data/DataLayer.h"

namespace ksiegi {

// tabela: DZIENNIK or WPISY; warunek: a condition of the query language over it with its parameters.
// Nothing when the engine could not answer (reported): the caller walks the rows, to the same totals.
std::optional<std::array<platform::Decimal, 3>> SumyDokumentow(const std::string& tabela,
                                                               const std::string& warunek,
                                                               const platform::Params& parametry);

}  // namespace ksiegi
