// The settlement values of a document named by its key, summed over its settled rows; its payments,
// currency and settlement kind; a stock document's value; the contractor and bank-account lookups.
#include <functional>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTAB.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"
#include "podstawy/settlements/KluczDokumentu.h"

namespace podstawy {

namespace w = wiersz;
using platform::Date;
using platform::Decimal;

namespace {

// Finds the journal rows and payments that carry a document's key and reduces them to one answer:
// a sum, a pair of amounts, a currency or a kind. Most of the document functions hand a per-row
// calculation to one shared walk, which makes each row current before the calculation reads its
// fields, so these calculations work only inside the walk. Payments are read by a query of their
// own. The remaining functions look up a single stock document, contractor or account and fall
// back to a fixed value when nothing is found.
enum class Wiersze { WprowadzoneIZaksiegowane, Zaksiegowane };

// Walks the document's rows that take part in settlement (ROZL_TYP set), entered ones first; the
// caller's work area is selected again afterwards.
void dlaWierszy(const KluczDokumentu& klucz, Wiersze ktore, const std::function<void()>& wiersz) {
  // The order matters to callers that overwrite a result on each row: with the posted table read
  // last, its last settling row wins over the entered ones.
  for (std::string_view tabela : {KluczDokumentu::kWprowadzone, KluczDokumentu::kZaksiegowane}) {
    if (ktore == Wiersze::Zaksiegowane && tabela == KluczDokumentu::kWprowadzone) continue;
    // A fresh context for each table, closed at the end of the pass, so the posted query never
    // runs inside the entered one.
    platform::KontekstZbioru q;
    q.zapytanie(tabela, klucz.parametry());
    while (q.nastepny()) {
      // The callback takes no row argument: it reads the fields of the row q stands on and must
      // finish with them before the next step.
      if (w::liczba(kolumny::DZIENNIK::ROZL_TYP) != 0) wiersz();
    }
  }
}

// Adds up the per-row value over the chosen rows. The sum is rounded once at the end, so fractions
// below a cent in single rows still add up. When no row takes part the result is 0 and waluta
// stays as the caller passed it; dataZaplaty relies on that to tell an unposted document from one
// worth 0.
Decimal suma(const KluczDokumentu& klucz, Wiersze ktore, Decimal (*wartosc)(),
             std::optional<std::string>* waluta = nullptr) {
  Decimal s;
  dlaWierszy(klucz, ktore, [&] {
    s += wartosc();
    if (waluta) *waluta = platform::FieldC(kolumny::DZIENNIK::WALUTA);
  });
  return platform::Zaokraglij(s, 2);
}

// wartoscRozrachunku takes an optional flag, so its address does not fit the argumentless pointer
// suma expects; this wrapper calls it with the default.
Decimal wartosc() { return FunkcjeRozliczenia::wartoscRozrachunku(); }

}  // namespace

Decimal FunkcjeRozliczenia::doZaplatyDokument(int rok, std::string_view nazwaSkr, std::string_view numerDok,
                                              const Date& data) {
  return suma({rok, nazwaSkr, numerDok, data}, Wiersze::WprowadzoneIZaksiegowane,
              &FunkcjeRozliczenia::doZaplaty);
}

Decimal FunkcjeRozliczenia::wartoscRozrachunkuDokumentu(int rok, std::string_view nazwaSkr,
                                                        std::string_view numerDok, const Date& data,
                                                        std::optional<std::string>* waluta) {
  return suma({rok, nazwaSkr, numerDok, data}, Wiersze::WprowadzoneIZaksiegowane, &wartosc, waluta);
}

Decimal FunkcjeRozliczenia::wartoscRozrachunkuDokumentuWWalucie(int rok, std::string_view nazwaSkr,
                                                                std::string_view numerDok, const Date& data) {
  return suma({rok, nazwaSkr, numerDok, data}, Wiersze::WprowadzoneIZaksiegowane,
              &FunkcjeRozliczenia::wartoscRozrachunkuWWalucie);
}

Decimal FunkcjeRozliczenia::wartoscRozrachunkuDokumentuTylkoZaksiegowana(int rok, std::string_view nazwaSkr,
                                                                         std::string_view numerDok,
                                                                         const Date& data,
                                                                         std::optional<std::string>* waluta) {
  // Entered rows are skipped, so a document not posted yet gives 0 and leaves waluta unset.
  return suma({rok, nazwaSkr, numerDok, data}, Wiersze::Zaksiegowane, &wartosc, waluta);
}

Decimal FunkcjeRozliczenia::wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie(int rok,
                                                                                 std::string_view nazwaSkr,
                                                                                 std::string_view numerDok,
                                                                                 const Date& data) {
  return suma({rok, nazwaSkr, numerDok, data}, Wiersze::Zaksiegowane,
              &FunkcjeRozliczenia::wartoscRozrachunkuWWalucie);
}

// Returns net first, gross second, both in the document's currency and, unlike the sums above, not
// rounded here.
std::array<Decimal, 2> FunkcjeRozliczenia::wartoscNettoBruttoDokumentuWWalucie(int rok,
                                                                               std::string_view nazwaSkr,
                                                                               std::string_view numerDok,
                                                                               const Date& data) {
  Decimal netto, brutto;
  dlaWierszy({rok, nazwaSkr, numerDok, data}, Wiersze::WprowadzoneIZaksiegowane, [&] {
    const Decimal b = wartoscRozrachunkuWWalucie();
    brutto += b;
    // Net is what remains of the gross after the VAT in the same currency: a row of 123.00 with
    // VAT 23.00 adds 100.00 to net and 123.00 to gross.
    netto += b - vatRozrachunku(true);
  });
  return {netto, brutto};
}

Decimal FunkcjeRozliczenia::zaplaconoZaDokument(int rok, std::string_view nazwaSkr, std::string_view numerDok,
                                                const Date& data) {
  const KluczDokumentu klucz(rok, nazwaSkr, numerDok, data);
  Decimal s;
  platform::KontekstZbioru q;
  q.zapytanie(KluczDokumentu::kZaplaty, klucz.parametry());
  while (q.nastepny()) {
    // Each payment is converted to the home currency and rounded before it is added, as
    // dataZaplaty does, so both reach the same total. Two payments worth 10.004 give 20.00 this
    // way; rounding only their sum would give 20.01.
    s += platform::Zaokraglij(
        klucz.wWalucieKrajowej(w::kwota(kolumny::ZAPLATK::KWOTA), platform::FieldC(kolumny::ZAPLATK::WALUTA),
                               w::kwota(kolumny::ZAPLATK::KURS)),
        2);
  }
  return platform::Zaokraglij(s, 2);
}

// Adds the amounts as recorded on the payments; neither their currency nor their rate is
// consulted.
Decimal FunkcjeRozliczenia::zaplaconoZaDokumentWWalucie(int rok, std::string_view nazwaSkr,
                                                        std::string_view numerDok, const Date& data) {
  Decimal s;
  platform::KontekstZbioru q;
  q.zapytanie(KluczDokumentu::kZaplaty, KluczDokumentu(rok, nazwaSkr, numerDok, data).parametry());
  while (q.nastepny()) s += w::kwota(kolumny::ZAPLATK::KWOTA);
  return platform::Zaokraglij(s, 2);
}

std::string FunkcjeRozliczenia::walutaDokumentu(int rok, std::string_view nazwaSkr, std::string_view numerDok,
                                                const Date& data) {
  const KluczDokumentu klucz(rok, nazwaSkr, numerDok, data);
  // Stays unset until a settling row is met, which keeps "no such row" apart from a row whose
  // currency is blank.
  std::optional<std::string> waluta;
  // The posted rows decide; the entered ones only when no posted row does.
  for (std::string_view tabela : {KluczDokumentu::kZaksiegowane, KluczDokumentu::kWprowadzone}) {
    platform::KontekstZbioru q;
    q.zapytanie(tabela, klucz.parametry());
    while (q.nastepny()) {
      // Overwritten on each settling row, so the last one read in the table decides.
      if (w::liczba(kolumny::DZIENNIK::ROZL_TYP) != 0) waluta = platform::FieldC(kolumny::DZIENNIK::WALUTA);
    }
    if (waluta) break;
  }
  return waluta.value_or(std::string());
}

int FunkcjeRozliczenia::typRozliczeniaDokumentu(int rok, std::string_view nazwaSkr, std::string_view numerDok,
                                                const Date& data) {
  // 0 means that no row takes part in settlement, as the walk passes on only rows with a non-zero
  // kind. If rows differ, the last one visited decides, a posted one before an entered one.
  int typ = 0;
  dlaWierszy({rok, nazwaSkr, numerDok, data}, Wiersze::WprowadzoneIZaksiegowane,
             [&] { typ = w::liczba(kolumny::DZIENNIK::ROZL_TYP); });
  return typ;
}

Decimal FunkcjeRozliczenia::wartoscRozrachunkuDokumentuMagazynowego(int rok, std::string_view symbol,
                                                                    int miesiac, long long numer) {
  platform::KontekstZbioru q;
  const bool jest = q.zapytanie("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                                {rok, std::string(symbol), miesiac, numer});
  // The value is computed from the fields of the stock row just found, so it must be taken while q
  // is open; a document not found is worth 0.
  return jest ? wartoscRozrachunkuWWalucie() : Decimal();
}

// An unknown contractor gives three spaces, not an empty string, so a caller testing with empty()
// will not notice the miss.
std::string FunkcjeRozliczenia::PrzedstawicielHandlowy(std::string_view nazwaSkr) {
  platform::KontekstZbioru q;
  return q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {std::string(nazwaSkr)})
             ? platform::FieldC(kolumny::KLIENT::PRZED_HAND)
             : std::string(3, ' ');
}

// An unknown account gives an empty string, unlike the blanks returned for an unknown contractor's
// representative.
std::string FunkcjeRozliczenia::walutaKonta(std::string_view konto) {
  platform::KontekstZbioru q;
  return q.zapytanie("FROM KONTAB WHERE KONTO={1}", {std::string(konto)})
             ? platform::FieldC(kolumny::KONTAB::WALUTA)
             : std::string();
}

}  // namespace podstawy
