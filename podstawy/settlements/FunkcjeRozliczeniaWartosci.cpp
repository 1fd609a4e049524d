// The settlement values of the current row: what is to be settled with the contractor, its VAT part,
// what has been paid and what remains, and whether the row is underpaid, overpaid or settled.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/KolumnyWykonania.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/settlements/KluczDokumentu.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

namespace w = wiersz;
using platform::Date;
using platform::Decimal;

namespace {

bool naglowekMagazynowy() { return w::ma(kolumny::OBROTYD::WARTOSC_F); }

std::string waluta() { return platform::FieldC(kolumny::DZIENNIK::WALUTA); }

Decimal wWalucieKrajowej(const Decimal& kwota) {
  return Kursy::przelicz(kwota, w::kwota(kolumny::DZIENNIK::KURS), waluta());
}

// Farmer VAT invoices carry the promotion-fund deduction.
bool fakturaRR() {
  return std::string_view("RR |KRR").find(platform::FieldC(kolumny::OBROTYD::SYMBOL)) !=
         std::string_view::npos;
}

// VAT that the buyer accounts for (reverse charge, import of services, intra-Community acquisitions) is
// not paid to the contractor, unless the company settles it with him for documents up to a day.
bool vatPozaRozrachunkiem(const Date& data) {
  const auto& f = firma();
  if (f.vatPodlegaRozrachunkowi && data <= f.vatPodlegaRozrachunkowiDoDnia) return false;
  const bool procedura = FunkcjeMagazynu::odwrotneObciazenie() || FunkcjeMagazynu::importUslug() ||
                         FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow() ||
                         FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu() ||
                         FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych();
  return procedura && (!w::ma(kolumny::DZIENNIK::REJESTR) || w::liczba(kolumny::DZIENNIK::REJESTR) != 0);
}

// A foreign-currency row without its rate has no value at home: it is judged in its own currency.
bool bezKursu() {
  return w::ma(kolumny::DZIENNIK::WALUTA) && w::ma(kolumny::DZIENNIK::KURS) && Waluta::obca(waluta()) &&
         w::kwota(kolumny::DZIENNIK::KURS).isZero();
}

// The current row as its document's rows are found again: a row of another table (id 0) is none of them.
struct BiezacyWiersz {
  std::string tabela;
  long long id = 0;
  Decimal rok;
};

BiezacyWiersz biezacyWiersz() {
  BiezacyWiersz wiersz{platform::Alias(), 0, {}};
  if (wiersz.tabela == "DZIENNIK" || wiersz.tabela == "WPISY") {
    wiersz.id = platform::RecNo();
    wiersz.rok = platform::FieldN(platform::data::kolumnaRok);
  }
  return wiersz;
}

// The current row's part of its document's payments: the document's settled rows share them as
// aktualizujZaplacono shares them into WARTOSC_Z (posted rows first, each up to its value, what is over
// to the first), so that the rows of one document never count its payments twice; a row that is not one
// of them takes them all.
Decimal czescWiersza(const BiezacyWiersz& wiersz, const KluczDokumentu& klucz, const Decimal& suma,
                     bool wWalucie) {
  if (wiersz.id == 0) return suma;
  Decimal reszta = suma;
  std::optional<Decimal> czesc;
  bool pierwszy = true, tenPierwszy = false;
  for (std::string_view zapytanie : {KluczDokumentu::kZaksiegowane, KluczDokumentu::kWprowadzone}) {
    platform::KontekstZbioru q;
    q.zapytanie(zapytanie, klucz.parametry());
    while (q.nastepny()) {
      if (w::liczba(kolumny::DZIENNIK::ROZL_TYP) == 0) continue;
      const Decimal wartosc = FunkcjeRozliczenia::wartoscRozrachunku(wWalucie);
      const bool ponad = wartosc.sign() < 0 ? reszta < wartosc : reszta > wartosc;
      const Decimal bierze = ponad ? wartosc : reszta;
      reszta -= bierze;
      if (platform::Alias() == wiersz.tabela && platform::RecNo() == wiersz.id &&
          platform::FieldN(platform::data::kolumnaRok) == wiersz.rok) {
        czesc = bierze;
        tenPierwszy = pierwszy;
      }
      pierwszy = false;
    }
  }
  if (!czesc) return suma;
  return tenPierwszy ? *czesc + reszta : *czesc;
}

// The current row's payments up to a day: in the home currency, or in the row's, each converted into it
// as the paid amount (WARTOSC_Z) converts them.
Decimal zaplaconoDoDnia(const Date& naDzien, int rok, bool wWalucie) {
  const BiezacyWiersz wiersz = biezacyWiersz();
  const std::string walutaWiersza = w::ma(kolumny::DZIENNIK::WALUTA) ? waluta() : std::string();
  const KluczDokumentu klucz(rok, platform::FieldC(kolumny::DZIENNIK::NAZWA_SKR),
                             platform::FieldC(kolumny::DZIENNIK::NUMER_DOK),
                             w::data(kolumny::DZIENNIK::DATA));
  Decimal suma;
  platform::KontekstZbioru q;
  q.zapytanie(KluczDokumentu::kZaplaty, klucz.parametry());
  while (q.nastepny()) {
    if (w::data(kolumny::ZAPLATK::DATA) > naDzien) continue;
    const Decimal kwota = w::kwota(kolumny::ZAPLATK::KWOTA);
    const std::string walutaZaplaty = platform::FieldC(kolumny::ZAPLATK::WALUTA);
    const Decimal kurs = w::kwota(kolumny::ZAPLATK::KURS);
    suma += wWalucie ? klucz.wWalucieDokumentu(kwota, walutaZaplaty, kurs, walutaWiersza)
                     : platform::Zaokraglij(klucz.wWalucieKrajowej(kwota, walutaZaplaty, kurs), 2);
  }
  return czescWiersza(wiersz, klucz, platform::Zaokraglij(suma, 2), wWalucie);
}

// The paid amount and the settlement value the flags compare, in the home currency or, for a row
// without its rate, in its own.
std::pair<Decimal, Decimal> zaplaconoIWartosc(const Date& naDzien, std::optional<int> rok) {
  if (bezKursu()) {
    const Decimal p = naDzien.isEmpty() ? FunkcjeRozliczenia::zaplacono(true)
                                        : zaplaconoDoDnia(naDzien, rok.value_or(rokKsiegowy()), true);
    return {p, FunkcjeRozliczenia::wartoscRozrachunku(true)};
  }
  return {FunkcjeRozliczenia::zaplacono(false, naDzien, rok), FunkcjeRozliczenia::wartoscRozrachunku()};
}

Decimal modul(const Decimal& d) { return platform::Zaokraglij(d.sign() < 0 ? -d : d, 2); }

}  // namespace

