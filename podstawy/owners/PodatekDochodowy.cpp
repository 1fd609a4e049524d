// The income-tax computations of a year's scale, reachable by name as PodatekDochodowy().
#include "podstawy/owners/PodatekDochodowy.h"

#include <algorithm>
#include <array>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"

namespace podstawy {

using platform::Decimal;
using platform::Value;
namespace R = kolumny::ROK;

namespace {

Decimal zaokraglij(const Decimal& kwota) { return platform::Zaokraglij(kwota, 2); }

// One year's row of ROK, read while its query was open.
struct Skala {
  int ilosc = 0;  // brackets less 3
  std::array<Decimal, 3> progi;
  std::array<Decimal, 4> stawki;
  std::array<bool, 4> odlicza{};  // PROG_RUPk 0
  Decimal kwotaWolna, kwotaZmniejszajaca;
};

std::optional<Skala> skalaRoku(int rok) {
  platform::KontekstZbioru t;
  if (!t.zapytanie("FROM ROK WHERE ROK_KS={1}", {Value(rok)})) return std::nullopt;
  Skala s;
  s.ilosc = static_cast<int>(platform::FieldN(R::ILOSC_PR).toLongLong());
  s.progi = {platform::FieldN(R::PROG_POD1), platform::FieldN(R::PROG_POD2), platform::FieldN(R::PROG_POD3)};
  s.stawki = {platform::FieldN(R::STAWKA1), platform::FieldN(R::STAWKA2), platform::FieldN(R::STAWKA3),
              platform::FieldN(R::STAWKA4)};
  s.odlicza = {platform::FieldN(R::PROG_RUP1).isZero(), platform::FieldN(R::PROG_RUP2).isZero(),
               platform::FieldN(R::PROG_RUP3).isZero(), platform::FieldN(R::PROG_RUP4).isZero()};
  s.kwotaWolna = platform::FieldN(R::ULGA_POD);
  s.kwotaZmniejszajaca = platform::FieldN(R::KW_ZM_POD);
  return s;
}

bool jednaZ(const Decimal& stawka, std::initializer_list<const char*> stawki) {
  return std::any_of(stawki.begin(), stawki.end(),
                     [&](const char* s) { return stawka == Decimal::parse(s); });
}

// The first rate the rate questions use in a month of 2019 or 2022.
Decimal pierwszaStawkaPrzedzialow(int rok, int miesiac, const Decimal& stawka) {
  if (rok == 2019 && jednaZ(stawka, {"18", "17.75", "17"})) return Decimal(miesiac >= 10 ? 17 : 18);
  if (rok == 2022 && jednaZ(stawka, {"17", "12"})) return Decimal(miesiac >= 7 ? 12 : 17);
  return stawka;
}

// The same for the tax itself: the 2019 yearly 17.75 % from September, 2022's 12 % from June.
Decimal pierwszaStawkaPodatku(int rok, int miesiac, const Decimal& stawka) {
  if (rok == 2019 && jednaZ(stawka, {"18", "17.75", "17"}))
    return miesiac >= 9 ? Decimal::parse("17.75") : Decimal(18);
  if (rok == 2022 && stawka == Decimal(17) && miesiac >= 6) return Decimal(12);
  return stawka;
}

struct Przedzial {
  std::optional<Decimal> gorna;  // none: the last bracket in use
  Decimal stawka;
  bool odlicza;
};

std::vector<Przedzial> przedzialy(const Skala& s, int rok, int miesiac) {
  const int ile = std::clamp(s.ilosc + 3, 1, 4);
  std::vector<Przedzial> wynik;
  for (int i = 0; i < ile; ++i) {
    Przedzial p{std::nullopt, s.stawki[i], s.odlicza[i]};
    if (i < ile - 1) p.gorna = s.progi[i];
    wynik.push_back(p);
  }
  wynik[0].stawka = pierwszaStawkaPrzedzialow(rok, miesiac, wynik[0].stawka);
  return wynik;
}

// A rate of the year before as the year asked for reads it.
Decimal stawkaPoprzedniegoRoku(int rok, const Decimal& stawka) {
  if (rok == 2020 && stawka == Decimal(18)) return Decimal(17);
  if (rok == 2022 && stawka == Decimal(17)) return Decimal(12);
  return stawka;
}

Value para(const Decimal& stawka, bool odlicza) {
  return Value(platform::Array{Value(stawka), Value(odlicza)});
}

}  // namespace

Decimal PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(std::optional<int> rok, const Decimal& kwotaWolna,
                                                          const Decimal& stawka) {
  const int r = rok.value_or(platform::host().RokKsiegowy);
  if (r == 2020 || r == 2021) return Decimal::parse("525.12");
  Decimal kwota = kwotaWolna;
  if (r < 2020 && kwota == Decimal(3091)) kwota = Decimal(3089);
  return zaokraglij(kwota * stawka / Decimal(100));
}

Decimal PodatekDochodowy::obliczPodatek(const Decimal& dochod, std::optional<int> rok,
                                        std::optional<int> miesiac, std::optional<bool> odliczac) {
  const int r = rok.value_or(platform::host().RokKsiegowy);
  const int m = miesiac.value_or(platform::host().MiesiacKsiegowy);
  const auto s = skalaRoku(r);
  if (!s) return Decimal(0);
  const Decimal sto(100);
  const auto& [p1, p2, p3] = s->progi;
  const Decimal r1 = pierwszaStawkaPodatku(r, m, s->stawki[0]);
  const Decimal& r2 = s->stawki[1];
  const Decimal& r3 = s->stawki[2];
  const Decimal& r4 = s->stawki[3];
  Decimal k;
  if (odliczac.value_or(true)) {
    if (r != 2019 && r != 2022 && !s->kwotaZmniejszajaca.isZero())
      k = s->kwotaZmniejszajaca;
    else
      k = obliczKwoteZmniejszajacaPodatek(r, s->kwotaWolna, r1);
  }
  Decimal podatek;
  if (s->ilosc == -2 || dochod < p1) {
    if (!s->odlicza[0]) k = Decimal(0);
    podatek = zaokraglij(dochod * r1 / sto - k);
  } else if (s->ilosc == -1 || dochod < p2) {
    if (!s->odlicza[1]) k = Decimal(0);
    podatek = zaokraglij((dochod - p1) * r2 / sto + zaokraglij(p1 * r1 / sto - k));
  } else if (s->ilosc == 0 || dochod < p3) {
    if (!s->odlicza[2]) k = Decimal(0);
    podatek = zaokraglij((dochod - p2) * r3 / sto +
                         zaokraglij((p2 - p1) * r2 / sto + zaokraglij(p1 * r1 / sto - k)));
  } else {
    // The fourth bracket took no tax-reducing amount from 2017 on.
    if (!s->odlicza[3] || r >= 2017) k = Decimal(0);
    podatek = zaokraglij(
        (dochod - p3) * r4 / sto +
        zaokraglij((p3 - p2) * r3 / sto + zaokraglij((p2 - p1) * r2 / sto + zaokraglij(p1 * r1 / sto - k))));
  }
  return podatek < Decimal(0) ? Decimal(0) : podatek;
}

Decimal PodatekDochodowy::obliczPodatekLiniowy(const Decimal& dochod) {
  const Decimal podatek = zaokraglij(dochod * Decimal::parse("0.19"));
  return podatek < Decimal(0) ? Decimal(0) : podatek;
}

platform::Array PodatekDochodowy::stawkaPodatku(const Decimal& dochod, std::optional<int> rok,
                                                std::optional<int> miesiac) {
  const int r = rok.value_or(platform::host().RokKsiegowy);
  const int m = miesiac.value_or(platform::host().MiesiacKsiegowy);
  if (const auto s = skalaRoku(r)) {
    for (const Przedzial& p : przedzialy(*s, r, m))
      if (!p.gorna || *p.gorna > dochod) return para(p.stawka, p.odlicza).asArray();
  }
  if (m == 12) return para(Decimal(0), true).asArray();
  platform::Array wynik = stawkaPodatku(dochod, r - 1, 12);
  wynik[0] = Value(stawkaPoprzedniegoRoku(r, wynik[0].toNumber()));
  return wynik;
}

platform::Array PodatekDochodowy::stawkiPodatku(const Decimal& od, const Decimal& doKwoty,
                                                std::optional<int> rok, std::optional<int> miesiac) {
  const int r = rok.value_or(platform::host().RokKsiegowy);
  const int m = miesiac.value_or(platform::host().MiesiacKsiegowy);
  platform::Array kawalki;
  auto kawalek = [](const Decimal& a, const Decimal& b, const Decimal& stawka, bool odlicza) {
    return Value(platform::Array{Value(a), Value(b), Value(stawka), Value(odlicza)});
  };
  if (const auto s = skalaRoku(r)) {
    Decimal poczatek = od;
    for (const Przedzial& p : przedzialy(*s, r, m)) {
      if (p.gorna && !(poczatek < *p.gorna)) continue;
      const Decimal koniec = std::min(p.gorna.value_or(doKwoty), doKwoty);
      kawalki.push_back(kawalek(poczatek, koniec, p.stawka, p.odlicza));
      if (!(koniec < doKwoty)) break;
      poczatek = koniec;
    }
    return kawalki;
  }
  if (m == 12) return {kawalek(od, doKwoty, Decimal(0), true)};
  kawalki = stawkiPodatku(od, doKwoty, r - 1, 12);
  for (Value& k : kawalki) k.asArray()[2] = Value(stawkaPoprzedniegoRoku(r, k.asArray()[2].toNumber()));
  return kawalki;
}

Decimal PodatekDochodowy::ulgaPodatkowa(std::optional<int> rok, std::optional<int> miesiac) {
  const int r = rok.value_or(platform::host().RokKsiegowy);
  const int m = miesiac.value_or(platform::host().MiesiacKsiegowy);
  if (const auto s = skalaRoku(r))
    return obliczUlgePodatkowa(r, m, s->kwotaZmniejszajaca, s->stawki[0], s->kwotaWolna);
  for (const auto& wiersz : platform::XdlData("ROK")) {
    const bool tegoRoku = std::any_of(wiersz.begin(), wiersz.end(), [&](const auto& pole) {
      return pole.first == "ROK_KS" && pole.second.isNumber() && pole.second.asNumber() == Decimal(r);
    });
    if (!tegoRoku) continue;
    Decimal kwotaWolna, kwotaZmniejszajaca, stawka;
    for (const auto& [nazwa, wartosc] : wiersz) {
      const std::string n = platform::Upper(nazwa);
      if (n == "ULGA_POD") kwotaWolna = wartosc.toNumber();
      if (n == "KW_ZM_POD") kwotaZmniejszajaca = wartosc.toNumber();
      if (n == "STAWKA1") stawka = wartosc.toNumber();
    }
    return obliczUlgePodatkowa(r, m, kwotaZmniejszajaca, stawka, kwotaWolna);
  }
  return m == 12 ? Decimal(0) : ulgaPodatkowa(r - 1, 12);
}

Decimal PodatekDochodowy::obliczUlgePodatkowa(int rok, int miesiac, Decimal kwotaZmniejszajaca,
                                              Decimal stawka, const Decimal& kwotaWolna) {
  if (kwotaZmniejszajaca.isZero() || rok == 2019 || rok == 2022) {
    if (rok == 2019 && stawka == Decimal(18) && miesiac >= 10) stawka = Decimal(17);
    if (rok == 2022 && stawka == Decimal(17) && miesiac >= 7) stawka = Decimal(12);
    kwotaZmniejszajaca = obliczKwoteZmniejszajacaPodatek(rok, kwotaWolna, stawka);
  }
  Decimal miesieczna = zaokraglij(kwotaZmniejszajaca / Decimal(12));
  if (miesieczna * Decimal(12) > kwotaZmniejszajaca) miesieczna = miesieczna - Decimal::parse("0.01");
  return miesieczna;
}

Decimal PodatekDochodowy::ulgaDlaKlasySredniej(const Decimal& kwota) {
  if (kwota >= Decimal(68412) && kwota <= Decimal(102588))
    return zaokraglij((kwota * Decimal::parse("6.68") / Decimal(100) - Decimal(4566)) /
                      Decimal::parse("0.17"));
  if (kwota > Decimal(102588) && kwota <= Decimal(133692))
    return zaokraglij((kwota * Decimal::parse("-7.35") / Decimal(100) + Decimal(9829)) /
                      Decimal::parse("0.17"));
  return Decimal(0);
}

Decimal PodatekDochodowy::ulgaDlaKlasySredniejZaliczkaMiesieczna(const Decimal& kwota) {
  if (kwota >= Decimal(5701) && kwota <= Decimal(8549))
    return zaokraglij((kwota * Decimal::parse("6.68") / Decimal(100) - Decimal::parse("380.5")) /
                      Decimal::parse("0.17"));
  if (kwota > Decimal(8549) && kwota <= Decimal(11141))
    return zaokraglij((kwota * Decimal::parse("-7.35") / Decimal(100) + Decimal::parse("819.08")) /
                      Decimal::parse("0.17"));
  return Decimal(0);
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PodatekDochodowy")
        .classMethod("obliczPodatek", &PodatekDochodowy::obliczPodatek)
        .classMethod("obliczPodatekLiniowy", &PodatekDochodowy::obliczPodatekLiniowy)
        .classMethod("stawkaPodatku", &PodatekDochodowy::stawkaPodatku)
        .classMethod("stawkiPodatku", &PodatekDochodowy::stawkiPodatku)
        .classMethod("ulgaPodatkowa", &PodatekDochodowy::ulgaPodatkowa)
        .classMethod("ulgaDlaKlasySredniej", &PodatekDochodowy::ulgaDlaKlasySredniej)
        .classMethod("ulgaDlaKlasySredniejZaliczkaMiesieczna",
                     &PodatekDochodowy::ulgaDlaKlasySredniejZaliczkaMiesieczna)
        .classMethod("obliczKwoteZmniejszajacaPodatek", &PodatekDochodowy::obliczKwoteZmniejszajacaPodatek)};

}  // namespace

}  // namespace podstawy
