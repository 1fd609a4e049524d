// A report printed in one pass over its rows: the title block and the column headings, then every row
// as it comes, group headings with their subtotals, the totals at the end. The headings open every page,
// the footer says "Strona N z M"; memory stays the same however many rows there are.
// (An example in Wydruki.h.)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/print/Raport.h"

namespace platform {

class WydrukRaportu {
 public:
  // Printed through the user's printer set-up when finished (see Drukarka.h).
  explicit WydrukRaportu(Raport raport);
  // Written to the file when finished.
  WydrukRaportu(Raport raport, std::string plikPdf);
  ~WydrukRaportu();
  WydrukRaportu(const WydrukRaportu&) = delete;
  WydrukRaportu& operator=(const WydrukRaportu&) = delete;

  // Starts a group of rows under its heading; the group before it ends with its subtotal
  // ("Razem " and its heading) when a column is summed.
  void grupa(const std::string& naglowek);
  // One row, a value a column, in the columns' order (fewer: the rest print empty). Amounts of summed
  // columns must be numbers; a text in one throws std::invalid_argument.
  void wiersz(const std::vector<Value>& komorki);
  // The last subtotal, the totals ("Ogółem"), then the file, or the printer. False when the printout
  // could not be made or handed over; the user has been told why.
  bool zakoncz();

  int strony() const;  // pages begun so far

 private:
  PdfPages::Row rowOf(const std::vector<std::string>& texts, Styl style) const;
  PdfPages::Row sumRow(const std::string& label, const std::vector<Decimal>& sums) const;
  void closeGroup();

  Raport raport_;
  std::string plik_;
  bool doDrukarki_;
  std::unique_ptr<PdfPages> strony_;
  std::vector<double> x_, szerokosc_;
  std::vector<Decimal> sumyGrupy_, sumy_;
  bool sumowanie_ = false;  // some column is summed
  std::string grupa_;
  bool wGrupie_ = false;
  std::optional<PdfPages::Row> naglowekGrupy_;  // kept with the group's first row
  bool zakonczony_ = false;
};

}  // namespace platform
