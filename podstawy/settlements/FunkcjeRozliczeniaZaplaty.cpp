// Payments of documents: the automatic payment of a document paid when entered, removing payments with
// a deleted or changed document, and recomputing the paid amounts of the rows that share its key.
#include <string>
#include <vector>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/settlements/KluczDokumentu.h"

namespace podstawy {

namespace w = wiersz;
using platform::Date;
using platform::Decimal;

namespace {

Decimal modul(const Decimal& d) { return d.sign() < 0 ? -d : d; }

// The current payment removed, or the removal refused whole: a payment another user holds would stay
// counted beside the one the document's save enters anew, or outlive the document deleted.
void usunZaplate(const KluczDokumentu& klucz) {
  if (platform::XqlDeleteRecord("ZAPLATK")) return;
  throw platform::DataError("Nie można usunąć zapłaty za dokument " + platform::AllTrim(klucz.numerDok) +
                            ": " + platform::OpisOdmowy(true));
}

// The current row locked, or the change refused whole: waiting for a row another user holds would keep
// the caller's window and transaction standing until they let it go.
void zablokuj(const std::string& co, bool zaplata) {
  if (platform::RecLock()) return;
  throw platform::DataError(co + ": " + platform::OpisOdmowy(zaplata));
}

void zablokujDokument() {
  zablokuj("Nie można zapisać kwoty zapłaconej dokumentu " +
               platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)),
           false);
}

}  // namespace

void FunkcjeRozliczenia::wprowadzZaplateDoDokumentu(std::optional<int> rok) {
  const int r = rok.value_or(rokKsiegowy());
  const Decimal kwota = w::kwota(kolumny::DZIENNIK::WARTOSC_Z);
  if (kwota.isZero()) return;
  const Date data = w::data(kolumny::DZIENNIK::DATA);
  const std::string forma = platform::FieldC(kolumny::DZIENNIK::FORMA_P);
  const std::string skr = platform::FieldC(kolumny::DZIENNIK::NAZWA_SKR);
  const std::string numer = platform::FieldC(kolumny::DZIENNIK::NUMER_DOK);
  const std::string waluta = platform::FieldC(kolumny::DZIENNIK::WALUTA);
  platform::KontekstZbioru zaplaty;
  // The payment's fields go into its own new row or nowhere.
  if (!zaplaty.otworz("ZAPLATK", 0, r) || !platform::RecAppend(true)) {
    throw platform::DataError("Nie można dopisać zapłaty za dokument " + platform::AllTrim(numer) + ": " +
                              platform::OstatniBladDanych());
  }
  platform::FieldPut(kolumny::ZAPLATK::ROK, r);
  platform::FieldPut(kolumny::ZAPLATK::NAZWA_SKR, skr);
  platform::FieldPut(kolumny::ZAPLATK::NUMER_DOK, numer);
  platform::FieldPut(kolumny::ZAPLATK::DATA_DOK, data);
  platform::FieldPut(kolumny::ZAPLATK::DATA, data);
  platform::FieldPut(kolumny::ZAPLATK::KWOTA, kwota);
  platform::FieldPut(kolumny::ZAPLATK::WALUTA, waluta);
  platform::FieldPut(kolumny::ZAPLATK::FORMA_P, forma);
  platform::RecUnlock();
}

