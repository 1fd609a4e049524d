// The chooser a search shows when it finds several rows: a modal list with OK and Anuluj.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace podstawy {

struct KolumnaWyboru {
  int szerokosc;
  std::string naglowek;
  std::string typ;  // "C", "D", "N" as the browser takes them
};

// Lists the rows (each an array of the columns' values); the row chosen (OK, Enter or a double click) is
// handed to wybrano with its number from 1 once the window is closed; Anuluj closes it choosing nothing.
void OknoWyboru(const std::string& tytul, platform::Array wiersze, const std::vector<KolumnaWyboru>& kolumny,
                const std::function<void(int numer, const platform::Value& wiersz)>& wybrano);

}  // namespace podstawy
