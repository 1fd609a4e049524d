// Currency codes, conversion factors and the company's currency table WALUTA.
#include "podstawy/rates/Waluta.h"

#include <memory>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KONTAB.h"
#include "platform/data/dictionary/WALUTA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Cache.h"
#include "platform/services/HostContext.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/ui/Field.h"

namespace podstawy {

using platform::Decimal;

namespace {
// The bars keep a code from matching across two neighbours: without them "VNDIDR" would contain
// "DID". A list continued over several literals needs its bar at the line's end too.
constexpr std::string_view kPrzelicznik10000 = "VND|IDR";
constexpr std::string_view kPrzelicznik100 =
    "HUF|JPY|ISK|CLP|INR|KRW|AFN|MGA|VES|CRC|MKD|DZD|IQD|GYD|BIF|XOF|XAF|XPF|DJF|GNF|KMF|CDF|RWF|LBP|"
    "SSP|PYG|LAK|MWK|MMK|ALL|SLL|NGN|COP|IRR|YER|KHR|LKR|NPR|UZS|KES|SOS|TZS|UGX|BDT|KZT|MNT|VUV";

constexpr int kZywotnosc = 60;  // seconds an answer is kept
const char* const kSekcja = "Waluty";

// oCache: factors by currency; oMasterCache: currencies known to have their WALUTA row.
std::unique_ptr<platform::Cache>& cache(bool master) {
  // Returning the pointer by reference lets resetCache destroy the cache; the next call here
  // creates a fresh one.
  static std::unique_ptr<platform::Cache> oCache, oMasterCache;
  auto& c = master ? oMasterCache : oCache;
  if (!c) c = std::make_unique<platform::Cache>(kZywotnosc);
  return c;
}

// A currency's facts belong to the company whose tables answered them.
std::string klucz(std::string_view kod) {
  // The control character keeps folder and code from running together. The code goes in as given,
  // so differently written codes have separate entries.
  return platform::host().KatalogKorzenia + '\x1f' + std::string(kod);
}

// Searching for an empty text succeeds at position 0, so without the first test an empty code
// would get the factor 10000. Expects a whole code in capitals.
bool zawiera(std::string_view lista, std::string_view kod) {
  return !kod.empty() && lista.find(kod) != std::string_view::npos;
}
}  // namespace

bool Waluta::krajowa(std::optional<std::string_view> kod) {
  std::string tekst;
  if (kod) {
    // An empty code passed explicitly means the home currency; the current row is consulted only
    // when the argument is absent.
    tekst = *kod;
  } else if (platform::Wybrany() != 0 && platform::IsFieldVar(kolumny::WALUTA::WALUTA)) {
    tekst = platform::FieldC(kolumny::WALUTA::WALUTA);
  }
  tekst = platform::Upper(platform::AllTrim(tekst));
  return tekst.empty() || tekst == "PLN" || tekst == "ZŁ" || tekst == "Zł";
}

bool Waluta::obca(std::optional<std::string_view> kod) { return !krajowa(kod); }

// A foreign code comes back exactly as passed, neither trimmed nor put in capitals.
std::string Waluta::faktycznaWaluta(std::string_view kod) { return krajowa(kod) ? "PLN" : std::string(kod); }

Decimal Waluta::przelicznik(std::string_view kod) {
  if (krajowa(kod)) return 1;
  const std::string k = klucz(kod);
  if (platform::Value zapamietany = cache(false)->getItem(k); !zapamietany.isEmpty())
    return zapamietany.toNumber();
  Decimal wynik = 1;
  platform::KontekstZbioru obszar;
  if (obszar.zapytanie("FROM WALUTA WHERE WALUTA={1}", {std::string(kod)})) {
    // A zero in PRZELICZ becomes 1, so callers can divide by the factor.
    wynik = std::max(platform::FieldN(kolumny::WALUTA::PRZELICZ), Decimal(1));
  }
  // The answer for a missing row is kept as well, which is why musiIstniec clears this entry after
  // its append.
  cache(false)->setItem(k, wynik);
  return wynik;
}

// All spellings of the home currency are equal, so "" matches "PLN". Foreign codes must be
// identical: "eur" and "EUR" differ.
bool Waluta::taSama(std::string_view pierwsza, std::string_view druga) {
  return (krajowa(pierwsza) && krajowa(druga)) || pierwsza == druga;
}

void Waluta::musiIstniec(std::string_view kod) {
  if (krajowa(kod)) return;
  const std::string k = klucz(kod);
  if (!cache(true)->getItem(k).isEmpty()) return;
  {
    // The test and the append under one lock: two users adding a currency leave one row.
    platform::WSekcjiSieciowej sekcja(kSekcja);
    // Without the lock nothing is written or remembered, so the next call tries again.
    if (!sekcja) return;
    platform::KontekstZbioru obszar;
    if (!obszar.zapytanie("FROM WALUTA WHERE WALUTA={1}", {std::string(kod)}) && obszar.otworz("WALUTA")) {
      if (platform::RecAppend()) {
        platform::FieldPut(kolumny::WALUTA::WALUTA, std::string(kod));
        platform::FieldPut(kolumny::WALUTA::PRZELICZ, wymaganyPrzelicznik(kod));
        platform::RecUnlock();
      }
      obszar.zamknij();
      // A factor of 1 remembered before the row existed would outlive the row.
      cache(false)->clearItem(k);
    }
  }
  cache(true)->setItem(k, std::string(kod));
}

// Goes by the code alone and reads no table: VND gives 10000, JPY 100, USD 1. przelicznik answers
// from the row, which may hold another factor.
int Waluta::wymaganyPrzelicznik(std::string_view kod) {
  if (zawiera(kPrzelicznik10000, kod)) return 10000;
  if (zawiera(kPrzelicznik100, kod)) return 100;
  return 1;
}

std::optional<std::string> Waluta::domyslneKonto(std::string_view kod) {
  platform::KontekstZbioru obszar;
  if (platform::OtworzZbior("KONTAB") <= 0) return std::nullopt;
  std::optional<std::string> konto;
  // The scan runs to the end because a later match replaces an earlier one. Leaving the function
  // from inside the loop would skip the ZamknijZbior that pairs with the opening above.
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
    if (platform::FieldL(kolumny::KONTAB::DOMWALUTA) &&
        platform::RTrim(platform::FieldC(kolumny::WALUTA::WALUTA)) == platform::RTrim(kod))
      konto = platform::RTrim(platform::FieldC(kolumny::KONTAB::KONTO));
  }
  platform::ZamknijZbior();
  return konto;
}