Decimal FunkcjeRozliczenia::wartoscRozrachunku(bool wWalucie) {
  Date data = Date::today();
  Decimal v;
  if (naglowekMagazynowy()) {
    data = w::data(kolumny::OBROTYD::DATA_DOK);
    const Decimal brutto = w::kwota(kolumny::OBROTYD::WARTOSC_F);
    const Decimal fundusz = fakturaRR() ? FunkcjeMagazynu::funduszPromocji() : Decimal();
    if (wWalucie || !w::ma(kolumny::DZIENNIK::WALUTA)) {
      v = brutto - fundusz;
    } else {
      // Net and VAT are converted and rounded apart, as the invoice shows them.
      const Decimal netto = w::kwota(kolumny::OBROTYD::WARTOSC_D);
      v = wWalucieKrajowej(netto) + wWalucieKrajowej(brutto - netto) - wWalucieKrajowej(fundusz);
    }
  } else if (w::ma(kolumny::DZIENNIK::WARTOSC_R) && !w::kwota(kolumny::DZIENNIK::WARTOSC_R).isZero()) {
    // A stored settlement value is final.
    Decimal r = w::kwota(kolumny::DZIENNIK::WARTOSC_R);
    if (!wWalucie && w::ma(kolumny::DZIENNIK::WALUTA)) r = wWalucieKrajowej(r);
    return platform::Zaokraglij(r, 2);
  } else if (w::ma(kolumny::IMPORT::KWOTA)) {
    v = w::kwota(kolumny::IMPORT::KWOTA);
    data = w::data(kolumny::DZIENNIK::DATA);
  } else {
    v = w::kwota(kolumny::DZIENNIK::BRUTTO);
    if (w::ma(kolumny::DZIENNIK::DATA)) data = w::data(kolumny::DZIENNIK::DATA);
  }
  if (vatPozaRozrachunkiem(data)) {
    if (w::ma(kolumny::OBROTYD::WARTOSC_D)) {
      v = w::kwota(kolumny::OBROTYD::WARTOSC_D);
      if (!wWalucie && w::ma(kolumny::DZIENNIK::WALUTA)) v = wWalucieKrajowej(v);
    } else if (w::ma(kolumny::DZIENNIK::NETTO22)) {
      v = StawkiVAT::FieldTotalNetto();
    } else if (w::ma(kolumny::IMPORT::KWOTA)) {
      v = w::kwota(kolumny::IMPORT::KWOTA) - StawkiVAT::FieldTotalVat();
    } else if (w::ma(kolumny::DZIENNIK::BRUTTO) && w::ma(kolumnyWykonania::VAT)) {
      v = w::kwota(kolumny::DZIENNIK::BRUTTO) - w::kwota(kolumnyWykonania::VAT);
    }
  }
  return platform::Zaokraglij(v, 2);
}

