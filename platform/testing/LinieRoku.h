// The hand-worked years of the tests: text files whose lines give a company's rows and what a test
// builds of them, each line a head of words and the columns after "|":
//   dokument DZIENNIK 2024 | NUMER_DOK=FV/1 | DATA=2024-03-05 | BRUTTO=123.00
// Blank lines and lines starting with "#" are skipped. The row lines every such file may hold:
//   firma YEAR | ...            a FIRMA row of that year
//   klient | ...                a KLIENT row
//   dokument TABLE YEAR | ...   a row of that year's table (DZIENNIK, WPISY)
//   zaplata YEAR | ...          a ZAPLATK row of that year
//   inwent YEAR | ...           an INWENT row (stocktaking) of that year
//   tabela TABLE [YEAR] | ...   a row of any table (of that year)
// Values as WartoscZTekstu reads them; the other kinds of line are the test's own.
#pragma once

#include <string>
#include <vector>

#include "platform/testing/WierszeTekstem.h"

namespace platform::testing {

struct Linia {
  std::string plik;
  int numer = 0;
  std::string rodzaj;              // the head's first word
  std::vector<std::string> slowa;  // the words of the head: "dokument DZIENNIK 2024"
  KolumnyTekstem kolumny;
};

// Appends the lines of the file (a path: a test program's data folder is KSIEGI_TESTDATA). Throws
// std::runtime_error when the file cannot be read.
void WczytajLinie(const std::string& plik, std::vector<Linia>& linie);
// The line's column of that name as text; "" when the line does not give it.
std::string Kolumna(const KolumnyTekstem& kolumny, const std::string& nazwa);
// Writes a row line into the company (DopiszWierszTekstem); false, writing nothing, for a line of
// another kind.
bool WpiszLinie(const Linia& linia);

}  // namespace platform::testing
