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
  // NR counts from 1 in the journal and again from 1 in the documents being entered.
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<int> numerEwidencji = {}, std::optional<bool> niezaksiegowane = {},
                    const std::optional<std::string>& katalog = {});
  void przegladajDokumenty(const std::string& tabela) override;
};

}  // namespace ksiegi