Decimal FunkcjeRozliczenia::wartoscRozrachunkuWWalucie() { return wartoscRozrachunku(true); }

Decimal FunkcjeRozliczenia::vatRozrachunku(bool wWalucie) {
  Date data = Date::today();
  Decimal t;
  if (naglowekMagazynowy()) {
    t = w::kwota(kolumny::OBROTYD::WARTOSC_F) - w::kwota(kolumny::OBROTYD::WARTOSC_D);
    data = w::data(kolumny::OBROTYD::DATA_DOK);
    if (w::ma(kolumny::DZIENNIK::WALUTA) && !wWalucie && !Waluta::krajowa(waluta())) t = wWalucieKrajowej(t);
  } else {
    t = StawkiVAT::FieldTotalVat();
    if (w::ma(kolumny::DZIENNIK::DATA)) data = w::data(kolumny::DZIENNIK::DATA);
    if (wWalucie && w::ma(kolumny::DZIENNIK::WALUTA) && !Waluta::krajowa(waluta())) {
      t = Kursy::przeliczOdwrotnie(t, w::kwota(kolumny::DZIENNIK::KURS), waluta());
    }
  }
  if (vatPozaRozrachunkiem(data)) return {};
  return platform::Zaokraglij(t, 2);
}

Decimal FunkcjeRozliczenia::zaplacono(bool wWalucie, const Date& naDzien, std::optional<int> rok) {
  if (!naDzien.isEmpty()) return zaplaconoDoDnia(naDzien, rok.value_or(rokKsiegowy()), false);
  Decimal p = w::kwota(kolumny::DZIENNIK::WARTOSC_Z);
  if (naglowekMagazynowy() && p == w::kwota(kolumny::OBROTYD::WARTOSC_F)) {
    // Paid in full: whatever the settlement value leaves out (VAT, the promotion fund) is paid too.
    p = wartoscRozrachunku(wWalucie);
  } else if (!wWalucie && w::ma(kolumny::DZIENNIK::WALUTA) && w::ma(kolumny::DZIENNIK::KURS) &&
             !w::kwota(kolumny::DZIENNIK::KURS).isZero()) {
    p = wWalucieKrajowej(p);
  }
  return platform::Zaokraglij(p, 2);
}

Decimal FunkcjeRozliczenia::zaplaconoWWalucie() { return zaplacono(true); }

Decimal FunkcjeRozliczenia::zaplaconoWWalucieDoDnia(const Date& naDzien, int rok) {
  return zaplaconoDoDnia(naDzien, rok, true);
}

Decimal FunkcjeRozliczenia::doZaplaty() { return wartoscRozrachunku() - zaplacono(); }

Decimal FunkcjeRozliczenia::doZaplatyWWalucie() { return wartoscRozrachunkuWWalucie() - zaplaconoWWalucie(); }

bool FunkcjeRozliczenia::niedoplata(const Date& naDzien, std::optional<int> rok) {
  const auto [p, v] = zaplaconoIWartosc(naDzien, rok);
  return modul(p) < modul(v);
}

bool FunkcjeRozliczenia::nadplata(const Date& naDzien, std::optional<int> rok) {
  const auto [p, v] = zaplaconoIWartosc(naDzien, rok);
  return modul(p) > modul(v);
}

bool FunkcjeRozliczenia::rozliczony(const Date& naDzien, std::optional<int> rok) {
  const auto [p, v] = zaplaconoIWartosc(naDzien, rok);
  return p == v;
}

bool FunkcjeRozliczenia::nieRozliczony(const Date& naDzien, std::optional<int> rok) {
  return !rozliczony(naDzien, rok);
}

}  // namespace podstawy
