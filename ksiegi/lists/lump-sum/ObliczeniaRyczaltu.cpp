// The lump-sum tax of a year: the deductions, the carries and the tax, period by period.
#include "ksiegi/lists/lump-sum/ObliczeniaRyczaltu.h"

#include <algorithm>
#include <stdexcept>

namespace ksiegi {

using platform::Decimal;

namespace {

// Turns a year's revenue per period and rate into tax bases, tax and totals. The constructor sizes
// the tables, the two add methods fill them, and oblicz makes one pass from revenue to bases and a
// second from bases to tax. It then wipes the later periods, restores the revenue shown and sums
// the total row. Unused deductions live in pools local to oblicz, which is how they reach the next
// period. The accessors are meaningful once oblicz has run.
Decimal miedzy(const Decimal& kwota, const Decimal& gora) {
  return std::max(std::min(kwota, gora), Decimal());
}

}  // namespace

// The initialisers depend on the member order in the class: w_ takes the input first, okresy_ is
// built from it, and c_ needs both.
ObliczeniaRyczaltu::ObliczeniaRyczaltu(WejscieRyczaltu wejscie)
    : w_(std::move(wejscie)), okresy_(w_.kwartalnie), c_(okresy_.okresKsiegowy(w_.miesiac)) {
  const auto wiersze = static_cast<size_t>(P()) + 1;
  const auto stawek = static_cast<size_t>(n());
  podstawy_.assign(wiersze, std::vector<Decimal>(2 * stawek + 10));
  przychody_.assign(wiersze, std::vector<Decimal>(2 * stawek + 7));
  pary_.assign(wiersze, std::vector<Para>(stawek));
  wejscie_.assign(wiersze - 1, std::vector<Para>(stawek));
  roczny_ = wejscie_;
}

// Each amount goes into two copies: oblicz later alters wejscie_ when it carries negative revenue
// forward, while roczny_ keeps the amounts as added.
void ObliczeniaRyczaltu::dodajPrzychod(int i, int k, const Decimal& inny, const Decimal& najemPrywatny) {
  if (i < 1 || i > P() || k < 1 || k > n()) throw std::out_of_range("okres lub stawka ryczałtu");
  for (Para* p : {&wej(i, k), &roczny_[static_cast<size_t>(i - 1)][static_cast<size_t>(k - 1)]}) {
    p->first += inny;
    p->second += najemPrywatny;
  }
}

void ObliczeniaRyczaltu::dodajZmianyPrzychodu(int i, const Decimal& zwiekszenia,
                                              const Decimal& zmniejszenia) {
  if (i < 1 || i > P()) throw std::out_of_range("okres ryczałtu");
  R_(i, n() + 4) += zwiekszenia;
  R_(i, n() + 5) += zmniejszenia;
}

const Decimal& ObliczeniaRyczaltu::podstawa(int wiersz, int kolumna) const {
  return podstawy_.at(static_cast<size_t>(wiersz - 1)).at(static_cast<size_t>(kolumna - 1));
}
const Decimal& ObliczeniaRyczaltu::przychod(int wiersz, int kolumna) const {
  return przychody_.at(static_cast<size_t>(wiersz - 1)).at(static_cast<size_t>(kolumna - 1));
}
const ObliczeniaRyczaltu::Para& ObliczeniaRyczaltu::para(int wiersz, int k) const {
  return pary_.at(static_cast<size_t>(wiersz - 1)).at(static_cast<size_t>(k - 1));
}
const ObliczeniaRyczaltu::Para& ObliczeniaRyczaltu::przychodRoczny(int i, int k) const {
  return roczny_.at(static_cast<size_t>(i - 1)).at(static_cast<size_t>(k - 1));
}

void ObliczeniaRyczaltu::odlicz(const std::string& nazwa, const Decimal& kwota) {
  auto it = std::find_if(odliczenia_.begin(), odliczenia_.end(),
                         [&](const Odliczenie& o) { return o.nazwa == nazwa; });
  if (it == odliczenia_.end()) it = odliczenia_.insert(odliczenia_.end(), {nazwa, Decimal(), 0});
  it->kwota += kwota;
}

Decimal ObliczeniaRyczaltu::zaokraglona(const Decimal& kwota) const {
  return platform::Zaokraglij(platform::Zaokraglij(kwota, w_.zaokraglaj ? 0 : 2), 2);
}

Decimal ObliczeniaRyczaltu::okresu(const std::array<Decimal, 12>& miesiace, int i) const {
  const auto [pierwszy, ostatni] = okresy_.miesiace(i);
  Decimal suma;
  for (int m = pierwszy; m <= ostatni; ++m) suma += miesiace[static_cast<size_t>(m - 1)];
  return suma;
}

// Must run once: the carry writes into wejscie_, and the deductions and the total row are added
// to, so a second run would count them twice.
void ObliczeniaRyczaltu::oblicz() {
  const int N = n(), PP = P();
  // The partner's contributions by period; none after the current period nor for private rental.
  std::vector<Decimal> zdrW(static_cast<size_t>(PP) + 1), spW(zdrW), zdrO(zdrW), spO(zdrW);
  std::vector<Decimal> zdrodPodatku(zdrW), zdrodPrzychodu(zdrW);
  for (int i = 1; i <= PP; ++i) {
    const auto s = static_cast<size_t>(i);
    if (i < okresy_.maxUwzglednianyOkres(w_.miesiac) && !w_.najemPrywatny) {
      zdrW[s] = okresu(w_.zdrowotneWspolnika, i);
      spW[s] = okresu(w_.spoleczneWspolnika, i);
      zdrO[s] = okresu(w_.zdrowotneWspolpracujacych, i);
      spO[s] = okresu(w_.spoleczneWspolpracujacych, i);
    }
    (w_.rok >= 2022 ? zdrodPrzychodu : zdrodPodatku)[s] = zdrW[s] + zdrO[s];
  }
  const bool epMies = w_.rok < 2022 && w_.epMies;
  bool peme = w_.ulgaPeme, r4p = w_.ulgaR4p, pow = w_.ulgaPow;
  Decimal strata = w_.strata;
  if (w_.rok <= 2021) peme = r4p = pow = false;
  if (w_.najemPrywatny) {
    peme = r4p = pow = false;
    strata = Decimal();
  }

  Decimal pulaSpoleczna, pulaZdrowotna, limit, pulaZwiekszen, pulaZmniejszen;
  std::vector<std::vector<Decimal>> udzial(static_cast<size_t>(PP) + 1,
                                           std::vector<Decimal>(static_cast<size_t>(N) + 1));
  std::vector<std::vector<Decimal>> bazy(static_cast<size_t>(PP) + 1,
                                         std::vector<Decimal>(static_cast<size_t>(N) + 1));
  for (int i = 1; i <= PP; ++i) {
    const auto s = static_cast<size_t>(i);
    bool pulaUstawiona = false;
    if (!spW[s].isZero()) {
      odlicz("Ubezpieczenie społeczne", spW[s]);
      // With monthly settlement the partner's amount replaces the old pool and the cooperating
      // persons' amount is added to it; pulaUstawiona stops the second from replacing the first.
      // With 100 left over, 300 and 200 give 500, or 600 when the pool accumulates.
      pulaSpoleczna = epMies ? spW[s] : pulaSpoleczna + spW[s];
      pulaUstawiona = true;
    }
    if (!spO[s].isZero()) {
      odlicz("Ubezpieczenie społeczne osoby współpracującej", spO[s]);
      pulaSpoleczna = epMies && !pulaUstawiona ? spO[s] : pulaSpoleczna + spO[s];
    }
    if (!zdrodPrzychodu[s].isZero()) {
      if (!zdrW[s].isZero()) {
        odlicz("Ubezpieczenie zdrowotne", zdrW[s]);
        pulaZdrowotna += zdrW[s];
      }
      if (!zdrO[s].isZero()) {
        odlicz("Ubezpieczenie zdrowotne osoby współpracującej", zdrO[s]);
        pulaZdrowotna += zdrO[s];
      }
    }
    // Several reliefs still share one yearly limit; the first match just names the entry. They are
    // already off when epMies holds, so that test matters for the loss, which the next replacement
    // of the pool would drop.
    if (i == 1 && !epMies) {
      if (peme || r4p || pow) {
        limit += kLimitUlgi;
        if (peme) {
          odliczenia_.push_back({"Ulga dla pracujących seniorów", kLimitUlgi, 154});
        } else if (r4p) {
          odliczenia_.push_back({"Ulga dla rodzin 4+", kLimitUlgi, 153});
        } else {
          odliczenia_.push_back({"Ulga na powrót", kLimitUlgi, 152});
        }
      }
      if (!strata.isZero()) {
        pulaSpoleczna += strata;
        odliczenia_.push_back({"Strata z lat ubiegłych", strata, 0});
      }
    }
    // Revenue per rate; a negative part is carried into the next period unless EPNPP.
    Decimal dodatni, dodatniInny;
    std::vector<Para> robocze(static_cast<size_t>(N) + 1);
    for (int k = 1; k <= N; ++k) {
      // a and b are copies, so carrying a negative part forward leaves this period's own figures
      // negative. If a rate has -200 now and 1000 next, the next period works with 800.
      const auto [a, b] = wej(i, k);
      robocze[static_cast<size_t>(k)] = {a, b};
      if (a + b > 0) dodatni += a + b;
      const bool przenos = !w_.epnpp && i < PP;
      if (a > 0) {
        dodatniInny += a;
      } else if (przenos) {
        wej(i + 1, k).first += a;
      }
      if (b <= 0 && przenos) wej(i + 1, k).second += b;
      para_(i, k) = {a, b};
      R_(i, k) = a + b;
    }
    if (!dodatni.isZero()) {
      // Shares divide by the positive rates' revenue: 6000 and 4000 give 0.6 and 0.4. Without
      // positive revenue the row stays zero, which marks the period as having no split of its own.
      for (int k = 1; k <= N; ++k) udzial[s][static_cast<size_t>(k)] = R_(i, k) / dodatni;
    }
    // Health insurance (from 2022) is taken from revenue other than private rental only.
    const Decimal zdrowotne = std::max(std::min(pulaZdrowotna, dodatniInny), Decimal());
    for (int k = 1; k <= N; ++k) {
      auto& [a, b] = robocze[static_cast<size_t>(k)];
      if (dodatniInny > 0) a -= zdrowotne * a / dodatniInny;
      bazy[s][static_cast<size_t>(k)] = a + b;
    }
    pulaZdrowotna -= zdrowotne;
    pulaZwiekszen += R_(i, N + 4);
    pulaZmniejszen += R_(i, N + 5);
    Decimal spoleczne, zwolnione, zwiekszenia, zmniejszenia;
    // A period without revenue splits by the latest earlier period that had some.
    int p = i;
    const auto sumaUdzialow = [&](int okres) {
      Decimal suma;
      for (int k = 1; k <= N; ++k) suma += udzial[static_cast<size_t>(okres)][static_cast<size_t>(k)];
      return suma;
    };
    while (p > 1 && sumaUdzialow(p).isZero()) --p;
    // If no period back to the first had revenue, these shares are zero, the loops take nothing
    // and the pools wait for a later period.
    const auto& u = udzial[static_cast<size_t>(p)];
    auto baza = [&](int k) -> Decimal& { return bazy[s][static_cast<size_t>(k)]; };
    for (int k = 1; k <= N; ++k) {
      const Decimal& udzialK = u[static_cast<size_t>(k)];
      if (udzialK.isZero()) continue;
      // The order matters: the exemption is capped by the base after health insurance, then
      // increases are added, and decreases may use the enlarged base. A limit of 85528 at a share
      // of 0.6 offers 51316.80, but a base of 5460 takes just 5460.
      const Decimal zwolnienie = miedzy(limit * udzialK, baza(k));
      baza(k) -= zwolnienie;
      zwolnione += zwolnienie;
      const Decimal zwiekszenie = pulaZwiekszen * udzialK;
      baza(k) += zwiekszenie;
      const Decimal zmniejszenie = miedzy(pulaZmniejszen * udzialK, baza(k));
      baza(k) -= zmniejszenie;
      zmniejszenia += zmniejszenie;
      zwiekszenia += zwiekszenie;
    }
    for (int k = 1; k <= N; ++k) {
      if (baza(k).isZero()) continue;
      // What one rate cannot absorb is not offered to another in the same period: a pool of 500 at
      // shares 0.6 and 0.4 against bases of 200 and 400 takes 200 and 200, leaving 100 for later.
      const Decimal odliczenie = miedzy(pulaSpoleczna * u[static_cast<size_t>(k)], baza(k));
      baza(k) -= odliczenie;
      spoleczne += odliczenie;
    }
    // Pools shrink after the loops so that each rate splits the same amount; shrinking them inside
    // would turn 600 and 400 of a pool of 1000 into 600 and 160.
    pulaSpoleczna -= spoleczne;
    limit -= zwolnione;
    pulaZwiekszen -= zwiekszenia;
    pulaZmniejszen -= zmniejszenia;
    for (int k = 1; k <= N; ++k) {
      if (baza(k) >= 0) P_(i, 2 * N + 6) += baza(k);
      baza(k) = zaokraglona(baza(k));
      if (w_.epnpp && baza(k) < 0) baza(k) = Decimal();
      P_(i, 2 * k - 1) = baza(k);
    }
    P_(i, 2 * N + 4) = zdrowotne + spoleczne;
    P_(i, 2 * N + 7) = zwolnione;
    P_(i, 2 * N + 8) = zwiekszenia;
    P_(i, 2 * N + 9) = zmniejszenia;
  }

  Decimal pulaPodatkowa;
  for (int i = 1; i <= PP; ++i) {
    const auto s = static_cast<size_t>(i);
    for (int k = 1; k <= N; ++k) {
      Decimal& b = P_(i, 2 * k - 1);
      Decimal& t = P_(i, 2 * k);
      t = platform::Zaokraglij(b * w_.stawki[static_cast<size_t>(k - 1)] / 100, 2);
      if (b < 0) b = Decimal();
      if (t < 0) t = Decimal();
      P_(i, 2 * N + 1) += b;
      P_(i, 2 * N + 2) += t;
    }
    R_(i, N + 2) = spW[s] + spO[s];
    R_(i, N + 3) = zdrodPodatku[s] + zdrodPrzychodu[s];
    pulaPodatkowa = epMies ? zdrodPodatku[s] : pulaPodatkowa + zdrodPodatku[s];
    // With a pool of 700 and tax of 464.10, 464.10 is taken, nothing is left to pay and 235.90
    // stays in the pool; monthly settlement discards that rest at the next period.
    const Decimal odliczone = std::min(pulaPodatkowa, P_(i, 2 * N + 2));
    P_(i, 2 * N + 3) = zaokraglona(P_(i, 2 * N + 2) - odliczone);
    pulaPodatkowa -= odliczone;
    P_(i, 2 * N + 5) = odliczone;
  }
  // The passes above cover the whole year, so the periods after the current one are wiped here;
  // roczny_ is left whole.
  for (int i = c_ + 1; i <= PP; ++i) {
    std::fill(podstawy_[static_cast<size_t>(i - 1)].begin(), podstawy_[static_cast<size_t>(i - 1)].end(),
              Decimal());
    std::fill(przychody_[static_cast<size_t>(i - 1)].begin(), przychody_[static_cast<size_t>(i - 1)].end(),
              Decimal());
    std::fill(pary_[static_cast<size_t>(i - 1)].begin(), pary_[static_cast<size_t>(i - 1)].end(), Para());
  }
  if (odliczenia_.empty()) odliczenia_.push_back({"Brak odliczeń", Decimal(), 0});
  std::stable_sort(odliczenia_.begin(), odliczenia_.end(),
                   [](const Odliczenie& a, const Odliczenie& b) { return a.nazwa < b.nazwa; });
  // The revenue shown gives back what the carry took from the period after.
  if (!w_.epnpp) {
    // Runs backwards because each row must still hold its carried figure when it is passed on.
    // Revenue read as -200, -100 and 1000 stands here as -200, -300 and 700; going backwards
    // restores 1000 and then -100, while going forwards would end with 800.
    for (int i = PP - 1; i >= 1; --i) {
      for (int k = 1; k <= N; ++k) {
        if (R_(i, k) < 0) R_(i + 1, k) -= R_(i, k);
      }
    }
  }
  for (int i = 1; i <= PP; ++i) {
    R_(i, N + 1) = Decimal();
    for (int k = 1; k <= N; ++k) R_(i, N + 1) += R_(i, k);
    Decimal& przychod = P_(i, 2 * N + 6);
    // Undoes the steps made on the bases: 10000 less 900 health and 500 social insurance plus an
    // increase of 1000 leaves 9600, and 9600 + 1400 - 1000 is 10000 again.
    przychod += P_(i, 2 * N + 7) + P_(i, 2 * N + 4) + P_(i, 2 * N + 9) - P_(i, 2 * N + 8);
    if (przychod < 0) przychod = Decimal();
  }
  const int razem = PP + 1;
  for (int i = 1; i <= c_; ++i) {
    for (int c = 1; c <= 2 * N + 10; ++c) P_(razem, c) += P_(i, c);
    for (int c = 1; c <= N + 7; ++c) R_(razem, c) += R_(i, c);
    for (int k = 1; k <= N; ++k) {
      const Para& p = para_(i, k);
      // Where the carry applies, a negative part has already lowered a later period: -200 followed
      // by 800 totals 800, the net of -200 and 1000.
      if (p.first > 0) para_(razem, k).first += p.first;
      if (p.second > 0) para_(razem, k).second += p.second;
    }
  }
}

}  // namespace ksiegi
