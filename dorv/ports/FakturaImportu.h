// A received invoice read into its schema class (FA_VAT_3, FA_VAT_2 or FA_VAT_1, given by
// Dorv::wczytajZPliku) as the document import stages it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/expr/Port.h"

namespace dorv::ports::FakturaImportu {

inline constexpr std::string_view klasa = "FA_VAT_3";

// The invoice's documents: an array of documents, each an array of {IMPORT field name, value} pairs,
// beginning with "DORV_REF" and "DORV_DATA" when the number and date are given; an empty array when the
// schema is not read.
inline const platform::InstanceMethodPort<platform::Value(std::optional<std::string> numer,
                                                          std::optional<platform::Date> data)>
    importuj{klasa, "importuj"};

}  // namespace dorv::ports::FakturaImportu
