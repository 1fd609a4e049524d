// The records of rental, sublease and lease of a period: every document with a rental kind, in the
// work table PKPiR.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/registers/EwidencjaKsiegowa.h"

namespace ksiegi {

class EwidencjaNajmu : public EwidencjaKsiegowa {
 public:
  using EwidencjaKsiegowa::EwidencjaKsiegowa;
  std::string className() const override { return "EwidencjaNajmu"; }

  // The work area of PKPiR, selected, on its first row.
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<int> numerEwidencji = {}, std::optional<bool> niezaksiegowane = {},
                    const std::optional<std::string>& katalog = {});
  void przegladajDokumenty(const std::string& tabela) override;
};

}  // namespace ksiegi
