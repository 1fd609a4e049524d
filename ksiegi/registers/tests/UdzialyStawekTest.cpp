// The rate shares of the cash methods' payments: every rate's share as the whole computation gives it,
// each payment going on from the one before and the rounding carried from rate to rate, for rows of
// random amounts in which most rates are empty, whether the shares are worked out at once or payment by
// payment, as a build does.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/registers/ZaplatyOkresu.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "platform/data/DataLayer.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;

Decimal R2(const Decimal& x) { return platform::Zaokraglij(x, 2); }
Decimal R4(const Decimal& x) { return platform::Zaokraglij(x, 4); }

struct Stawka {
  int kod;
  const char* netto;
  const char* vat;  // nullptr: the rate has no VAT column
  Decimal ulamek;   // its VAT fraction in 2024; 0 for a code 2024 does not have
};

// The slot columns of every code; 81 to 84 are not rates of 2024, so their amounts must not count.
const std::vector<Stawka>& stawki() {
  static const std::vector<Stawka> s{{22, "NETTO22", "VAT22", Decimal::parse("0.23")},
                                     {7, "NETTO07", "VAT07", Decimal::parse("0.08")},
                                     {12, "NETTO12", "VAT12", Decimal::parse("0.04")},
                                     {3, "NETTO03", "VAT03", Decimal::parse("0.05")},
                                     {0, "NETTO0", nullptr, Decimal()},
                                     {-1, "NETTOZWOL", nullptr, Decimal()},
                                     {-2, "NETTO_NP", nullptr, Decimal()},
                                     {81, "NETTO81", "VAT81", Decimal()},
                                     {82, "NETTO82", "VAT82", Decimal()},
                                     {83, "NETTO83", "VAT83", Decimal()},
                                     {84, "NETTO84", "VAT84", Decimal()},
                                     {-3, "BEZODL", nullptr, Decimal()}};
  return s;
}

struct Wiersz {
  std::map<std::string, Decimal> kolumny;
  Decimal brutto;
};

// Every rate's share of each payment, every rate computed in full.
std::vector<ZaplatyOkresu::Udzialy> wzor(const Wiersz& w, const ZaplatyOkresu::Zaplaty& zaplaty, bool bezNP) {
  Decimal G = w.brutto;
  if (bezNP) G -= w.kolumny.at("NETTO_NP");
  std::vector<ZaplatyOkresu::Udzialy> wynik;
  for (size_t j = 0; j < zaplaty.size(); ++j) {
    ZaplatyOkresu::Udzialy biezacy;
    Decimal C;
    for (const Stawka& s : stawki()) {
      if (bezNP && s.kod == -2) continue;
      const bool jest = s.kod < 80;
      const Decimal N = jest ? w.kolumny.at(s.netto) : Decimal();
      const Decimal V = jest && s.vat ? w.kolumny.at(s.vat) : Decimal();
      std::pair<Decimal, Decimal> Q;
      if (j > 0) Q = wynik[j - 1].at(s.kod);
      const Decimal czesc = G.isZero() ? Decimal() : (zaplaty[j].second * (N + V)) / G;
      const Decimal X = (Q.first + Q.second) + czesc - C;
      const Decimal S = R2(X);
      C = R4(S) - R4(X);
      // A rate holding only VAT or only net gives its share wholly to that amount.
      const Decimal sNetto = N.isZero() == V.isZero() ? R2(S / (Decimal(1) + s.ulamek))
                             : V.isZero()             ? S
                                                      : Decimal();
      biezacy[s.kod] = {sNetto - Q.first, (S - sNetto) - Q.second};
    }
    wynik.push_back(std::move(biezacy));
  }
  return wynik;
}

class UdzialyStawekTest : public FirmaRejestrow {
 protected:
  // The row written into the appended journal row, current in the selected area.
  static void wpisz(const Wiersz& w) {
    for (const auto& [kolumna, kwota] : w.kolumny) platform::FieldPut(kolumna, kwota);
    platform::FieldPut("BRUTTO", w.brutto);
  }

