// Lump-sum rates of an accounting year (nine slots of table ROK), the conversion between the stored
// rate code of a document and the rate's position in drop-downs and amount columns, and the taxed
// revenue of the current document at a rate.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/data/Column.h"

namespace podstawy {

using StawkiRyczaltu = std::array<platform::Decimal, 9>;  // STAWKAR1 .. STAWKAR9, in percent

// Fills stawki with the rates of the year (all zero for a company without lump-sum records) and
// answers how many are not 0. tabela: "ROK" or empty reads table ROK, any other name the current row
// of that table opened for the year.
int POBIERZSTAWKI(StawkiRyczaltu& stawki, std::string_view tabela = {}, std::optional<int> rok = {});
// {"STAWKAR1", rate}, {"SUMAR1", value}, ... {"SUMAR9", value} of the accounting year; empty when the
// year has no ROK row.
std::vector<std::pair<std::string, platform::Decimal>> POBIERZSTRUKTURERYCZALTU();
// The column of ROK holding the rate of slot n, 1 to 9 (STAWKAR1 ... STAWKAR9).
const platform::Column& kolumnaStawkiRyczaltu(int n);
// Stored codes 1-4 are positions 1-4, codes 6-10 positions 5-9, code 5 is position 10 (the last one).
int STAWKARYCZALTUBAZADOCOMBO(int kod);
int STAWKARYCZALTUCOMBODOBAZA(int pozycja);
// "17.0%"; the empty text for position 10 (code 5), which has no rate of its own.
std::string STAWKARYCZALTUFORMATUJ(int kod, const std::optional<StawkiRyczaltu>& stawki = {});
platform::Decimal KWOTAPRZYCHODUOPODATKOWAWGSTAWKI(const platform::Decimal& stawka);

}  // namespace podstawy
