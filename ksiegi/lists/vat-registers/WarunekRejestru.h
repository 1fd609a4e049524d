// A condition on a register work table in the two forms the backends take: the expression the year
// folders compile and test row by row, and the SQL condition the server applies to the table. Both are
// built side by side from the same numbered parameters, bound as literals, so that they pass the same
// rows whatever a value holds (a quote in a contractor's name included).
#pragma once

#include <string>
#include <string_view>

#include "platform/data/DataLayer.h"
#include "podstawy/documents/Ewidencje.h"

namespace platform {
class PROSTAPRZEGLADARKA;
}

namespace ksiegi {

class WarunekRejestru {
 public:
  // The first condition; the rest are joined to it with AND.
  WarunekRejestru(std::string wyrazenie, std::string sql);
  WarunekRejestru& dodaj(std::string_view wyrazenie, std::string_view sql);
  // The rows of the shown sub-register only; nothing added when all of them are shown.
  WarunekRejestru& dodajEwidencje(const podstawy::SelektorEwidencji& numer);

  const std::string& wyrazenie() const { return wyrazenie_; }
  const std::string& sql() const { return sql_; }
  // The form the table takes on the company's backend, its placeholders bound to the parameters.
  std::string dlaTabeli(std::string_view alias, const platform::Params& parametry = {}) const;
  // Filters the browser's work area, its rows read again from the first when next shown. Answers the SQL form
  // with its literals bound, which counts the rows the filter passes on either backend.
  std::string zastosuj(platform::PROSTAPRZEGLADARKA& przegladarka,
                       const platform::Params& parametry = {}) const;

 private:
  std::string wyrazenie_;
  std::string sql_;
};

}  // namespace ksiegi
