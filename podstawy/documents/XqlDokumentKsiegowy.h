// Finding an accounting document by contractor and number (and date) in the journal or among the
// documents being entered, for callers that read a field of it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Date.h"

namespace podstawy {

// Makes the document of that year, contractor and number (and date, when given) the current row of a
// data-layer query: the journal's when it has one, otherwise WPISY's. True: the caller ends the query
// with XqlClose; false: nothing is left open.
bool XQLDOKUMENTKSIEGOWY(int rok, std::string_view nazwaSkr, std::string_view numerDok,
                         const std::optional<platform::Date>& data = {});

}  // namespace podstawy
