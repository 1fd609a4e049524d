// The lump-sum income tax of a year per settlement period and rate, for the business or one partner:
// the revenue read per period and rate (as {revenue other than private rental, private-rental
// revenue}) turned into bases after the negative revenue carried forward, the health insurance (from
// 2022) and the social insurance and loss of earlier years taken from revenue, the relief's exempt
// revenue and the bad-debt changes, each split over the rates by their share of the period's revenue
// and carried into the next period where unused; then the tax per rate, the health insurance taken from
// the tax (up to 2021) and the totals.
//
// Tables are 1-based as the window shows them: rows 1..P the periods, row P + 1 the total of the
// periods up to the current one (later rows are 0). Amounts are exact decimals; bases and the tax to
// pay are rounded to whole złoty or grosze as the company sets, a rate's tax to grosze, half away from
// zero. Nothing here reads tables or shows a message.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/lists/lump-sum/OkresyRyczaltu.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

struct WejscieRyczaltu {
  int rok = 0;
  int miesiac = 1;                        // the current month: the periods after its own are left out
  std::array<bool, 4> kwartalnie{};       // Ryczalt_KW
  std::vector<platform::Decimal> stawki;  // r_1..r_n in percent
  // The chosen partner (all false and 0 without one).
  bool epMies = false;  // social insurance settled monthly: a period's pool is that period's amount
  bool ulgaPeme = false, ulgaR4p = false, ulgaPow = false;
  platform::Decimal strata;  // loss of earlier years
  // The deductible insurance by month (index 0 January): the partner's and the cooperating persons'.
  std::array<platform::Decimal, 12> zdrowotneWspolnika{}, spoleczneWspolnika{};
  std::array<platform::Decimal, 12> zdrowotneWspolpracujacych{}, spoleczneWspolpracujacych{};
  bool najemPrywatny = false;  // the register is kept only for private rental
  bool zaokraglaj = false;     // bases and the tax to pay in whole złoty
  bool epnpp = false;          // negative revenue not carried, a negative base counts as 0
};

class ObliczeniaRyczaltu {
 public:
  using Para = std::pair<platform::Decimal, platform::Decimal>;  // {other revenue, private rental}
  struct Odliczenie {
    std::string nazwa;
    platform::Decimal kwota;
    int kod = 0;  // 152 returning, 153 families 4+, 154 working seniors, 0 the others
  };
  static constexpr int kLimitUlgi = 85528;

  explicit ObliczeniaRyczaltu(WejscieRyczaltu wejscie);

  const OkresyRyczaltu& okresy() const { return okresy_; }
  int n() const { return static_cast<int>(w_.stawki.size()); }
  int P() const { return okresy_.ilosc(); }
  int biezacy() const { return c_; }  // the current period c

  // Revenue of period i (1..P) at rate k (1..n), added to what is there.
  void dodajPrzychod(int i, int k, const platform::Decimal& inny, const platform::Decimal& najemPrywatny);
  // Bad-debt increases and decreases of revenue of period i.
  void dodajZmianyPrzychodu(int i, const platform::Decimal& zwiekszenia,
                            const platform::Decimal& zmniejszenia);
  // Once, after the revenue is read.
  void oblicz();

  // Tax table, columns 1..2n+10: 2k-1 base, 2k tax of rate k; 2n+1 bases, 2n+2 taxes, 2n+3 tax to pay,
  // 2n+4 deductions from revenue, 2n+5 health insurance taken from the tax, 2n+6 revenue, 2n+7 exempt
  // revenue, 2n+8 / 2n+9 bad-debt increases / decreases applied.
  const platform::Decimal& podstawa(int wiersz, int kolumna) const;
  // Income table, columns 1..2n+7: k revenue of rate k, n+1 total, n+2 social and n+3 health insurance
  // to deduct, n+4 / n+5 bad-debt increases / decreases read; para(i, k) the pair of column n+7+k.
  const platform::Decimal& przychod(int wiersz, int kolumna) const;
  const Para& para(int wiersz, int k) const;
  // The revenue as read (rows 1..P), for the yearly return.
  const Para& przychodRoczny(int i, int k) const;
  const std::vector<Odliczenie>& odliczenia() const { return odliczenia_; }

 private:
  platform::Decimal& P_(int i, int c) {
    return podstawy_[static_cast<size_t>(i - 1)][static_cast<size_t>(c - 1)];
  }
  platform::Decimal& R_(int i, int c) {
    return przychody_[static_cast<size_t>(i - 1)][static_cast<size_t>(c - 1)];
  }
  Para& wej(int i, int k) { return wejscie_[static_cast<size_t>(i - 1)][static_cast<size_t>(k - 1)]; }
  Para& para_(int i, int k) { return pary_[static_cast<size_t>(i - 1)][static_cast<size_t>(k - 1)]; }
  // Adds to the entry of that name, appending it first when missing.
  void odlicz(const std::string& nazwa, const platform::Decimal& kwota);
  platform::Decimal zaokraglona(const platform::Decimal& kwota) const;
  // Sums of the period's months of a monthly array.
  platform::Decimal okresu(const std::array<platform::Decimal, 12>& miesiace, int i) const;

  WejscieRyczaltu w_;
  OkresyRyczaltu okresy_;
  int c_ = 1;
  std::vector<std::vector<platform::Decimal>> podstawy_, przychody_;
  std::vector<std::vector<Para>> wejscie_, pary_, roczny_;
  std::vector<Odliczenie> odliczenia_;
};

}  // namespace ksiegi