void FunkcjeRozliczenia::usunZaplateDoDokumentu(std::optional<int> rok) {
  const int r = rok.value_or(rokKsiegowy());
  Decimal reszta = w::kwota(kolumny::DZIENNIK::WARTOSC_Z);
  const Date data = w::data(kolumny::DZIENNIK::DATA);
  const std::string waluta = platform::FieldC(kolumny::DZIENNIK::WALUTA);
  const KluczDokumentu klucz(r, platform::FieldC(kolumny::DZIENNIK::NAZWA_SKR),
                             platform::FieldC(kolumny::DZIENNIK::NUMER_DOK), data);
  klucz.kurs();  // read before the payments' queries
  // WARTOSC_Z is in the document's currency: a payment in another one counts as it converts into it.
  const auto wWalucie = [&] {
    return klucz.wWalucieDokumentu(w::kwota(kolumny::ZAPLATK::KWOTA),
                                   platform::FieldC(kolumny::ZAPLATK::WALUTA),
                                   w::kwota(kolumny::ZAPLATK::KURS), waluta);
  };

  {
    platform::KontekstZbioru q;
    q.zapytanie(KluczDokumentu::kZaplaty, klucz.parametry());
    while (q.nastepny()) {
      if (wWalucie() == reszta && w::data(kolumny::ZAPLATK::DATA) == data) {
        usunZaplate(klucz);
        reszta = Decimal();
        break;
      }
    }
  }

  // One payment a pass, until the amount is removed or no payment of its sign is left: a document paid
  // in any number of instalments leaves none behind. Amounts compare as magnitudes, so a correction's
  // negative payments are removed as a positive document's are.
  while (!reszta.isZero()) {
    platform::KontekstZbioru q;
    q.zapytanie(KluczDokumentu::kZaplaty, klucz.parametry());
    bool usunieto = false;
    while (q.nastepny()) {
      const Decimal kwota = w::kwota(kolumny::ZAPLATK::KWOTA);
      const Decimal ile = wWalucie();
      if (ile.isZero() || ile.sign() != reszta.sign()) continue;
      if (modul(ile) <= modul(reszta)) {
        usunZaplate(klucz);
        reszta -= ile;
      } else {
        // A payment in another currency keeps the part of it the amount removed leaves.
        const Decimal zostaje =
            kwota == ile ? kwota - reszta : platform::Zaokraglij(kwota * (ile - reszta) / ile, 2);
        zablokuj("Nie można zmniejszyć zapłaty za dokument " + platform::AllTrim(klucz.numerDok), true);
        platform::FieldPut(kolumny::ZAPLATK::KWOTA, zostaje);
        platform::RecUnlock();
        reszta = Decimal();
      }
      usunieto = true;
      break;
    }
    if (!usunieto) break;
  }

  if (!reszta.isZero()) {
    platform::Diagnostyka::trace("Nie można usunąć zapłat za dokument pozostało " +
                                 platform::StrTrim(reszta));
    aktualizujZaplacono(klucz.nazwaSkr, klucz.numerDok, data, r);
  }
}

void FunkcjeRozliczenia::aktualizujZaplacono(std::string_view nazwaSkr, std::string_view numerDok,
                                             const Date& data, int rok) {
  const KluczDokumentu klucz(rok, nazwaSkr, numerDok, data);
  // WARTOSC_Z is kept in the document's currency: each payment is converted into it before it counts.
  const std::string waluta = walutaDokumentu(rok, nazwaSkr, numerDok, data);
  Decimal suma;
  {
    platform::KontekstZbioru q;
    q.zapytanie(KluczDokumentu::kZaplaty, klucz.parametry());
    while (q.nastepny()) {
      suma += klucz.wWalucieDokumentu(w::kwota(kolumny::ZAPLATK::KWOTA),
                                      platform::FieldC(kolumny::ZAPLATK::WALUTA),
                                      w::kwota(kolumny::ZAPLATK::KURS), waluta);
    }
  }
  for (std::string_view tabela : {KluczDokumentu::kZaksiegowane, KluczDokumentu::kWprowadzone}) {
    platform::KontekstZbioru q;
    q.zapytanie(tabela, klucz.parametry());
    while (q.nastepny()) {
      if (w::liczba(kolumny::DZIENNIK::ROZL_TYP) != 0) suma = aktualizujZaplaconoDlaDokumentu(suma);
    }
  }
  for (std::string_view tabela : {KluczDokumentu::kZaksiegowane, KluczDokumentu::kWprowadzone}) {
    if (suma.isZero()) break;
    platform::KontekstZbioru q;
    q.zapytanie(tabela, klucz.parametry());
    while (!suma.isZero() && q.nastepny()) {
      if (w::liczba(kolumny::DZIENNIK::ROZL_TYP) != 0) suma = nadplataDlaDokumentu(suma);
    }
  }
}

