// Payments of documents: removing them with a deleted or changed document and recomputing the paid
// amounts of the rows that share the document's key.
#include <string>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Diagnostyka.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace podstawy {

namespace w = wiersz;
using platform::Decimal;
using platform::Params;

namespace {

constexpr std::string_view kZaplaty =
    "FROM ZAPLATK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}";
constexpr int kPrzebiegi = 25;

std::string wierszeDokumentu(std::string_view tabela) {
  return "FROM " + std::string(tabela) + " WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}";
}

}  // namespace

void FunkcjeRozliczenia::usunZaplateDoDokumentu(std::optional<int> rok) {
  platform::KontekstZbioru obszar;
  const int r = rok.value_or(rokKsiegowy());
  Decimal reszta = w::kwota(kolumny::DZIENNIK::WARTOSC_Z);
  const platform::Date data = w::data(kolumny::ZAPLATK::DATA);
  const std::string skr = platform::FieldC(kolumny::ZAPLATK::NAZWA_SKR);
  const std::string numer = platform::FieldC(kolumny::ZAPLATK::NUMER_DOK);
  const Params klucz{r, skr, numer, data};

  {
    platform::KontekstZbioru q;
    q.zapytanie(kZaplaty, klucz);
    while (q.nastepny()) {
      if (w::kwota(kolumny::ZAPLATK::KWOTA) == reszta && w::data(kolumny::ZAPLATK::DATA) == data) {
        platform::XqlDeleteRecord("ZAPLATK");
        reszta = Decimal();
        break;
      }
    }
  }

  bool dalej = !reszta.isZero();
  for (int przebieg = kPrzebiegi; dalej && przebieg > 0; --przebieg) {
    platform::KontekstZbioru q;
    q.zapytanie(kZaplaty, klucz);
    if (!q.otwarty()) continue;  // leaves the flag as it was: the passes end by their count
    dalej = false;
    while (q.nastepny()) {
      const Decimal kwota = w::kwota(kolumny::ZAPLATK::KWOTA);
      if (kwota.isZero()) continue;
      if (kwota <= reszta) {
        platform::XqlDeleteRecord("ZAPLATK");
        reszta -= kwota;
        dalej = !reszta.isZero();
      } else {
        platform::ForceRecLock();
        platform::FieldPut(kolumny::ZAPLATK::KWOTA, kwota - reszta);
        platform::RecUnlock();
        reszta = Decimal();
      }
      break;
    }
  }

  if (!reszta.isZero()) {
    platform::Diagnostyka::trace("Nie można usunąć zapłat za dokument pozostało " +
                                 platform::StrTrim(reszta));
    aktualizujZaplacono(skr, numer, data, r);
  }
}

void FunkcjeRozliczenia::aktualizujZaplacono(std::string_view nazwaSkr, std::string_view numerDok,
                                             const platform::Date& data, int rok) {
  platform::KontekstZbioru obszar;
  const Params klucz{rok, std::string(nazwaSkr), std::string(numerDok), data};
  Decimal suma;
  {
    platform::KontekstZbioru q;
    q.zapytanie(kZaplaty, klucz);
    while (q.nastepny()) suma += w::kwota(kolumny::ZAPLATK::KWOTA);
  }
  for (const char* tabela : {"DZIENNIK", "WPISY"}) {
    platform::KontekstZbioru q;
    q.zapytanie(wierszeDokumentu(tabela), klucz);
    while (q.nastepny()) {
      if (w::liczba(kolumny::DZIENNIK::ROZL_TYP) != 0) suma = aktualizujZaplaconoDlaDokumentu(suma);
    }
  }
  for (const char* tabela : {"DZIENNIK", "WPISY"}) {
    if (suma.isZero()) break;
    platform::KontekstZbioru q;
    q.zapytanie(wierszeDokumentu(tabela), klucz);
    while (!suma.isZero() && q.nastepny()) {
      if (w::liczba(kolumny::DZIENNIK::ROZL_TYP) != 0) suma = nadplataDlaDokumentu(suma);
    }
  }
}

Decimal FunkcjeRozliczenia::aktualizujZaplaconoDlaDokumentu(const Decimal& kwota) {
  const Decimal wartosc = wartoscRozrachunku();
  const Decimal czesc = kwota > wartosc ? wartosc : kwota;
  if (czesc != w::kwota(kolumny::DZIENNIK::WARTOSC_Z)) {
    platform::ForceRecLock();
    platform::FieldPut(kolumny::DZIENNIK::WARTOSC_Z, czesc);
    platform::RecUnlock();
  }
  return kwota - czesc;
}

Decimal FunkcjeRozliczenia::nadplataDlaDokumentu(const Decimal& kwota) {
  platform::ForceRecLock();
  platform::FieldPut(kolumny::DZIENNIK::WARTOSC_Z, w::kwota(kolumny::DZIENNIK::WARTOSC_Z) + kwota);
  platform::RecUnlock();
  return {};
}

}  // namespace podstawy
