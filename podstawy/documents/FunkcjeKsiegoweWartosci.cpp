// Book values of the current row: what a document brings into the tax book or the lump-sum records,
// by column or rate, with split columns, the cost percentage and the revenue of a whole year.
#include <algorithm>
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

// The columns a tax-book document's amount is split into; 12 only layout 1 offers, and elsewhere it
// stays empty.
namespace D = kolumny::DZIENNIK;
const platform::Column* const kKolumnyKsiazki[] = {&D::K_7,  &D::K_8,  &D::K_10, &D::K_11,
                                                   &D::K_12, &D::K_13, &D::K_14, &D::K_16};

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
    case 12:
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

// The owners' share of such a column in a register's work table, which Podstawy reaches by name: a
// handle of its own, bound once per layout as the dictionary's are.
const platform::Column& kolumnaWspolnika(int numer) {
  constexpr size_t kIle =
      kolumnyWykonania::kOstatniaKolumnaKsiazki - kolumnyWykonania::kPierwszaKolumnaKsiazki + 1;
  // A handle keeps a view of its name: the names live as long as the handles.
  static const auto kNazwy = [] {
    std::array<std::string, kIle> nazwy;
    for (size_t i = 0; i < kIle; ++i)
      nazwy[i] =
          kolumnyWykonania::kolumnaKsiazki(kolumnyWykonania::kPierwszaKolumnaKsiazki + static_cast<int>(i),
                                           kolumnyWykonania::kPrzyrostekWspolnika);
    return nazwy;
  }();
  static const auto kKolumny = [] {
    std::vector<std::unique_ptr<platform::Column>> kolumny;
    kolumny.reserve(kNazwy.size());
    for (const std::string& nazwa : kNazwy) kolumny.push_back(std::make_unique<platform::Column>(nazwa));
    return kolumny;
  }();
  return *kKolumny.at(static_cast<size_t>(numer - kolumnyWykonania::kPierwszaKolumnaKsiazki));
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

// A lump-sum row's book values: each column read at most once, and only where a rule needs it, however
// many rates are asked (a lump-sum register asks every row at every rate).
class WartosciRyczaltu {
 public:
  WartosciRyczaltu(bool bezOdliczenia = false, bool niePodlega = false, bool zwolnione = false)
      : bezOdliczenia_(bezOdliczenia),
        niePodlega_(niePodlega),
        zwolnione_(zwolnione),
        odczytane_(wlasne_.emplace()) {}
  // The amounts read go straight into `odczytane`, which starts empty.
  explicit WartosciRyczaltu(FunkcjeKsiegowe::KwotyWiersza& odczytane)
      : bezOdliczenia_(false), niePodlega_(false), zwolnione_(false), odczytane_(odczytane) {}
  WartosciRyczaltu(const WartosciRyczaltu&) = delete;
  WartosciRyczaltu& operator=(const WartosciRyczaltu&) = delete;

  // wartoscKsiegowaCalkowita of the row at code kod (0: the whole document).
  Decimal calkowita(int kod) {
    if (kod == 0) {
      // A document whose VAT was converted at a rate of its own (KURSV set and unlike KURS): its
      // amount columns are the book value.
      const Decimal kursV = w::ma(kolumny::DZIENNIK::KURSV) ? w::kwota(kolumny::DZIENNIK::KURSV) : Decimal();
      if (!kursV.isZero() && w::kwota(kolumny::DZIENNIK::KURS) != kursV) {
        Decimal s;
        for (int i = kolumnyWykonania::kPierwszaKolumnaKsiazki;
             i <= kolumnyWykonania::kOstatniaKolumnaKsiazki; ++i)
          s += kolumna(i);
        return s;
      }
      return dokumentu();
    }
    const int p = STAWKARYCZALTUBAZADOCOMBO(kod);
    if (stawka()) return kolumna(p + 6);
    if (stawkaWspolnika()) return w::kwota(kolumnaWspolnika(p + 6));
    if (!ksiega_)
      ksiega_ = w::ma(kolumny::DZIENNIK::KSIEGA) ? std::optional<int>(w::liczba(kolumny::DZIENNIK::KSIEGA))
                                                 : std::nullopt;
    if (*ksiega_ && **ksiega_ != kod) return {};
    return dokumentu();
  }

  // calkowita of each code into wartosci, after the cost percentage: where the row's book columns carry
  // its amounts, each code's own column, without asking the codes one by one.
  void stawki(std::span<const int> kody, std::span<Decimal> wartosci) {
    if (!stawka()) {
      for (size_t i = 0; i < kody.size(); ++i) wartosci[i] = poKoszcie(calkowita(kody[i]));
      return;
    }
    for (size_t i = 0; i < kody.size(); ++i)
      wartosci[i] = poKoszcie(kolumna(STAWKARYCZALTUBAZADOCOMBO(kody[i]) + 6));
  }

  // The cost percentage of wartoscKsiegowa: outside the tax book every value pays it.
  Decimal poKoszcie(const Decimal& wartosc) {
    if (!bezKosztu_)
      bezKosztu_ = w::ma(kolumny::DZIENNIK::BEZKUP_P) ? w::kwota(kolumny::DZIENNIK::BEZKUP_P) : Decimal();
    return bezKosztu_->isZero()
               ? wartosc
               : platform::Zaokraglij(wartosc * (Decimal(100) - *bezKosztu_) / Decimal(100), 2);
  }

 private:
  const Decimal& kolumna(int numer) {
    auto& k = odczytane_.kolumny.at(static_cast<size_t>(numer - kolumnyWykonania::kPierwszaKolumnaKsiazki));
    if (!k) k = kwotaKolumny(numer);
    return *k;
  }
  bool stawka() {
    if (!stawka_) {
      stawka_ = false;
      for (int i = kolumnyWykonania::kPierwszaKolumnaKsiazki;
           i <= kolumnyWykonania::kOstatniaKolumnaKsiazki && !*stawka_; ++i)
        stawka_ = !kolumna(i).isZero();
    }
    return *stawka_;
  }
  // Whether the row carries the owners' shares and one of them is not zero.
  bool stawkaWspolnika() {
    if (!stawkaWspolnika_) {
      stawkaWspolnika_ = false;
      if (w::ma(kolumnaWspolnika(kolumnyWykonania::kPierwszaKolumnaKsiazki)))
        for (int i = kolumnyWykonania::kPierwszaKolumnaKsiazki;
             i <= kolumnyWykonania::kOstatniaKolumnaKsiazki && !*stawkaWspolnika_; ++i)
          stawkaWspolnika_ = !w::kwota(kolumnaWspolnika(i)).isZero();
    }
    return *stawkaWspolnika_;
  }
  const Decimal& dokumentu() {
    if (!dokumentu_) {
      odczytane_.brutto = w::kwota(kolumny::DZIENNIK::BRUTTO);
      dokumentu_ = *odczytane_.brutto;
      if (w::liczba(kolumny::DZIENNIK::REJESTR) != 0) {
        // The VAT total is asked only when the net total alone does not decide.
        const Decimal netto = StawkiVAT::FieldTotalNetto(bezOdliczenia_, niePodlega_, zwolnione_);
        if (!netto.isZero() || !StawkiVAT::FieldTotalVat().isZero()) dokumentu_ = netto;
      }
    }
    return *dokumentu_;
  }

  bool bezOdliczenia_, niePodlega_, zwolnione_;
  std::optional<FunkcjeKsiegowe::KwotyWiersza> wlasne_;  // where the amounts read go without a caller's
  FunkcjeKsiegowe::KwotyWiersza& odczytane_;
  std::optional<bool> stawka_, stawkaWspolnika_;
  std::optional<std::optional<int>> ksiega_;  // the row's code, once asked; none when the table has no KSIEGA
  std::optional<Decimal> dokumentu_, bezKosztu_;
};

}  // namespace

