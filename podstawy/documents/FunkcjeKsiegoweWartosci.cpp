// Book values of the current row: what a document brings into the tax book or the lump-sum records,
// by column or rate, with split columns, the cost percentage and the revenue of a whole year.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "ksiegi/ports/DochodRocznyObliczenia.h"
#include "ksiegi/ports/EwidencjaPrzychodow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/services/Dialogs.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/common/KolumnyWykonania.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"
#include "podstawy/documents/StawkiRyczaltu.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/Pole.h"

namespace podstawy {

namespace w = wiersz;
using platform::Decimal;

namespace {

// The columns a tax-book document's amount is split into.
namespace D = kolumny::DZIENNIK;
const platform::Column* const kKolumnyKsiazki[] = {&D::K_7,  &D::K_8,  &D::K_10, &D::K_11,
                                                   &D::K_13, &D::K_14, &D::K_16};

bool rozbityNaKolumny() {
  for (const platform::Column* k : kKolumnyKsiazki) {
    if (!w::kwota(*k).isZero()) return true;
  }
  return false;
}

bool kodWpisywany(int kod) {
  switch (kod) {
    case 7:
    case 8:
    case 10:
    case 11:
    case 13:
    case 14:
    case 16:
      return true;
    default:
      return false;
  }
}

// The amount of the book's column 7 to 16 through its handle: a lump-sum build asks them for every
// rate of every row, and a name made at each call costs more than the read.
Decimal kwotaKolumny(int numer) {
  static const platform::Column* const kKolumny[] = {&D::K_7,  &D::K_8,  &D::K_9,  &D::K_10, &D::K_11,
                                                     &D::K_12, &D::K_13, &D::K_14, &D::K_15, &D::K_16};
  static_assert(std::size(kKolumny) ==
                kolumnyWykonania::kOstatniaKolumnaKsiazki - kolumnyWykonania::kPierwszaKolumnaKsiazki + 1);
  return w::kwota(*kKolumny[numer - kolumnyWykonania::kPierwszaKolumnaKsiazki]);
}

// The name of the owners' share of such a column in a register's work table, which Podstawy reaches by
// name.
const std::string& kolumnaWspolnika(int numer) {
  static const auto kNazwy = [] {
    std::array<std::string, 10> nazwy;
    for (size_t i = 0; i < nazwy.size(); ++i)
      nazwy[i] = kolumnyWykonania::kolumnaKsiazki(kolumnyWykonania::kPierwszaKolumnaKsiazki + static_cast<int>(i),
                                                  kolumnyWykonania::kPrzyrostekWspolnika);
    return nazwy;
  }();
  return kNazwy.at(static_cast<size_t>(numer - kolumnyWykonania::kPierwszaKolumnaKsiazki));
}

// The same column through a handle of its own, bound once per layout as the dictionary's are.
const platform::Column& kolumnaWspolnikaH(int numer) {
  static const auto kKolumny = [] {
    std::vector<std::unique_ptr<platform::Column>> kolumny;
    for (int i = kolumnyWykonania::kPierwszaKolumnaKsiazki; i <= kolumnyWykonania::kOstatniaKolumnaKsiazki;
         ++i)
      kolumny.push_back(std::make_unique<platform::Column>(kolumnaWspolnika(i)));
    return kolumny;
  }();
  return *kKolumny.at(static_cast<size_t>(numer - kolumnyWykonania::kPierwszaKolumnaKsiazki));
}

bool jakakolwiekStawka(bool wspolnika) {
  for (int i = kolumnyWykonania::kPierwszaKolumnaKsiazki; i <= kolumnyWykonania::kOstatniaKolumnaKsiazki;
       ++i) {
    const Decimal kwota = wspolnika ? w::kwota(kolumnaWspolnikaH(i)) : kwotaKolumny(i);
    if (!kwota.isZero()) return true;
  }
  return false;
}

Decimal suma(std::initializer_list<int> kolumny) {
  Decimal s;
  for (int k : kolumny) s += kwotaKolumny(k);
  return s;
}

// The cost sum of the rate shortcut.
Decimal kosztyZKolumn(bool bezK16) {
  Decimal s = suma({10, 11, 12, 13, 14});
  if (!bezK16) s += w::kwota(kolumny::DZIENNIK::K_16);
  return s;
}

}  // namespace

Decimal FunkcjeKsiegowe::wartoscKsiegowaCalkowita(int kod, bool bezOdliczenia, bool niePodlega,
                                                  bool zwolnione, bool bezK16) {
  const bool zRyczaltu = ryczalt();
  // A document whose VAT was converted at a rate of its own: its amount columns are the book value.
  if (kod == 0 && w::ma(kolumny::DZIENNIK::KURSV) && w::kwota(kolumny::DZIENNIK::KURS) != Pole::KURSV()) {
    if (zRyczaltu) return suma({7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const int ksiega = w::liczba(kolumny::DZIENNIK::KSIEGA);
    return ksiega == 7 || ksiega == 8 ? suma({7, 8}) : kosztyZKolumn(bezK16);
  }
  if (kod != 0 && !zRyczaltu) {
    if (w::ma(kolumny::DZIENNIK::K_7) && kodWpisywany(kod) && rozbityNaKolumny()) {
      if (bezK16 && kod == 16) return {};
      return kwotaKolumny(kod);
    }
    if (w::ma(kolumny::DZIENNIK::KSIEGA) && w::liczba(kolumny::DZIENNIK::KSIEGA) != kod) return {};
  } else if (kod != 0) {
    const int p = STAWKARYCZALTUBAZADOCOMBO(kod);
    if (jakakolwiekStawka(false)) return kwotaKolumny(p + 6);
    if (w::ma(kolumnaWspolnikaH(7)) && jakakolwiekStawka(true)) return w::kwota(kolumnaWspolnikaH(p + 6));
    if (w::ma(kolumny::DZIENNIK::KSIEGA) && w::liczba(kolumny::DZIENNIK::KSIEGA) != kod) return {};
  }

  Decimal wartosc = w::kwota(kolumny::DZIENNIK::BRUTTO);
  if (w::liczba(kolumny::DZIENNIK::REJESTR) != 0) {
    const Decimal netto = StawkiVAT::FieldTotalNetto(bezOdliczenia, niePodlega, zwolnione);
    const Decimal vat = StawkiVAT::FieldTotalVat();
    if (!netto.isZero() || !vat.isZero()) wartosc = netto;
  }
  if (!zRyczaltu && w::ma(kolumny::DZIENNIK::K_7)) {
    if (rozbityNaKolumny()) {
      wartosc -= w::kwota(kolumny::DZIENNIK::K_16);  // column 16 is kept apart from the document's value
    } else if (bezK16 && w::liczba(kolumny::DZIENNIK::KSIEGA) == 16) {
      return {};
    }
  }
  return wartosc;
}

Decimal FunkcjeKsiegowe::wartoscKsiegowa(int kod, bool bezOdliczenia, bool niePodlega, bool zwolnione,
                                         bool bezK16) {
  Decimal wartosc = wartoscKsiegowaCalkowita(kod, bezOdliczenia, niePodlega, zwolnione, bezK16);
  const auto przychodWKsiazce = [&] {
    if (ryczalt()) return false;
    const int ksiega = w::liczba(kolumny::DZIENNIK::KSIEGA);
    return kod == 7 || kod == 8 || ksiega == 7 || ksiega == 8;
  };
  if (!przychodWKsiazce() && w::ma(kolumny::DZIENNIK::BEZKUP_P)) {
    const Decimal bezKosztu = w::kwota(kolumny::DZIENNIK::BEZKUP_P);
    if (!bezKosztu.isZero())
      wartosc = platform::Zaokraglij(wartosc * (Decimal(100) - bezKosztu) / Decimal(100), 2);
  }
  return wartosc;
}

Decimal FunkcjeKsiegowe::wartosciKsiegowe(std::span<const int> kody, std::span<Decimal> wartosci) {
  if (!ryczalt()) {
    for (size_t i = 0; i < kody.size(); ++i) wartosci[i] = wartoscKsiegowa(kody[i]);
    return wartoscKsiegowa();
  }
  // The lump-sum branches of wartoscKsiegowaCalkowita, each column read at most once and only where
  // those branches read it.
  std::array<std::optional<Decimal>, 10> kolumny;
  const auto kolumna = [&](int numer) -> const Decimal& {
    auto& k = kolumny.at(static_cast<size_t>(numer - kolumnyWykonania::kPierwszaKolumnaKsiazki));
    if (!k) k = kwotaKolumny(numer);
    return *k;
  };
  std::optional<bool> stawka;
  const auto jakasStawka = [&] {
    if (!stawka) {
      stawka = false;
      for (int i = kolumnyWykonania::kPierwszaKolumnaKsiazki;
           i <= kolumnyWykonania::kOstatniaKolumnaKsiazki && !*stawka; ++i)
        stawka = !kolumna(i).isZero();
    }
    return *stawka;
  };
  std::optional<bool> stawkaWspolnika;
  const auto jakasStawkaWspolnika = [&] {
    if (!stawkaWspolnika)
      stawkaWspolnika =
          w::ma(kolumnaWspolnikaH(kolumnyWykonania::kPierwszaKolumnaKsiazki)) && jakakolwiekStawka(true);
    return *stawkaWspolnika;
  };
  std::optional<std::optional<int>> ksiega;  // the row's code, once asked; none when the table has no KSIEGA
  std::optional<Decimal> dokumentu;
  const auto wartoscDokumentu = [&] {
    if (!dokumentu) {
      dokumentu = w::kwota(kolumny::DZIENNIK::BRUTTO);
      if (w::liczba(kolumny::DZIENNIK::REJESTR) != 0) {
        // The VAT total is asked only when the net total alone does not decide.
        const Decimal netto = StawkiVAT::FieldTotalNetto();
        if (!netto.isZero() || !StawkiVAT::FieldTotalVat().isZero()) dokumentu = netto;
      }
    }
    return *dokumentu;
  };
  const auto calkowita = [&](int kod) -> Decimal {
    if (kod == 0) {
      // KURS differs from Pole::KURSV() only when KURSV is set and differs from it.
      const Decimal kursV = w::ma(kolumny::DZIENNIK::KURSV) ? w::kwota(kolumny::DZIENNIK::KURSV) : Decimal();
      if (!kursV.isZero() && w::kwota(kolumny::DZIENNIK::KURS) != kursV) {
        Decimal s;
        for (int i = kolumnyWykonania::kPierwszaKolumnaKsiazki;
             i <= kolumnyWykonania::kOstatniaKolumnaKsiazki; ++i)
          s += kolumna(i);
        return s;
      }
      return wartoscDokumentu();
    }
    const int p = STAWKARYCZALTUBAZADOCOMBO(kod);
    if (jakasStawka()) return kolumna(p + 6);
    if (jakasStawkaWspolnika()) return w::kwota(kolumnaWspolnikaH(p + 6));
    if (!ksiega)
      ksiega = w::ma(kolumny::DZIENNIK::KSIEGA) ? std::optional<int>(w::liczba(kolumny::DZIENNIK::KSIEGA))
                                                : std::nullopt;
    if (*ksiega && **ksiega != kod) return {};
    return wartoscDokumentu();
  };
  // The cost percentage of wartoscKsiegowa: outside the tax book every value pays it.
  const Decimal bezKosztu =
      w::ma(kolumny::DZIENNIK::BEZKUP_P) ? w::kwota(kolumny::DZIENNIK::BEZKUP_P) : Decimal();
  const auto poKoszcie = [&](const Decimal& wartosc) {
    return bezKosztu.isZero() ? wartosc
                              : platform::Zaokraglij(wartosc * (Decimal(100) - bezKosztu) / Decimal(100), 2);
  };
  for (size_t i = 0; i < kody.size(); ++i) wartosci[i] = poKoszcie(calkowita(kody[i]));
  return poKoszcie(calkowita(0));
}

Decimal FunkcjeKsiegowe::WartoscKsiegowaKgw(int kol, std::string_view litera) {
  if (kol == 10) return wartoscKsiegowa(10) + wartoscKsiegowa(11) + wartoscKsiegowa(13) + wartoscKsiegowa(14);
  if (kol == 16) return wartoscKsiegowa(16, false, false, false, false);
  if (kol == 7 && !platform::AllTrim(litera).empty()) {
    if (litera == "a-d") {
      Decimal s;
      for (std::string_view l : {"a", "b", "c", "d"}) s += WartoscKsiegowaKgw(7, l);
      return s;
    }
    return KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(w::liczba(kolumny::DZIENNIK::KONTO), litera)
               ? wartoscKsiegowa(7)
               : Decimal();
  }
  return wartoscKsiegowa(kol);
}

std::optional<Decimal> FunkcjeKsiegowe::przychodRoku(int rok, bool zNajmemPrywatnym, bool sumaZwykla) {
  const std::string poczatek = "Nie można obliczyć kwoty przychodu za rok " + std::to_string(rok);
  const auto lata = DaneRoczne::dostepneLata();
  if (std::find(lata.begin(), lata.end(), rok) == lata.end()) {
    platform::Niepowodzenie(poczatek + ". Brak wprowadzonych danych.");
    return std::nullopt;
  }
  bool roczny;
  {
    platform::KontekstZbioru obszar;
    platform::KontekstZbioru q;
    q.zapytanie("FROM FIRMA WHERE ROK={1}", {rok});
    if (!q.otwarty()) {
      platform::Niepowodzenie(poczatek + ". Nie można odnaleźć roku.");
      return std::nullopt;
    }
    roczny = platform::FieldL(kolumny::FIRMA::RYCZALT);
  }
  if (roczny) {
    return ksiegi::ports::EwidencjaPrzychodow::przychodZaOkres(platform::PierwszyDzienRoku(rok),
                                                               platform::OstatniDzienRoku(rok), 0,
                                                               zNajmemPrywatnym, sumaZwykla, {});
  }
  namespace dochod = ksiegi::ports::DochodRocznyObliczenia;
  auto obliczenia = dochod::nowy(rok);
  dochod::przygotuj(*obliczenia);
  return dochod::nPrzychod(*obliczenia);
}

}  // namespace podstawy
