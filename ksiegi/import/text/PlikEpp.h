// An EDI++ (EPP) file as published: sections named in square brackets, each of rows of comma-separated
// fields; texts in double quotes with doubled quotes inside; numbers with a decimal point; dates as
// YYYYMMDDhhmmss. The code page is the one [INFO] names (field 3: 852 for Latin-2 of DOS, else
// Windows-1250); texts are UTF-8 once read. Read section by section, so that a file of any length takes
// the memory of one section.
#pragma once

#include <string>
#include <vector>

#include "ksiegi/import/text/PlikWBlokach.h"
#include "platform/core/Codepage.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class PlikEpp {
 public:
  struct Sekcja {
    std::string nazwa;                              // without the brackets, upper case
    std::vector<std::vector<std::string>> wiersze;  // fields numbered from 1 at index 0
    int linia = 0;                                  // of the section's name, for messages
    std::string blad;  // why a row of it was left out (a quoted text that never ends); empty when none
  };
  // Reads the file's bytes once (PlikWBlokach), then up to [INFO] for the code page; throws BladImportu
  // when it cannot be read.
  static PlikEpp zPliku(const std::string& sciezka);
  // The SHA-256 digest of the file's bytes.
  const std::string& skrot() const { return bajty_.skrot(); }
  // Moves to the next section, read whole (lines before the first are no section's); false past the
  // last.
  bool nastepna();
  Sekcja& sekcja() { return sekcja_; }

  // A field of a row (numbered from 1) in its forms; a field the row lacks is empty.
  static std::string tekst(const std::vector<std::string>& wiersz, int pole, int dlugosc = 0);
  static platform::Decimal liczba(const std::vector<std::string>& wiersz, int pole);
  static platform::Date data(const std::vector<std::string>& wiersz, int pole);
  static bool logiczna(const std::vector<std::string>& wiersz, int pole);

 private:
  explicit PlikEpp(PlikWBlokach bajty);
  // The next section with its fields as the file's bytes (naUtf8 false) or in UTF-8.
  bool czytaj(bool naUtf8);
  bool wczytajLinie(std::string& linia);

  PlikWBlokach bajty_;
  platform::Codepage kod_ = platform::Codepage::Cp1250;
  Sekcja sekcja_;
  int numer_ = 0;         // of the last line read
  std::string nastepna_;  // the name of the section whose name line was read last
  int liniaNastepnej_ = 0;
  bool czeka_ = false;  // a section's name line read, its rows not yet
};

}  // namespace ksiegi
