// Rows as the tests write them in text: a column's value from its text (the hand-worked years' files,
// the register tests' rows) and back, rows appended by column name, and a row read column by column.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace platform::testing {

// Column names with their values as text, in the order they are written.
using KolumnyTekstem = std::vector<std::pair<std::string, std::string>>;

// The value of the table's column from its text: numbers with a dot, dates YYYY-MM-DD (empty: the empty
// date), logicals T/F, texts as they are. Throws std::runtime_error for a column the table lacks.
Value WartoscZTekstu(std::string_view tabela, std::string_view kolumna, const std::string& tekst);
// A value as WartoscZTekstu reads it: texts trimmed, dates YYYY-MM-DD, logicals T/F.
std::string TekstWartosci(const Value& wartosc);

// Wpisz, DopiszWiersz and DopiszWierszBiezacy (TestCompany.h) with the columns of the table named and
// their values as text.
void WpiszTekstem(std::string_view tabela, const KolumnyTekstem& kolumny);
long long DopiszWierszTekstem(std::string_view tabela, const KolumnyTekstem& kolumny, int rok = 0);
long long DopiszWierszBiezacyTekstem(std::string_view tabela, const KolumnyTekstem& kolumny, int rok = 0);

// Every column of the table in the selected area's current row, as the data layer holds it
// (Value::debugString): what a row holds byte for byte.
std::map<std::string, std::string> WierszDoslownie(std::string_view tabela);
// The rows of the selected area in that index order, each column as TekstWartosci writes it; as the row's
// ID, a joined work table's source row ID is left out (an engine's number).
std::vector<std::map<std::string, std::string>> WierszeTekstem(int porzadek = 1);

}  // namespace platform::testing
