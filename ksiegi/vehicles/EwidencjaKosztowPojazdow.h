// The vehicle-cost register of a period: the documents booked on a vehicle (a registration number in
// NUMER_REJ), copied into the work table PKPiR with their non-deductible VAT.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/registers/EwidencjaKsiegowa.h"

namespace ksiegi {

class EwidencjaKosztowPojazdow : public EwidencjaKsiegowa {
 public:
  using EwidencjaKsiegowa::EwidencjaKsiegowa;
  std::string className() const override { return "EwidencjaKosztowPojazdow"; }

  // The work area of PKPiR, selected, on its first row; 0 or less when the work table did not open
  // (told to the user). Rows are taken by the booking date's year and month, the days not looked at;
  // NR counts from 1 in the journal and again from 1 in the documents being entered. With a vehicle
  // only its documents are taken (blanks around the number do not count, letter case does), so that a
  // list of one vehicle pages its own rows; without one every vehicle's.
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<int> numerEwidencji = {}, std::optional<bool> niezaksiegowane = {},
                    const std::optional<std::string>& katalog = {},
                    const std::optional<std::string>& numerRejestracyjny = {});
  void przegladajDokumenty(const std::string& tabela) override;

 private:
  std::optional<std::string> pojazd_;  // the vehicle's trimmed number; none: every vehicle
};

}  // namespace ksiegi