Decimal FunkcjeKsiegowe::wartoscKsiegowaCalkowita(int kod, bool bezOdliczenia, bool niePodlega,
                                                  bool zwolnione, bool bezK16) {
  if (ryczalt()) return WartosciRyczaltu(bezOdliczenia, niePodlega, zwolnione).calkowita(kod);
  // A document whose VAT was converted at a rate of its own: its amount columns are the book value.
  if (kod == 0 && w::ma(kolumny::DZIENNIK::KURSV) && w::kwota(kolumny::DZIENNIK::KURS) != Pole::KURSV()) {
    const int ksiega = w::liczba(kolumny::DZIENNIK::KSIEGA);
    return ksiega == 7 || ksiega == 8 ? suma({7, 8}) : kosztyZKolumn(bezK16);
  }
  if (kod != 0) {
    if (w::ma(kolumny::DZIENNIK::K_7) && kodWpisywany(kod) && rozbityNaKolumny()) {
      if (bezK16 && kod == 16) return {};
      return kwotaKolumny(kod);
    }
    if (w::ma(kolumny::DZIENNIK::KSIEGA) && w::liczba(kolumny::DZIENNIK::KSIEGA) != kod) return {};
  }

  Decimal wartosc = w::kwota(kolumny::DZIENNIK::BRUTTO);
  if (w::liczba(kolumny::DZIENNIK::REJESTR) != 0) {
    const Decimal netto = StawkiVAT::FieldTotalNetto(bezOdliczenia, niePodlega, zwolnione);
    const Decimal vat = StawkiVAT::FieldTotalVat();
    if (!netto.isZero() || !vat.isZero()) wartosc = netto;
  }
  if (w::ma(kolumny::DZIENNIK::K_7)) {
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

Decimal FunkcjeKsiegowe::wartosciKsiegowe(std::span<const int> kody, std::span<Decimal> wartosci,
                                          KwotyWiersza* odczytane) {
  if (!ryczalt()) {
    for (size_t i = 0; i < kody.size(); ++i) wartosci[i] = wartoscKsiegowa(kody[i]);
    if (odczytane) *odczytane = {};
    return wartoscKsiegowa();
  }
  std::optional<KwotyWiersza> bezOdczytanych;
  WartosciRyczaltu wiersz(odczytane ? *odczytane : bezOdczytanych.emplace());
  wiersz.stawki(kody, wartosci);
  return wiersz.poKoszcie(wiersz.calkowita(0));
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
