// The register of bad-debt relief entries of a tax-book company for a period, in the work table PKPiR:
// the entries the tax book leaves out, with a running number of their own.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/registers/EwidencjaKsiegowa.h"

namespace ksiegi {

class UlgaNaZleDlugi : public EwidencjaKsiegowa {
 public:
  using EwidencjaKsiegowa::EwidencjaKsiegowa;
  std::string className() const override { return "UlgaNaZleDlugi"; }

  // The work area of the register, selected, on its first row in the order of the walk.
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<int> numerEwidencji = {}, std::optional<bool> niezaksiegowane = {},
                    const std::optional<std::string>& katalog = {}, std::optional<bool> bezOkna = {},
                    std::optional<int> numerPoczatkowy = {});
  static void rozpocznijKontekst();
  static void zakonczKontekst();

  void przegladajDokumenty(const std::string& tabela) override;
  UlgaNaZleDlugi& uzupelnijNieodliczonyVatRecznie();

  using EwidencjaKsiegowa::nNumerPoczatkowy;

 private:
  int numerPoczatkowy(int rok, int miesiac);
  std::optional<int> nNumer_;  // the running number, carried from the journal's walk to WPISY's
};

}  // namespace ksiegi