  // The shares as the builders get them, at once and payment by payment on one memory, against the
  // whole computation; a rate missing from the shares takes {0, 0}.
  static void sprawdz(const Wiersz& w, const ZaplatyOkresu::Zaplaty& zaplaty, bool bezNP,
                      ZaplatyOkresu::PamiecUdzialow& pamiec, const std::string& opis) {
    wpisz(w);
    std::vector<int> kody;
    for (const Stawka& s : stawki()) kody.push_back(s.kod);
    const Date data = Date::fromYmd(2024, 3, 15);
    const std::vector<ZaplatyOkresu::Udzialy> oczekiwane = wzor(w, zaplaty, bezNP);
    auto porownaj = [&](const std::vector<ZaplatyOkresu::Udzialy>& u, size_t ile, const std::string& jak) {
      ASSERT_EQ(u.size(), ile) << opis << jak;
      for (size_t j = 0; j < ile; ++j) {
        for (const auto& [kod, udzial] : oczekiwane[j]) {
          const auto it = u[j].find(kod);
          const std::pair<Decimal, Decimal> jest =
              it == u[j].end() ? std::pair<Decimal, Decimal>{} : it->second;
          EXPECT_EQ(jest, udzial) << opis << jak << ", payment " << j << ", rate " << kod;
        }
        for (const auto& [kod, udzial] : u[j])
          EXPECT_TRUE(oczekiwane[j].count(kod)) << opis << jak << ", rate " << kod;
      }
    };
    porownaj(ZaplatyOkresu::udzialyStawek(kody, zaplaty, zaplaty.size(), data, bezNP), zaplaty.size(),
             " at once");
    for (size_t ile = 1; ile <= zaplaty.size(); ++ile) {
      const ZaplatyOkresu::Zaplaty pierwsze(zaplaty.begin(),
                                            zaplaty.begin() + static_cast<std::ptrdiff_t>(ile));
      porownaj(ZaplatyOkresu::udzialyStawek(kody, pierwsze, data, bezNP, pamiec), ile,
               " by payment " + std::to_string(ile));
    }
  }

  static Wiersz pusty() {
    Wiersz w;
    for (const Stawka& s : stawki()) {
      w.kolumny[s.netto] = Decimal();
      if (s.vat) w.kolumny[s.vat] = Decimal();
    }
    return w;
  }
};

// A payment of a grosz split half and half: the 23 % rate rounds its half up, and the rounding it
// hands on reaches half a grosz, which the empty rates between it and the 0 % rate pass on in turn.
TEST_P(UdzialyStawekTest, RoundingOfHalfAGroszPassesThroughTheEmptyRates) {
  platform::KontekstZbioru dziennik;
  ASSERT_TRUE(dziennik.otworz("DZIENNIK"));
  platform::testing::Dopisz({});
  ASSERT_TRUE(platform::RecLock());
  Wiersz w = pusty();
  w.kolumny["NETTO22"] = Decimal::parse("0.81");
  w.kolumny["VAT22"] = Decimal::parse("0.19");
  w.kolumny["NETTO0"] = Decimal::parse("1.00");
  w.brutto = Decimal::parse("2.00");
  ZaplatyOkresu::PamiecUdzialow pamiec;
  sprawdz(w,
          {{Date::fromYmd(2024, 3, 1), Decimal::parse("0.01")},
           {Date::fromYmd(2024, 3, 2), Decimal::parse("0.01")}},
          false, pamiec, "half a grosz");
}

TEST_P(UdzialyStawekTest, EveryRatesShareIsThatOfTheWholeComputation) {
  platform::KontekstZbioru dziennik;
  ASSERT_TRUE(dziennik.otworz("DZIENNIK"));
  platform::testing::Dopisz({});
  ASSERT_TRUE(platform::RecLock());
  std::mt19937 los(20241213);
  auto kwota = [&](int najwiecej) {
    const long long grosze = std::uniform_int_distribution<long long>(0, najwiecej)(los);
    return Decimal::fromUnits(los() % 8 == 0 ? -grosze : grosze, 2);
  };
  ZaplatyOkresu::PamiecUdzialow pamiec;
  for (int przypadek = 0; przypadek < 150; ++przypadek) {
    Wiersz w = pusty();
    Decimal suma;
    for (auto& [kolumna, wartosc] : w.kolumny) {
      // Most rates of a row are empty; the codes 2024 lacks may still hold amounts.
      if (los() % 4 != 0) continue;
      wartosc = kwota(los() % 2 == 0 ? 99 : 999999);
      suma += wartosc;
    }
    // The gross amount is mostly the rates' total; sometimes it is not, or 0.
    w.brutto = los() % 5 == 0 ? kwota(999999) : los() % 7 == 0 ? Decimal() : suma;
    ZaplatyOkresu::Zaplaty zaplaty;
    const int ile = 1 + static_cast<int>(los() % 4);
    for (int p = 0; p < ile; ++p)
      zaplaty.emplace_back(Date::fromYmd(2024, 3, 1 + p), kwota(los() % 2 == 0 ? 9 : 99999));
    sprawdz(w, zaplaty, los() % 3 == 0, pamiec, "case " + std::to_string(przypadek));
    if (HasFailure()) return;
  }
}

KSIEGI_BOTH_BACKENDS(UdzialyStawekTest);

}  // namespace
}  // namespace ksiegi::testy
