// The non-deductible VAT of a copied row: the document's non-deductible percent, its deduction cap and
// the company's deduction proportion, moved out of the rate slots and spread over the book columns.
#include <array>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/registers/EwidencjaKsiegowa.h"
#include "ksiegi/registers/OkresVatWiersza.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/POLEREJESTRU.h"

namespace ksiegi {

using platform::Decimal;
namespace k = kolumny::PKPIR;

namespace {

struct Slot {
  const platform::Column& netto;
  const platform::Column& vat;
};
const std::array<Slot, 8> kSloty{{{k::NETTO22, k::VAT22},
                                  {k::NETTO12, k::VAT12},
                                  {k::NETTO07, k::VAT07},
                                  {k::NETTO03, k::VAT03},
                                  {k::NETTO81, k::VAT81},
                                  {k::NETTO82, k::VAT82},
                                  {k::NETTO83, k::VAT83},
                                  {k::NETTO84, k::VAT84}}};
// The book columns K_7 to K_17, by number.
const std::array<const platform::Column*, 11> kKolumny{&k::K_7,  &k::K_8,  &k::K_9,  &k::K_10,
                                                       &k::K_11, &k::K_12, &k::K_13, &k::K_14,
                                                       &k::K_15, &k::K_16, &k::K_17};

Decimal R2(const Decimal& x) { return platform::Zaokraglij(x, 2); }
Decimal liczba(const platform::Column& c) {
  return platform::IsFieldVar(c) ? platform::FieldN(c) : Decimal();
}
void dodaj(const platform::Column& c, const Decimal& x) {
  if (platform::IsFieldVar(c)) platform::FieldPut(c, platform::FieldN(c) + x);
}
int rejestr() { return static_cast<int>(liczba(k::REJESTR).toLongLong()); }

// KatalogKorzenia points at another company's folder while its FIRMA is read.
class InnyKatalog {
 public:
  explicit InnyKatalog(const std::string& katalog) : zapamietany_(platform::host().KatalogKorzenia) {
    if (!katalog.empty()) platform::host().KatalogKorzenia = katalog;
  }
  ~InnyKatalog() { platform::host().KatalogKorzenia = zapamietany_; }
  InnyKatalog(const InnyKatalog&) = delete;
  InnyKatalog& operator=(const InnyKatalog&) = delete;

