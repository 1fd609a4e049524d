// The register of bad-debt relief entries of a lump-sum company for a period, in the work table EP:
// each entry split by rate and by partner, only the share of the partner asked for (or of all) kept.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/registers/EwidencjaKsiegowa.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class UlgaNaZleDlugiRyczalt : public EwidencjaKsiegowa {
 public:
  // A partner of the year: its WSPOLNIK record (0: the business as one) and its shares by month.
  struct Wspolnik {
    long long rekord = 0;
    std::array<platform::Decimal, 12> udzial{};
  };

  using EwidencjaKsiegowa::EwidencjaKsiegowa;
  std::string className() const override { return "UlgaNaZleDlugiRyczalt"; }

  // The work area of the register, selected, on its first row. Arguments: the period, the sub-register,
  // whether documents being entered count, the root data folder (KatalogKorzenia when not given), one
  // partner's WSPOLNIK record (0: every partner), no wait window.
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<int> numerEwidencji = {}, std::optional<bool> niezaksiegowane = {},
                    const std::optional<std::string>& katalog = {}, std::optional<long long> wspolnik = {},
                    std::optional<bool> bezOkna = {});
  // Kept for the callers of the tax-book register; this register keeps no start numbers.
  static void rozpocznijKontekst() { lKontekst = true; }
  static void zakonczKontekst() { lKontekst = false; }

  void przegladajDokumenty(const std::string& tabela) override;

  // The partners of WSPOLNIK of the current data folder (a prefix before "WSPOLNIK" when given): not
  // cooperating persons, with a share in some month; none: the business whole; one: 100 % every month.
  static void wczytajWspolnikow(const std::string& prefiks = {});

  static inline std::vector<Wspolnik> aWspolnik;
  static inline long long nWspolnik = 0;
  using EwidencjaKsiegowa::nNumerPoczatkowy;

 private:
  int numerPoczatkowy();

  static inline bool lKontekst = false;
  std::vector<platform::Decimal> aStawka;
  std::optional<int> nNumer_;  // the running number, carried from the journal's walk to WPISY's
};

}  // namespace ksiegi
