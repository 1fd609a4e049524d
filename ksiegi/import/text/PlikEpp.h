// An EDI++ (EPP) file as published: sections named in square brackets, each of rows of comma-separated
// fields; texts in double quotes with doubled quotes inside; numbers with a decimal point; dates as
// YYYYMMDDhhmmss. The code page is the one [INFO] names (field 3: 852 for Latin-2 of DOS, else
// Windows-1250); texts are UTF-8 once read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class PlikEpp {
 public:
  struct Sekcja {
    std::string nazwa;                              // without the brackets, upper case
    std::vector<std::vector<std::string>> wiersze;  // fields numbered from 1 at index 0
    int linia = 0;                                  // of the section's name, for messages
  };
  // Throws BladImportu naming the line for a quoted text that never ends.
  static PlikEpp zTekstu(std::string_view bajty);
  const std::vector<Sekcja>& sekcje() const { return sekcje_; }

  // A field of a row (numbered from 1) in its forms; a field the row lacks is empty.
  static std::string tekst(const std::vector<std::string>& wiersz, int pole, int dlugosc = 0);
  static platform::Decimal liczba(const std::vector<std::string>& wiersz, int pole);
  static platform::Date data(const std::vector<std::string>& wiersz, int pole);
  static bool logiczna(const std::vector<std::string>& wiersz, int pole);

 private:
  std::vector<Sekcja> sekcje_;
};

}  // namespace ksiegi
