// The register of bad-debt relief entries of a tax-book company for a period, in the work table PKPiR:
// the entries the tax book leaves out, with a running number of their own.
#pragma once

#include <functional>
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

  // What both relief registers share: the work table opened in a new area and built on it by
  // `buduj` under the wait window (unless bezOkna), in one transaction (the journal's PKPIR numbers
  // land whole or not at all); the area is selected afterwards. 0 or less when the table did not open.
  static int zbuduj(const std::string& tabela, const std::string& komunikat, bool bezOkna,
                    const std::function<void(int obszar)>& buduj);
  // The walk of the years of one table, year by year in booking order (by document date: wgDaty) on
  // both backends, so the rows come in the same order.
  static void otworzPrzeglad(platform::EnumeratorRekordow& e, const std::string& tabela, int odRoku,
                             int doRoku, bool wgDaty);

 private:
  int numerPoczatkowy(int rok, int miesiac);
  std::optional<int> nNumer_;  // the running number, carried from the journal's walk to WPISY's
};

}  // namespace ksiegi
