// The parts of the fill from the payroll that every version of the IFT-1/IFT-1R form shares: the payer,
// the period of employment in the accounting year, the code of the kind of the recipient's foreign
// number, the signer, and the walk over the payouts of a person's employee records that count for the form,
// summed by the form's own grouping of income kinds.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "dektar/current/AktualizacjaDektaru.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/payroll/Platnik.h"
#include "platform/payroll/Pracownik.h"

namespace dektar {

// From 1 January (or the later hiring) to 31 December (or the earlier end of employment). An end after
// the year ends the period with the year: the employee counts as employed at its end. A hiring after the
// year or an end before it leaves that side at the year's bound: the period lies in the year.
struct OkresZatrudnienia {
  platform::Date od, doDnia;
  bool naKoniecRoku = true;
  static OkresZatrudnienia w(const platform::Pracownik& p, int rok);
};

// The sums of the counted payouts of one group: the rate (of the payouts that had one), the amounts
// without and with a rate, and the tax withheld. Nothing rounded.
struct SumaWyplat {
  platform::Decimal stawka, bezStawki, zeStawka, podatek;
  bool pusta() const {
    return stawka.isZero() && bezStawki.isZero() && zeStawka.isZero() && podatek.isZero();
  }
};

struct ZasadyWyplat {
  bool wyplatyBezStawki = true;     // payouts without a rate count too (their amount without a rate)
  bool jedenMiesiacWstecz = false;  // the months-forward option is not read: one month back always
};

class WypelnienieDektaru {
 public:
  // The start of every fill: the dialog's choices kept for its next opening, the chosen employee's
  // stored form loaded (what the fill does not write keeps its stored value).
  static void rozpocznij(const WersjaDektaru& w, const UstawieniaAktualizacji& u);
  // The company, or the chosen owner; nothing, told to the user, when the owner is not there: the fill
  // then stops before it touches the form.
  static std::optional<platform::Platnik> platnik(const UstawieniaAktualizacji& u);
  // RODZZNI 1 to 6 as the form codes it: "1" to "4", "8", "9"; "" for any other value.
  static std::string kodRodzajuNumeru(int rodzaj);
  // The signer's first name and surname: the payroll settings' when either is set, else the owner's.
  static std::pair<std::string, std::string> podpisujacy(const std::string& imieWlasciciela,
                                                         const std::string& nazwiskoWlasciciela);
  // The payouts at rate 20 (and, by the rules, those without a rate) of every employee record the
  // enumerator gives for the person, for each month of the accounting year by the dialog's rules, summed
  // by grupa(income kind of the record). A payout without a rate keeps its group's rate.
  static std::map<int, SumaWyplat> zbierz(const UstawieniaAktualizacji& u, const platform::Pracownik& p,
                                          bool naKoniecRoku, const ZasadyWyplat& zasady,
                                          const std::function<int(const std::string&)>& grupa);
};

}  // namespace dektar