Decimal FunkcjeRozliczenia::aktualizujZaplaconoDlaDokumentu(const Decimal& kwota) {
  const Decimal wartosc = wartoscRozrachunku(true);
  // A correction's value and payments are negative: the row takes at most its value by magnitude.
  const bool ponad = wartosc.sign() < 0 ? kwota < wartosc : kwota > wartosc;
  const Decimal czesc = ponad ? wartosc : kwota;
  if (czesc != w::kwota(kolumny::DZIENNIK::WARTOSC_Z)) {
    zablokujDokument();
    platform::FieldPut(kolumny::DZIENNIK::WARTOSC_Z, czesc);
    platform::RecUnlock();
  }
  return kwota - czesc;
}

Decimal FunkcjeRozliczenia::nadplataDlaDokumentu(const Decimal& kwota) {
  zablokujDokument();
  platform::FieldPut(kolumny::DZIENNIK::WARTOSC_Z, w::kwota(kolumny::DZIENNIK::WARTOSC_Z) + kwota);
  platform::RecUnlock();
  return {};
}

void FunkcjeRozliczenia::aktualizujZaplaconoWszystkichDokumentow() {
  const std::vector<int> lata = DaneRoczne::dostepneLata();
  if (!platform::Pytanie(
          "Zostaną zaktualizowane zapłaty dla wszystkich dokumentów zaksięgowanych i wprowadzonych do "
          "księgowania "
          "na podstawie wprowadzonych zapłat. Ta zmiana jest nieodwracalna i powinna być wykonywana tylko i "
          "wyłącznie w przypadku, gdy istnieją duże niezgodności w informacji o zapłaconych "
          "dokumentach.\r\n\r\n"
          "Zalecamy wykonanie kopii bezpieczeństwa.\r\n\r\nCzy jesteś pewien, że chcesz kontynuować?")) {
    return;
  }
  auto& h = platform::host();
  // A document another user holds stops the run, reported: the documents done stay done, and a run
  // again recomputes them the same.
  std::string blad;
  {
    platform::OknoOczekiwania czekaj("Trwa aktualizowanie wartości zapłaconych dokumentów...");
    czekaj.show();
    const std::string katalogDanych = h.KatalogDanych;
    struct Przywroc {
      std::string& katalog;
      std::string poprzedni;
      ~Przywroc() { katalog = poprzedni; }
    } przywroc{h.KatalogDanych, katalogDanych};
    for (auto rok = lata.rbegin(); rok != lata.rend(); ++rok) {
      h.KatalogDanych = h.KatalogKorzenia + std::to_string(*rok) + "/";
      for (const char* tabela : {"DZIENNIK", "WPISY"}) {
        platform::KontekstZbioru zbior;
        if (!zbior.otworz(tabela)) continue;
        for (platform::GoTop(); blad.empty() && !platform::Eof(); zbior.wybierz(), platform::Skip(1)) {
          if (platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)).empty()) continue;
          try {
            aktualizujZaplacono(platform::FieldC(kolumny::DZIENNIK::NAZWA_SKR),
                                platform::FieldC(kolumny::DZIENNIK::NUMER_DOK),
                                w::data(kolumny::DZIENNIK::DATA), *rok);
          } catch (const platform::DataError& e) {
            blad = e.what();
          }
          zbior.wybierz();
        }
        if (!blad.empty()) break;
      }
      if (!blad.empty()) break;
    }
    czekaj.destroy();
  }
  if (!blad.empty()) {
    platform::Niepowodzenie("Aktualizowanie wartości zapłaconych dokumentów zostało przerwane.\r\n" + blad +
                            ".\r\nUruchom je ponownie, gdy inny użytkownik zamknie ten dokument.");
    return;
  }
  platform::Powiadomienie("Zakończono aktualizowanie wartości zapłaconych w dokumentach na podstawie zapłat");
}

}  // namespace podstawy