 private:
  std::string zapamietany_;
};

}  // namespace

std::optional<EwidencjaKsiegowa::Wspolczynniki> EwidencjaKsiegowa::wspolczynnikiRoku(int rok) {
  if (auto it = firma_.find(rok); it != firma_.end()) return it->second;
  std::optional<Wspolczynniki> wynik;
  {
    InnyKatalog katalog(katalogDanych);
    platform::KontekstZbioru firma;
    if (firma.zapytanie("FROM FIRMA WHERE ROK={1}", {rok})) {
      wynik = Wspolczynniki{platform::FieldN(kolumny::FIRMA::WSP_SPVAT),
                            platform::FieldN(kolumny::FIRMA::WSP_SPVATA)};
    }
  }
  firma_.emplace(rok, wynik);
  return wynik;
}

std::optional<Decimal> EwidencjaKsiegowa::wspSpVATRejestru(int r) const {
  if (platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiOpodatkowanymi(r)) return Decimal(100);
  if (wspSpVAT) return *wspSpVAT;
  if (platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiZwolnionymi(r)) return Decimal(0);
  if (platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(r)) return std::nullopt;
  return Decimal(100);
}

std::optional<Decimal> EwidencjaKsiegowa::wspSpVATARejestru(int r) const {
  if (platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiOpodatkowanymi(r)) return Decimal(100);
  const bool mieszane = platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(r);
  const bool zwolnione = platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiZwolnionymi(r);
  if (!mieszane && !zwolnione) return Decimal(100);
  if (wspSpVAT) return mieszane ? *wspSpVAT : Decimal(0);
  return std::nullopt;
}

Decimal EwidencjaKsiegowa::okreslWspSpVAT(int rokVat) {
  const int r = rejestr();
  if (const auto bezRoku = wspSpVATRejestru(r)) return *bezRoku;
  const int obszar = platform::Wybrany();
  const auto w = wspolczynnikiRoku(rokVat);
  platform::Wybierz(obszar);
  if (w) return w->spvat == 100 ? w->spvata : w->spvat;
  return 100;
}

Decimal EwidencjaKsiegowa::okreslWspSpVATA(int rokVat) {
  const int r = rejestr();
  if (const auto bezRoku = wspSpVATARejestru(r)) return *bezRoku;
  const bool mieszane = platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(r);
  const int obszar = platform::Wybrany();
  // The year's row, else the nearest year's: year - 1, year + 1, year - 2, ... up to ten years away.
  std::optional<Wspolczynniki> w = wspolczynnikiRoku(rokVat);
  for (int odleglosc = 1; !w && odleglosc <= 10; ++odleglosc) {
    w = wspolczynnikiRoku(rokVat - odleglosc);
    if (!w) w = wspolczynnikiRoku(rokVat + odleglosc);
  }
  platform::Wybierz(obszar);
  if (!w) return 100;
  if (mieszane) return w->spvata;
  return w->spvata == 100 ? Decimal(100) : Decimal(0);
}

bool EwidencjaKsiegowa::bezOdliczenWiersza() const {
  static const Decimal kCalosc(100);
  const std::optional<Decimal> P = wspSpVATRejestru(rejestr());
  return P && *P == kCalosc && liczba(k::BEZODL_P).isZero();
}

bool EwidencjaKsiegowa::obliczBezOdliczen() {
  // The row's VAT year is worked out only when its register leaves the proportion to the year.
  const int r = rejestr();
  std::optional<int> rok;
  const auto rokVat = [&rok] {
    if (!rok) rok = OkresVatWiersza().rokVat(std::nullopt, OkresVatWiersza::strona(std::nullopt));
    return *rok;
  };
  const std::optional<Decimal> P0 = wspSpVATRejestru(r);
  const Decimal P = P0 ? *P0 : okreslWspSpVAT(rokVat());
  const Decimal bezodlP = liczba(k::BEZODL_P);
  if (bezodlP.isZero() && P == 100) return false;

  const platform::Firma* firma = platform::host().oFirma.get();
  const std::optional<Decimal> A0 = wspSpVATARejestru(r);
  const Decimal A = A0 ? *A0 : okreslWspSpVATA(rokVat());
  const bool reczne = P != 100 && A == 100;
  const bool najpierwVat = firma && firma->BezOdliczenNajpierwVAT && rokVat() >= 2017 &&
                           liczba(k::MIES_VAT) >= firma->BezOdliczenNajpierwVATMiesiac;
  // {deductible, non-deductible} of a VAT amount at a non-deductible percent.
  auto podziel = [najpierwVat](const Decimal& V, const Decimal& p) -> std::pair<Decimal, Decimal> {
    if (najpierwVat) {
      const Decimal D = R2((Decimal(100) - p) * V / 100);
      return {D, V - D};
    }
    const Decimal N = R2(p * V / 100);
    return {V - N, N};
  };

  // The proportion's VAT of each slot, as the first pass records it in VAT_NIEODL.
  std::array<Decimal, kSloty.size()> proporcja{};
  if (P != 100) {
    Decimal nieodl;
    for (size_t i = 0; i < kSloty.size(); ++i) {
      const Decimal V = liczba(kSloty[i].vat);
      if (V.isZero()) continue;
      const Decimal R = V - podziel(V, bezodlP).second;
      proporcja[i] = R - R2(P * R / 100);
      nieodl += proporcja[i];
    }
    dodaj(k::VAT_NIEODL, nieodl);
  }

  Decimal p = bezodlP;
  const Decimal C = liczba(k::MAXODL);
  Decimal S;
  const bool ksiega = platform::IsFieldVar(k::K_7);
  for (size_t i = 0; i < kSloty.size(); ++i) {
    Decimal M = liczba(kSloty[i].netto);
    Decimal V = liczba(kSloty[i].vat);
    if (V.isZero()) continue;
    Decimal Vp, Mp;
    if (P != 100) {
      Vp = V - R2(P * V / 100);
      Mp = M - R2(P * M / 100);
      V = R2(P * V / 100);
      M = R2(P * M / 100);
    }
    auto [D, N] = podziel(V, p);
    if (C > 0 && D + S >= C) {
      D = std::max(C - S, Decimal(0));
      N = V - D;
      // A slot left without VAT by the proportion keeps the percent; the cap still holds the next slots.
      if (!V.isZero()) p = Decimal(100) * N / V;
    }
    Decimal Mn;
    if (firma && firma->NettoProcentOdliczeniaVAT) {
      Mn = R2(p * M / 100);
      M -= Mn;
    }
    V -= N;
    S += D;
    dodaj(k::BEZODL, Mn + Mp + Vp + N);
    dodaj(k::VAT_BEZODL, N + Vp);
    platform::FieldPut(kSloty[i].netto, M);
    platform::FieldPut(kSloty[i].vat, V);

    if (!ksiega) continue;
    const Decimal B = liczba(k::K_7) + liczba(k::K_8) + liczba(k::K_10) + liczba(k::K_11) + liczba(k::K_13) +
                      liczba(k::K_14);
    const bool maKwoty = !liczba(k::K_7).isZero() || !liczba(k::K_8).isZero() || !liczba(k::K_10).isZero() ||
                         !liczba(k::K_11).isZero() || !liczba(k::K_13).isZero() || !liczba(k::K_14).isZero();
    if (!maKwoty) continue;
    // Under manual posting the slot's own proportion VAT is posted by hand, not as a cost.
    const Decimal X = Vp + N - (reczne ? proporcja[i] : Decimal(0));
    Decimal Q = X;
    if (!B.isZero()) {
      for (const platform::Column* kolumna : kKolumny) {
        if (!platform::IsFieldVar(*kolumna)) continue;
        const Decimal K = platform::FieldN(*kolumna);
        if (K.isZero()) continue;
        const Decimal I = R2(X * K / B);
        Q = R2(Q - I);
        platform::FieldPut(*kolumna, K + I);
      }
    }
    // The remainder (all of it when the base is 0) goes to the document's own book column.
    const long long kod = liczba(k::KSIEGA).toLongLong();
    if (!Q.isZero() && kod >= 7 && kod <= 17) dodaj(*kKolumny[kod - 7], Q);
  }
  return true;
}

}  // namespace ksiegi
