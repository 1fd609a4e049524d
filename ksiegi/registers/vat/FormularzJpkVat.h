// The JPK_VAT form of a VAT month as the VAT register builder asks it: the rule table of the month's form
// (the JPK rule files of the core folder), and whether the current document row counts in the sales and
// the purchase part of the file.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/Date.h"
#include "platform/expr/DECISIONMATRIX.h"

namespace ksiegi {

class FormularzJpkVat {
 public:
  struct Znaczniki {
    bool sprzedaz = false;  // JPK_SPRZ
    bool zakup = false;     // JPK_ZAK
  };

  // The first month a JPK_VAT form exists for.
  static constexpr int kPierwszyRok = 2016;

  // The rule table of the form of the date's month, read once per month and builder; none for a month
  // without a form (asked again next time: a core file put in place meanwhile is found).
  std::shared_ptr<const platform::DECISIONMATRIX> pobierzDM(const platform::Date& data);

  // The parts of the file the current row of the selected area counts in, by the rules of the form of
  // `data` (the row's VAT month); none when that month has no form. `wszystkie` (the company's
  // VatJPK_0ZW): every row the rules place in a part counts there; otherwise a row counts only when it
  // holds an amount of a column the rules ask of it.
  std::optional<Znaczniki> znaczniki(const platform::Date& data, bool wszystkie);

  // The component's own filters: the row holds an amount the rules ask of it for the file.
  static bool zaliczycDoSprzedazy(const platform::DECISIONMATRIX& dm, const platform::Date& data, int typFakt,
                                  int rejestr);
  static bool zaliczycDoZakupu(const platform::DECISIONMATRIX& dm, const platform::Date& data, int typFakt);

 private:
  std::map<std::pair<int, int>, std::shared_ptr<const platform::DECISIONMATRIX>> aDM_;
};

}  // namespace ksiegi
