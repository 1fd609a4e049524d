// The sending's files (the copy sent, the receipt, the file under its system number) written whole.
#pragma once

#include <string>
#include <string_view>

namespace dorv {

// Makes the file's folder and writes it whole or not at all; throws std::runtime_error in Polish naming
// the file when it cannot.
void zapiszPlikWysylki(const std::string& sciezka, std::string_view tresc);

}  // namespace dorv
