// Dates of payment: when a document became paid, how many days late, and a due date from a payment
// form (the company's FZAPLATY) in calendar or working days.
#include <algorithm>

#include "platform/core/Date.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/dictionary/FZAPLATY.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/settlements/KluczDokumentu.h"

namespace podstawy {

namespace w = wiersz;
using platform::Date;
using platform::Decimal;

Date FunkcjeRozliczenia::dataZaplaty(std::string_view nazwaSkr, std::string_view numerDok, const Date& data,
                                     int rok) {
  const KluczDokumentu klucz(rok, nazwaSkr, numerDok, data);
  std::optional<std::string> walutaWierszy;
  Decimal wartosc =
      wartoscRozrachunkuDokumentuTylkoZaksiegowana(rok, nazwaSkr, numerDok, data, &walutaWierszy);
  // A document not posted yet is worth what its entered rows are, as its due date is theirs: worth 0,
  // any payment would make it paid in full.
  const bool zaksiegowany = walutaWierszy.has_value();
  if (!zaksiegowany) wartosc = wartoscRozrachunkuDokumentu(rok, nazwaSkr, numerDok, data, &walutaWierszy);
  const std::string waluta = walutaWierszy ? *walutaWierszy : walutaDokumentu(rok, nazwaSkr, numerDok, data);
  Date ostatnia;
  bool sa = false;
  Decimal wWalucie, wKraju;
  {
    platform::KontekstZbioru q;
    q.zapytanie(KluczDokumentu::kZaplaty, klucz.parametry());
    while (q.nastepny()) {
      sa = true;
      ostatnia = std::max(ostatnia, w::data(kolumny::ZAPLATK::DATA));
      const Decimal kwota = w::kwota(kolumny::ZAPLATK::KWOTA);
      const std::string walutaZaplaty = platform::FieldC(kolumny::ZAPLATK::WALUTA);
      const Decimal kurs = w::kwota(kolumny::ZAPLATK::KURS);
      // Each payment counts in the document's currency and at home, whatever its own currency.
      wWalucie += klucz.wWalucieDokumentu(kwota, walutaZaplaty, kurs, waluta);
      wKraju += platform::Zaokraglij(klucz.wWalucieKrajowej(kwota, walutaZaplaty, kurs), 2);
    }
  }
  if (!sa) return {};
  // A correction's value and payments are negative: it is underpaid while they stay above its value.
  const auto mniej = [](const Decimal& zaplacono, const Decimal& wartosc) {
    const Decimal p = platform::Zaokraglij(zaplacono, 2);
    const Decimal v = platform::Zaokraglij(wartosc, 2);
    return v.sign() < 0 ? p > v : p < v;
  };
  const bool niedoplacony =
      (Waluta::krajowa(waluta) && mniej(wKraju, wartosc)) ||
      mniej(wWalucie,
            zaksiegowany ? wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie(rok, nazwaSkr, numerDok, data)
                         : wartoscRozrachunkuDokumentuWWalucie(rok, nazwaSkr, numerDok, data));
  return niedoplacony ? Date() : ostatnia;
}

int FunkcjeRozliczenia::opoznienie(std::string_view nazwaSkr, std::string_view numerDok, const Date& data,
                                   int rok, Date* dataZaplatyOut) {
  const KluczDokumentu klucz(rok, nazwaSkr, numerDok, data);
  Date termin;
  for (std::string_view tabela : {KluczDokumentu::kZaksiegowane, KluczDokumentu::kWprowadzone}) {
    platform::KontekstZbioru q;
    q.zapytanie(tabela, klucz.parametry());
    while (q.nastepny()) {
      if (w::liczba(kolumny::DZIENNIK::ROZL_TYP) != 0)
        termin = std::max(termin, w::data(kolumny::DZIENNIK::TERMIN_P));
    }
    if (!termin.isEmpty()) break;
  }
  const Date dzis = Date::today();
  if (termin.isEmpty() || termin >= dzis) return 0;
  const Date zaplata = dataZaplaty(nazwaSkr, numerDok, data, rok);
  if (dataZaplatyOut) *dataZaplatyOut = zaplata;
  return std::clamp((zaplata.isEmpty() ? dzis : zaplata) - termin, 0, 9999);
}

Date FunkcjeRozliczenia::obliczTerminZaplaty(const Date& start, std::optional<std::string> formaZaplaty,
                                             std::optional<int> metoda, std::optional<int> dni) {
  if (!metoda && !dni && formaZaplaty) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM FZAPLATY WHERE NAZWA={1}", {*formaZaplaty})) return start;
    const int m = w::liczba(kolumny::FZAPLATY::METODA);
    const int t = w::liczba(kolumny::FZAPLATY::TERMIN);
    q.zamknij();
    return obliczTerminZaplaty(start, std::nullopt, m, t);
  }
  const int n = dni.value_or(0);
  switch (metoda.value_or(-1)) {
    case 0:
      return start + n;
    case 1: {
      // Working days: weekends and public holidays do not count.
      Date d = start;
      for (int zostalo = n; zostalo > 0;) {
        d = d + 1;
        if (platform::DzienRoboczy(d) == d) --zostalo;
      }
      return d;
    }
    default:
      return start;
  }
}

}  // namespace podstawy