void Waluta::ustawDomysleKontoWedlugWaluty(platform::Field& pole, std::string_view kod) {
  if (auto konto = domyslneKonto(kod)) pole.UstawDana(*konto);
}

// Needed after PRZELICZ is edited: until then przelicznik may return the old factor for up to
// kZywotnosc seconds.
void Waluta::resetCache() {
  cache(false).reset();
  cache(true).reset();
}

}  // namespace podstawy

// Waluta as other deliverables and the expression language reach it by name.
namespace podstawy {
namespace {

// krajowa and obca need no wrapper, because their parameter is already optional.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Waluta")
        .classMethod("krajowa", &Waluta::krajowa)
        .classMethod("obca", &Waluta::obca)
        .classMethod("faktycznaWaluta", &Waluta::faktycznaWaluta)
        .classMethod("przelicznik", &Waluta::przelicznik)
        .classMethod("taSama", &Waluta::taSama)
        .classMethod("musiIstniec", &Waluta::musiIstniec)
        .classMethod("wymaganyPrzelicznik", &Waluta::wymaganyPrzelicznik)
        .classMethod("ustawDomysleKontoWedlugWaluty", &Waluta::ustawDomysleKontoWedlugWaluty)
        .classMethod("resetCache", &Waluta::resetCache)};

}  // namespace
}  // namespace podstawy
